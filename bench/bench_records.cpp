// Time to show a record of about 1 MB, plain and encrypted, in the main window, and to store it
// back: what the user waits for after a click in the tree. The codec alone on the same text is the
// baseline. Spell checking is timed as what it adds: the click up to the first paint, and a keystroke,
// each with checking on over checking off.
#include "support/yes_dialogs_fixture.h"

#include "app/TMainForm.h"
#include "crypto/Cipher.h"
#include "document/Compression.h"
#include "document/RecordText.h"
#include "editor/RecordEditor.h"
#include "editor/rtf/RecordRtf.h"
#include "records/RecordTree.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <functional>

using namespace scrivora;

namespace {

constexpr qsizetype kTargetSize = 1 << 20;
const QString kPassword = QStringLiteral("бенчмарк");
constexpr int kRuns = 5;

// A long note of formatted Russian and English paragraphs, written by the codec itself.
QByteArray largeRecord() {
    QTextDocument document;
    QTextCursor cursor(&document);
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QByteArray rtf;
    for (int paragraph = 0; rtf.size() < kTargetSize; ++paragraph) {
        cursor.insertText(QStringLiteral("Абзац %1: ").arg(paragraph), bold);
        cursor.insertText(
            QStringLiteral("заметки о работе с документами, пример кода std::vector<int> v{1, 2}; "
                           "and some plain English words to fill the line."),
            plain);
        cursor.insertBlock();
        if (paragraph % 500 == 0) rtf = rtf::saveRecordText(document);
    }
    return rtf;
}

QByteArray documentXml(const QByteArray& record) {
    const QString text = storedRecordText(record);
    const QString sealed = QString::fromLatin1(EncryptWithPassword(kPassword, record));
    return (QStringLiteral(
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<helpcontents><section title=\"Б\">"
                "<item title=\"Обычная\">%1</item><item title=\"Зашифрованная\" crypt=\"true\">%2</item>"
                "<item title=\"Короткая\">x</item></section></helpcontents>")
                .arg(text.toHtmlEscaped(), sealed))
        .toUtf8();
}

double milliseconds(const std::function<void()>& work) {
    QElapsedTimer timer;
    timer.start();
    work();
    return timer.nsecsElapsed() / 1e6;
}

// The best of a few runs of `work`, each after `prepare`: the machine may be shared, and the fastest
// run is the least disturbed.
double bestMilliseconds(const std::function<void()>& prepare, const std::function<void()>& work) {
    double best = 0;
    for (int run = 0; run < kRuns; ++run) {
        prepare();
        const double once = milliseconds(work);
        best = run == 0 ? once : std::min(best, once);
    }
    return best;
}

// The click in the tree, as a multiple of the codec's own read of the text, and the layout the editor
// goes on with afterwards while the user already reads. The short record is shown before each click.
void reportShow(TMainForm& form, int row, const char* what, double codec) {
    RecordTree& tree = *form.widgets().TreeView1;
    const auto showShortRecord = [&] {
        tree.setCurrentItem(tree.topLevelItem(0)->child(2));
        form.TreeView1Click();
        QApplication::processEvents();
        tree.setCurrentItem(tree.topLevelItem(0)->child(row));
    };
    const double show = bestMilliseconds(showShortRecord, [&] { form.TreeView1Click(); });
    const double settle = milliseconds([] { QApplication::processEvents(); });
    std::printf("show %-22s %8.1f ms = %4.1fx the codec's read   then layout in idle time %7.1f ms\n", what,
                show, show / codec, settle);
}

void reportStore(TMainForm& form) {
    form.mnu_LockClick();
    const double leave = milliseconds([&] { form.TreeView1Changing(true); });
    const double forced = milliseconds([&] { form.TreeView1Changing(false); });
    form.mnu_LockClick();
    std::printf("leave unchanged (digest)    %8.1f ms\nforced store (click again)  %8.1f ms\n", leave,
                forced);
}

// The click and the paint it leads to, with checking switched on or off through its menu command.
double showUntilPainted(TMainForm& form, bool checking) {
    RecordTree& tree = *form.widgets().TreeView1;
    RecordEditor& editor = *form.widgets().RichEdit_Content;
    form.widgets().mnu_SpellCheck->setChecked(checking);
    const auto showShortRecord = [&] {
        tree.setCurrentItem(tree.topLevelItem(0)->child(2));
        form.TreeView1Click();
        QApplication::processEvents();
        tree.setCurrentItem(tree.topLevelItem(0)->child(0));
    };
    const double shown = bestMilliseconds(showShortRecord, [&] {
        form.TreeView1Click();
        editor.viewport()->repaint();
    });
    QApplication::processEvents();
    return shown;
}

// A letter typed in the middle of the record, once the background checking is done.
double keystroke(TMainForm& form, bool checking) {
    RecordEditor& editor = *form.widgets().RichEdit_Content;
    form.widgets().mnu_SpellCheck->setChecked(checking);
    QTest::qWait(checking ? 3000 : 100);
    QTextCursor middle(editor.document()->findBlockByNumber(editor.document()->blockCount() / 2));
    middle.movePosition(QTextCursor::EndOfWord);
    editor.setTextCursor(middle);
    editor.ensureCursorVisible();
    QApplication::processEvents();
    double best = 0;
    for (int run = 0; run < 4 * kRuns; ++run) {
        QApplication::processEvents();
        const double once = milliseconds([&] { QTest::keyClick(&editor, Qt::Key_X); });
        best = run == 0 ? once : std::min(best, once);
    }
    return best;
}

void reportSpelling(TMainForm& form) {
    const double off = showUntilPainted(form, false);
    const double on = showUntilPainted(form, true);
    std::printf("show until painted, checking off %8.1f ms, on %8.1f ms = %4.2fx\n", off, on, on / off);
    form.mnu_LockClick();
    const double typedOff = keystroke(form, false);
    const double typedOn = keystroke(form, true);
    form.mnu_LockClick();
    std::printf("keystroke, checking off %8.3f ms, on %8.3f ms = %4.2fx\n", typedOff, typedOn, typedOn / typedOff);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The spelling options and word list of the run stay out of the user's own.
    QTemporaryDir folder;
    qputenv("XDG_CONFIG_HOME", folder.filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", folder.filePath(QStringLiteral("data")).toLocal8Bit());
    QApplication app(argc, argv);
    const QByteArray record = largeRecord();
    const QString fileName = folder.filePath(QStringLiteral("large.scv"));
    CompressToFile(fileName, documentXml(record));

    testing::YesDialogs user(kPassword);
    TMainForm form(user, {});
    form.show();
    QApplication::processEvents();
    form.OpenDocumentFile(fileName);

    QTextDocument baseline;
    const double codec = bestMilliseconds([] {}, [&] { rtf::loadRecordText(baseline, record); });
    std::printf("record: %.2f MB of RTF; codec alone reads it in %.1f ms\n", record.size() / 1e6, codec);
    reportShow(form, 0, "plain record", codec);
    reportStore(form);
    reportShow(form, 1, "encrypted record", codec);
    reportStore(form);
    reportSpelling(form);
    return 0;
}
