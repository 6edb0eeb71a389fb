// Windows metafiles through the renderer: the checks that stand before libwmf and libemf2svg, and the
// libraries themselves with whatever passes the checks.
#include "editor/rtf/MetafileRenderer.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    scrivora::fuzz::startGuiApplication();
    return 0;
}

// Each renderer turns the other's format away at its first check, so both see every input.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView bytes = scrivora::fuzz::bytes(data, size);
    scrivora::rtf::MetafileRenderer::fromEnhancedMetafile(bytes);
    scrivora::rtf::MetafileRenderer::fromWindowsMetafile(bytes);
    return 0;
}
