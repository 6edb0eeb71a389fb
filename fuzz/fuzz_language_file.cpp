// The language-file loader on any bytes: parsing reports a bad file as an error and never throws, and a
// look-up finds the first entry of its key and selector.
#include "fuzz_support.h"
#include "language/LanguageFile.h"

#include <QSet>

namespace {

// Each look-up walks the entries: a few of them keep a large input from costing entries² per run.
constexpr qsizetype kLookUps = 64;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using scrivora::LanguageFile;
    const LanguageFile file = LanguageFile::parse(scrivora::fuzz::bytes(data, size));
    QSet<std::pair<QString, QString>> looked;
    for (const scrivora::LanguageEntry& entry : file.entries()) {
        try {
            (void)LanguageFile::textOf(entry);
        } catch (const scrivora::LanguageFileError&) {
        }
        // An empty selector looks up the first entry of the key, whatever its selector.
        const std::pair<QString, QString> pair{entry.key, entry.selector};
        if (entry.selector.isEmpty() || looked.size() >= kLookUps || looked.contains(pair)) continue;
        looked.insert(pair);
        if (file.lookUp(entry.key, entry.selector) != entry.text.value_or(QString()))
            scrivora::fuzz::fail("a look-up missed the first entry of its key and selector");
    }
    return 0;
}
