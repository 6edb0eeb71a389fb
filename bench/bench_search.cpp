// Speed of record search and of the two edits that follow a search: searching every field of the large
// benchmark document against extracting the text of its records alone (the floor of a text search),
// marking every occurrence of a word in a 1 MB record, and Replace All over the same record, both
// against one pass of QTextDocument::find over it. Times are the CPU time of the one thread that does
// the work, so that other programs on a busy machine do not inflate them.
#include "support/document_builder_fixture.h"
#include "timing_support.h"

#include "document/NodeAccess.h"
#include "document/NodeList.h"
#include "document/RecordText.h"
#include "document/XmlDocument.h"
#include "editor/RecordEditor.h"
#include "rtf/RtfPlainText.h"
#include "search/LinkingRecords.h"
#include "search/OccurrenceMarker.h"
#include "search/RecordSearch.h"
#include "search/TextReplacer.h"

#include <QApplication>
#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>
#include <ctime>
#include <functional>
#include <string>

namespace {

double threadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// The least CPU time of `repeats` runs of `work`, in seconds.
double bestSeconds(int repeats, const std::function<void()>& work) {
    double best = 1e30;
    for (int i = 0; i < repeats; ++i) {
        const double start = threadSeconds();
        work();
        best = std::min(best, threadSeconds() - start);
    }
    return best;
}

constexpr int Repeats = 5;
constexpr int Occurrences = 10000;

void measureSearch(int records) {
    scrivora::XmlDocument document;
    document.parse(scrivora::testing::generateDocumentXml(records));
    const std::vector<scrivora::DocumentNode> nodes = scrivora::buildNodeList(document.documentElement());
    const double extract = bestSeconds(Repeats, [&] {
        for (const scrivora::DocumentNode& node : nodes)
            if (node.isRecord)
                scrivora::rtf::plainText(
                    scrivora::recordBytes(scrivora::FindContentInXMLData(document, node.element)));
    });
    const scrivora::RecordSearch search(document, scrivora::SearchFields{true, true, true});
    size_t found = 0;
    // A text found nowhere: every field of every node is read.
    const double missing =
        bestSeconds(Repeats, [&] { found = search.find(nodes, QStringLiteral("жирафоёжик")).size(); });
    const double common =
        bestSeconds(Repeats, [&] { found = search.find(nodes, QStringLiteral("текст")).size(); });
    std::printf("Search over %zu nodes (%d records), title, text and tags:\n", nodes.size(), records);
    std::printf("  extraction of every record alone: %8.2f ms\n", extract * 1000);
    std::printf("  search, text found nowhere:       %8.2f ms  (%.2fx extraction)\n", missing * 1000,
                missing / extract);
    std::printf("  search, common word (%zu found): %8.2f ms  (%.2fx extraction)\n", found, common * 1000,
                common / extract);
}

// "Links to this record" over the same document, where every hundredth record links to the first: it
// reads the stored text of every record, as the extraction does, but not the RTF.
void measureLinksTo(int records) {
    scrivora::XmlDocument document;
    document.parse(scrivora::testing::generateDocumentXml(records));
    const std::vector<scrivora::DocumentNode> nodes = scrivora::buildNodeList(document.documentElement());
    int seen = 0;
    for (const scrivora::DocumentNode& node : nodes) {
        if (!node.isRecord || seen++ % 100 != 0) continue;
        pugi::xml_node text = node.element.first_child();
        std::string rtf = text.value();
        if (rtf.rfind('}') == std::string::npos) continue;
        rtf.insert(rtf.rfind('}'),
                   "{\\field{\\*\\fldinst{HYPERLINK \"scrivora:record/bench1\"}}{\\fldrslt{link}}}");
        text.set_value(rtf.c_str());
    }
    const double extract = bestSeconds(Repeats, [&] {
        for (const scrivora::DocumentNode& node : nodes)
            if (node.isRecord)
                scrivora::rtf::plainText(
                    scrivora::recordBytes(scrivora::FindContentInXMLData(document, node.element)));
    });
    size_t found = 0;
    const double linksTo = bestSeconds(
        Repeats, [&] { found = scrivora::LinkingRecords(QStringLiteral("bench1")).find(nodes).size(); });
    std::printf("Links to one record over %d records (%zu link to it):\n", records, found);
    std::printf("  links to this record:             %8.2f ms  (%.3fx extraction)\n", linksTo * 1000,
                linksTo / extract);
}

// About 1 MB of text: paragraphs of about a hundred characters, each holding the word once.
QString largeRecordText() {
    QString text;
    for (int i = 0; i < Occurrences; ++i)
        text += QStringLiteral(
                    "Строка %1: про Ёжика и его друзей, some English words, and more text here to fill.\n")
                    .arg(i);
    return text;
}

// The best of `repeats` runs of `work`, each on a fresh copy of the large record.
double bestOnFreshRecord(scrivora::RecordEditor& editor, const QString& text,
                         const std::function<void()>& work) {
    double best = 1e30;
    for (int i = 0; i < Repeats; ++i) {
        editor.setPlainText(text);
        editor.setReadOnly(false);
        best = std::min(best, bestSeconds(1, work));
    }
    return best;
}

void measureEdits() {
    scrivora::RecordEditor editor;
    editor.resize(900, 700);
    editor.show();
    const QString text = largeRecordText();
    int count = 0;
    const double find = bestOnFreshRecord(editor, text, [&] {
        count = 0;
        for (QTextCursor found = editor.document()->find(QStringLiteral("ёжика"), 0); !found.isNull();
             found = editor.document()->find(QStringLiteral("ёжика"), found.selectionEnd()))
            ++count;
    });
    const double mark = bestOnFreshRecord(
        editor, text, [&] { scrivora::OccurrenceMarker(editor).markAll(QStringLiteral("ёжика")); });
    const double digest = bestOnFreshRecord(editor, text, [&] { editor.contentDigest(); });
    const double replace = bestOnFreshRecord(editor, text, [&] {
        QTextCursor start = editor.textCursor();
        start.setPosition(0);
        editor.setTextCursor(start);
        scrivora::TextReplacer(editor,
                               {QStringLiteral("ёжика"), QStringLiteral("барсука"), false, false, false})
            .replaceAll();
    });
    std::printf("A record of %.2f million characters with %d occurrences:\n", text.size() / 1e6, count);
    std::printf("  one pass of QTextDocument::find:  %8.2f ms\n", find * 1000);
    std::printf("  marking every occurrence:         %8.2f ms  (%.2fx the find pass)\n", mark * 1000,
                mark / find);
    std::printf("  editor digest after the marking:  %8.2f ms\n", digest * 1000);
    std::printf("  Replace All:                      %8.2f ms  (%.2fx the find pass)\n", replace * 1000,
                replace / find);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    measureSearch(10000);
    measureLinksTo(10000);
    measureEdits();
    return 0;
}
