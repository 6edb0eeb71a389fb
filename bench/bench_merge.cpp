// Merging the large benchmark document against two edited copies of it, as git's merge driver does,
// against one open of the document (read, inflate, parse, build the tree): the merge alone on the three
// parsed versions, and the whole file merge, against the three opens and the one save it cannot avoid.
#include "support/document_builder_fixture.h"
#include "timing_support.h"

#include "document/DocumentFile.h"
#include "document/NodeList.h"
#include "document/XmlDocument.h"
#include "merge/DocumentDiff.h"
#include "merge/DocumentMerge.h"
#include "merge/DocumentVersion.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

using namespace scrivora;
using namespace scrivora::bench;
using namespace scrivora::testing;

namespace {

// In editedCopy the highest index reached is first + 5000, which is 5020 for the second copy, so
// the generated document must have more item elements than that.
constexpr int kRecords = 10000;

// All item elements at any depth, in document order; editedCopy addresses records by their index
// in this list.
std::vector<pugi::xml_node> records(XmlDocument& document) {
    std::vector<pugi::xml_node> list;
    for (const pugi::xpath_node& found : document.dom().select_nodes("//item")) list.push_back(found.node());
    return list;
}

// What a day's work on one machine does: a hundred records edited, a few added, deleted, renamed and
// moved, some tags; `first` sets which records, so that the two copies touch different ones.
QByteArray editedCopy(const QByteArray& xml, int first) {
    XmlDocument document;
    document.parse(xml);
    std::vector<pugi::xml_node> items = records(document);
    for (int i = 0; i < 100; ++i) {
        // The first child of the item is taken as its text node, and " edited" is added to its
        // value. The indices run from first to first + 99 × 37 = first + 3663.
        pugi::xml_node text = items[size_t(first + i * 37)].first_child();
        text.set_value((std::string(text.value()) + " edited").c_str());
    }
    for (int i = 0; i < 10; ++i) {
        // Each added item is appended as the last child of an existing item's parent, so it lands
        // in a section that already exists.
        pugi::xml_node added = items[size_t(first + i * 501)].parent().append_child("item");
        added.append_attribute("title").set_value(("New " + std::to_string(first + i)).c_str());
        added.append_child(pugi::node_pcdata).set_value("{\\rtf1 new\\par}");
        items[size_t(first + 3 + i * 503)].attribute("title").set_value(
            ("Renamed " + std::to_string(first + i)).c_str());
        items[size_t(first + 7 + i * 499)].append_attribute("tag3").set_value("merged");
        const pugi::xml_node moved = items[size_t(first + 11 + i * 491)];
        // Every moved record goes to the end of the parent of the item at first + 5000, so the two
        // copies move records into different places.
        items[size_t(first + 5000)].parent().append_move(moved);
        items[size_t(first + 13 + i * 487)].parent().remove_child(items[size_t(first + 13 + i * 487)]);
    }
    // The edited copy is returned as XML text, to be parsed again in main like the base.
    return document.xmlText();
}

// Measured the same way as an open in the document benchmark, here without a password.
size_t openDocument(const QString& path) {
    XmlDocument document;
    loadDocumentContent(document, std::move(readDocumentFile(path).content), nullptr);
    return buildNodeList(document.documentElement()).size();
}

// The ratio is seconds over the baseline: a merge of 300 ms against a 200 ms open prints 1.50.
void report(const char* what, double seconds, const char* baselineName, double baseline) {
    std::printf("%-40s %8.1f ms   %-22s %8.1f ms   ratio %.2f\n", what, seconds * 1e3, baselineName,
                baseline * 1e3, seconds / baseline);
}

}  // namespace

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    QTemporaryDir dir;
    const QByteArray base = generateDocumentXml(kRecords);
    // The offsets 0 and 20 keep the two copies' edits apart: the edited records are 0, 37, 74 and
    // so on against 20, 57, 94 and so on, and since 20 is not a multiple of 37 the two sets never
    // meet.
    const QByteArray ours = editedCopy(base, 0);
    const QByteArray theirs = editedCopy(base, 20);
    const QStringList files{dir.filePath("base.scv"), dir.filePath("ours.scv"), dir.filePath("theirs.scv")};
    XmlDocument versions[3];
    const QByteArray texts[3] = {base, ours, theirs};
    // Each version is parsed once for the in-memory merges and written without a password for the
    // file merge.
    for (int i = 0; i < 3; ++i) {
        versions[i].parse(texts[i]);
        writeDocumentFile(versions[i], files[i], QString());
    }
    std::printf(
        "document: %d records, XML %.1f MB; each copy: 100 edited, 10 added, deleted, renamed, moved "
        "and tagged\n\n",
        kRecords, base.size() / 1e6);

    const double open = bestSeconds(3, [&] { openDocument(files[0]); });
    // The save baseline writes the edited copy, a document of about the size the merge writes.
    const double save =
        bestSeconds(3, [&] { writeDocumentFile(versions[1], dir.filePath("saved.scv"), QString()); });
    MergeCounts counts;
    // Only the three-way merge keeps its counts, taken from the last of its runs, for the summary
    // at the end.
    report("three-way merge of the parsed versions",
           bestSeconds(3, [&] { counts = mergeDocuments(&versions[0], versions[1], versions[2]).counts; }),
           "one open", open);
    // A null base turns the merge into a two-way merge of the two copies.
    report("two-way merge of the parsed versions",
           bestSeconds(3, [&] { mergeDocuments(nullptr, versions[1], versions[2]); }), "one open", open);
    report("diff of the parsed versions", bestSeconds(3, [&] { compareDocuments(versions[0], versions[2]); }),
           "one open", open);
    // The file merge times everything a merge driver does: constructing three DocumentVersions
    // from the paths, merging them and writing the result.
    const double fileMerge = bestSeconds(3, [&] {
        const DocumentVersion baseFile(files[0], {});
        const DocumentVersion oursFile(files[1], {});
        const DocumentVersion theirsFile(files[2], {});
        const MergeResult result =
            mergeDocuments(&baseFile.document(), oursFile.document(), theirsFile.document());
        writeDocumentFile(*result.document, dir.filePath("merged.scv"), QString());
    });
    report("file merge: read three, merge, write", fileMerge, "one open", open);
    // The unavoidable cost is three opens and one save: with a 200 ms open and a 150 ms save, that
    // is 750 ms.
    report("file merge: read three, merge, write", fileMerge, "three opens and a save", 3 * open + save);
    std::printf("\nthree-way result: %d added, %d changed, %d deleted, %d conflicts\n", counts.added,
                counts.changed, counts.deleted, counts.conflicts);
    return 0;
}
