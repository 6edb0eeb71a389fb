// The editor's RTF reader building a QTextDocument from a record's text.
#include "editor/rtf/RecordRtf.h"
#include "fuzz_support.h"

#include <QTextDocument>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    scrivora::fuzz::startGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QTextDocument document;
    scrivora::rtf::loadRecordText(document, scrivora::fuzz::bytes(data, size));
    return 0;
}
