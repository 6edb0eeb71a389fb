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
#include "document/DocumentFile.h"
#include "search/IndexSearch.h"
#include "search/LinkingRecords.h"
#include "search/RecordFinder.h"
#include "search/TextIndex.h"
#include "search/OccurrenceMarker.h"
#include "search/RecordSearch.h"
#include "search/TextReplacer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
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

double wallMs(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// The least wall time of `repeats` runs, in milliseconds: the search parts its work among the cores.
double bestWallMs(int repeats, const std::function<void()>& work) {
    double best = 1e30;
    for (int i = 0; i < repeats; ++i) best = std::min(best, wallMs(work));
    return best;
}

// The search index of the window: built in the background against parsing the document (the work of
// `scrivora-cli check`), its texts against the XML, a search keystroke against the 50 ms and 100 ms
// it may take, and a go-to keystroke against its 30 ms. Wall time: the index uses every core.
void measureIndex(int records) {
    const QByteArray xml = scrivora::testing::generateDocumentXml(records);
    scrivora::XmlDocument document;
    const double parse = wallMs([&] { scrivora::loadDocumentContent(document, xml, nullptr); });
    scrivora::TextIndex index(document);
    QSignalSpy completed(&index, &scrivora::TextIndex::completed);
    double onCaller = 0;
    const double build = wallMs([&] {
        onCaller = wallMs([&] { index.rebuild(); });
        completed.wait(600000);
    });
    const std::vector<scrivora::DocumentNode> nodes = scrivora::buildNodeList(document.documentElement());
    const scrivora::SearchFields all{true, true, true};
    size_t found = 0;
    QElapsedTimer sinceKey;
    double firstMs = 0;  // from the key to the first hits told, of the latest keystroke
    const auto keystroke = [&](const QString& text) {
        sinceKey.start();
        firstMs = 0;
        const auto entries =
            std::make_shared<const std::vector<scrivora::IndexedNodePtr>>(index.entries(nodes));
        const std::vector<scrivora::SearchHit> hits = scrivora::IndexSearch::run(
            entries, text, {}, all, {}, [&](const std::vector<scrivora::SearchHit>&) {
                firstMs = double(sinceKey.nsecsElapsed()) / 1e6;
            });
        found = hits.size();
        QStringList firstLines;  // the first batch of the result list
        for (size_t i = 0; i < std::min<size_t>(hits.size(), 2000); ++i)
            firstLines << nodes[size_t(hits[i].node)].title;
    };
    const std::clock_t cpuBefore = std::clock();
    const double missing = bestWallMs(Repeats, [&] { keystroke(QStringLiteral("жирафоёжик")); });
    const double missingCpu = double(std::clock() - cpuBefore) * 1000 / CLOCKS_PER_SEC / Repeats;
    double firstCommon = 1e30;
    const std::clock_t commonCpuBefore = std::clock();
    const double common = bestWallMs(Repeats, [&] {
        keystroke(QStringLiteral("текст"));
        firstCommon = std::min(firstCommon, firstMs);
    });
    const double commonCpu = double(std::clock() - commonCpuBefore) * 1000 / CLOCKS_PER_SEC / Repeats;
    const size_t commonFound = found;
    std::unique_ptr<scrivora::RecordFinder> finder;
    const double finderMade = wallMs([&] { finder = std::make_unique<scrivora::RecordFinder>(nodes); });
    double slowestGoTo = 0;
    const QString typed = QStringLiteral("парагр 7 запись 7");
    for (qsizetype length = 1; length <= typed.size(); ++length)
        slowestGoTo = std::max(slowestGoTo, wallMs([&] { finder->find(typed.left(length), 50); }));
    std::printf("Search index over %zu nodes (%d records, %.0f MB of XML):\n", nodes.size(), records,
                double(xml.size()) / 1e6);
    std::printf("  parse (as check):                 %8.1f ms\n", parse);
    std::printf("  index built, in the background:   %8.1f ms  (%.2fx parse; %.1f ms on the caller)\n", build,
                build / parse, onCaller);
    std::printf("  index texts:                      %8.1f MB  (%.2fx the XML)\n", double(index.textBytes()) / 1e6,
                double(index.textBytes()) / double(xml.size()));
    std::printf("  keystroke, text found nowhere:    %8.1f ms  (%.2fx the 50 ms allowed)\n", missing,
                missing / 50);
    std::printf("    CPU of all threads, on average:  %8.1f ms\n", missingCpu);
    std::printf("  keystroke, common word, first hits: %6.1f ms  (%.2fx the 100 ms allowed)\n", firstCommon,
                firstCommon / 100);
    std::printf("  keystroke, common word (%zu):  %8.1f ms  to the whole list\n", commonFound, common);
    std::printf("    CPU of all threads, on average:  %8.1f ms\n", commonCpu);
    std::printf("  go-to paths read:                 %8.1f ms\n", finderMade);
    std::printf("  go-to keystroke, slowest:         %8.1f ms  (%.2fx the 30 ms allowed)\n", slowestGoTo,
                slowestGoTo / 30);
    std::fflush(stdout);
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
    // SCRIVORA_BENCH_RECORDS sets the index's document size (10,000 records unless told).
    measureIndex(qEnvironmentVariableIsSet("SCRIVORA_BENCH_RECORDS") ? qEnvironmentVariableIntValue("SCRIVORA_BENCH_RECORDS")
                                                                     : 10000);
    measureSearch(10000);
    measureLinksTo(10000);
    measureEdits();
    return 0;
}
