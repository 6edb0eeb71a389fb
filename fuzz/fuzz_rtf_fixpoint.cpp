// The RTF writer on what the reader made of any input: writing, reading that back and writing again
// must give the same bytes, or a record's digest would call an untouched record changed.
#include "editor/rtf/RecordRtf.h"
#include "fuzz_support.h"

#include <QTextDocument>

#include <algorithm>
#include <cstdio>

namespace {

QByteArray rewritten(QByteArrayView rtf) {
    QTextDocument document;
    scrivora::rtf::loadRecordText(document, rtf);
    return scrivora::rtf::saveRecordText(document);
}

// Where two writes part, for the report of a finding.
void showDifference(const QByteArray& first, const QByteArray& second) {
    qsizetype at = 0;
    while (at < first.size() && at < second.size() && first[at] == second[at]) ++at;
    const qsizetype from = std::max<qsizetype>(0, at - 120);
    std::fprintf(stderr, "first write from byte %lld:\n%s\nsecond write:\n%s\n", static_cast<long long>(from),
                 first.mid(from, 240).constData(), second.mid(from, 240).constData());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    scrivora::fuzz::startGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray first = rewritten(scrivora::fuzz::bytes(data, size));
    const QByteArray second = rewritten(first);
    if (second == first) return 0;
    showDifference(first, second);
    scrivora::fuzz::fail("write, read, write is not a fixpoint");
    return 0;
}
