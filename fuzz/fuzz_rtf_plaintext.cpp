// The core's plain-text extraction of a record (search, scrivora-cli cat and export).
#include "fuzz_support.h"
#include "rtf/RtfPlainText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArrayView input = scrivora::fuzz::bytes(data, size);
    const QString text = scrivora::rtf::plainText(input);
    if (!scrivora::rtf::isRtf(input) && text.contains(QChar(u'\r')))
        scrivora::fuzz::fail("a line end of plain text was not made '\\n'");
    return 0;
}
