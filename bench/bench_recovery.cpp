// A recovery copy of the 10,000-record document while a record of about 1 MB is being typed into:
// the pause the window takes for the snapshot, the worker's time to write the copy, and a keystroke
// in the large record with and without a copy being written at the same moment.
#include "support/document_builder_fixture.h"
#include "support/yes_dialogs_fixture.h"

#include "app/TMainForm.h"
#include "document/Compression.h"
#include "document/RecordText.h"
#include "editor/RecordEditor.h"
#include "editor/rtf/RecordRtf.h"
#include "filemenu/RecoveryKeeper.h"
#include "filemenu/RecoverySnapshot.h"
#include "records/RecordTree.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace scrivora;

namespace {

// Number of records in the generated document.
constexpr int kRecords = 10000;
// The large record grows until its saved RTF reaches at least 1,048,576 bytes (1 << 20).
constexpr qsizetype kLargeRecord = 1 << 20;
// Each keystroke measurement takes the worst of this many key presses.
constexpr int kKeys = 20;

// Builds the record paragraph by paragraph but saves the RTF only at paragraphs 0, 500, 1000 and
// so on, because saving the whole growing document after every paragraph would cost far more. The
// loop ends at the first save of at least kLargeRecord bytes, so the result can overshoot by up to
// 500 paragraphs.
QByteArray largeRecord() {
    QTextDocument document;
    QTextCursor cursor(&document);
    QByteArray rtf;
    for (int paragraph = 0; rtf.size() < kLargeRecord; ++paragraph) {
        cursor.insertText(QStringLiteral("Абзац %1: заметки о работе с документами and plain English words. ")
                              .arg(paragraph));
        cursor.insertBlock();
        if (paragraph % 500 == 0) rtf = rtf::saveRecordText(document);
    }
    return rtf;
}

// The benchmark document with its first record replaced by the large one.
QByteArray documentXml() {
    pugi::xml_document dom;
    const QByteArray xml = testing::generateDocumentXml(kRecords);
    dom.load_buffer(xml.constData(), size_t(xml.size()));
    // find_node returns the first node named "item" in document order, and only that node's text
    // is replaced.
    pugi::xml_node item = dom.find_node([](pugi::xml_node node) { return std::string_view(node.name()) == "item"; });
    item.text().set(storedRecordText(largeRecord()).toUtf8().constData());
    std::string out;
    // Gathers pugixml's output chunks into one std::string. format_raw writes no indentation or
    // line breaks, so the stored record text is saved as it was set.
    struct Writer : pugi::xml_writer {
        std::string& text;
        explicit Writer(std::string& target) : text(target) {}
        void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    } writer(out);
    dom.save(writer, "", pugi::format_raw);
    return QByteArray::fromStdString(out);
}

// Wall-clock time, not CPU time. For example, 2,500,000 ns elapsed gives 2.5 ms.
double milliseconds(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return double(timer.nsecsElapsed()) / 1e6;
}

// Depth-first search below `node` for the first descendant that has no children. The starting node
// itself is never returned. The result is nullptr when `node` has no children.
TreeNode firstRecord(TreeNode node) {
    for (int i = 0; i < node->childCount(); ++i) {
        TreeNode child = node->child(i);
        if (child->childCount() == 0) return child;
        if (TreeNode found = firstRecord(child)) return found;
    }
    return nullptr;
}

// The slowest of `kKeys` keystrokes, each with its repaint.
double slowestKey(RecordEditor& editor) {
    double slowest = 0;
    for (int key = 0; key < kKeys; ++key)
        slowest = std::max(slowest, milliseconds([&] {
                               QTest::keyClick(&editor, Qt::Key_A);
                               QApplication::processEvents();
                           }));
    return slowest;
}

}  // namespace

int main(int argc, char** argv) {
    // An existing platform choice is kept. Otherwise the benchmark runs offscreen and needs no
    // display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    // Set before the form is built, so the application's state directory lies inside the temporary
    // folder.
    qputenv("XDG_STATE_HOME", folder.filePath(QStringLiteral("state")).toUtf8());
    const QString fileName = folder.filePath(QStringLiteral("large.scv"));
    CompressToFile(fileName, documentXml());

    testing::YesDialogs user;
    TMainForm form(user, {});
    form.show();
    form.OpenDocumentFile(fileName);
    RecordTree& tree = *form.widgets().TreeView1;
    tree.setCurrentItem(firstRecord(tree.topLevelItem(0)));
    form.TreeView1Click();
    form.mnu_LockClick();
    RecordEditor& editor = *form.widgets().RichEdit_Content;
    editor.setFocus();
    // Typed keys then append to the end of the large record.
    editor.moveCursor(QTextCursor::End);
    QApplication::processEvents();
    std::printf("document: %d records, %.1f MB of XML; edited record %.2f MB of RTF\n", kRecords,
                double(form.document().XMLData.xmlText().size()) / 1e6, double(editor.recordBytes().size()) / 1e6);

    // Measured before any recovery write starts, as the baseline for the keystrokes taken during a
    // write.
    const double alone = slowestKey(editor);
    RecoveryKeeper& recovery = form.recovery();
    const double snapshot = milliseconds([&] { RecoverySnapshot::take(form.document(), editor); });
    double started = 0;
    const double whole = milliseconds([&] {
        // `started` is how long writeNow blocks the caller. `whole` also includes waiting for the
        // worker to finish.
        started = milliseconds([&] { recovery.writeNow(); });
        recovery.waitForWrite();
    });
    double during = 0;
    const double write = milliseconds([&] {
        recovery.writeNow();
        // Keys are pressed while the copy started just above is still being written. waitForWrite
        // then ensures `write` covers the whole copy.
        during = slowestKey(editor);
        recovery.waitForWrite();
    });
    std::printf("snapshot in the window          %8.1f ms (writeNow returns after %.1f ms)\n", snapshot, started);
    std::printf("recovery copy written, in all   %8.1f ms\n", whole);
    std::printf("slowest of %d keystrokes        %8.1f ms alone, %8.1f ms while a copy is written (%.0f ms)\n",
                kKeys, alone, during, write);
    return 0;
}
