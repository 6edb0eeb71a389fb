// A click on a link in a record from someone else: what opens at once, what only after a question that
// shows the real target, and what is never run but only shown in its folder.
#include "app/scripted_dialogs_fixture.h"
#include "editor/EditorLinks.h"
#include "editor/RecordEditor.h"
#include "localization/Messages.h"

#include <QFile>
#include <QHelpEvent>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QToolTip>
#include <QtTest>

using namespace scrivora;
using scrivora::testing::ScriptedUserDialogs;

namespace {

// Scripted answer to the single question a link may raise. None queues no answer, so the row also
// expects that no question is asked.
enum class Reply { None, Yes, No };

// Creates or truncates the file with owner read and write, plus any bits in extra. QVERIFY returns
// only from this helper, so a failure is recorded but the caller carries on.
void writeFile(const QString& path, const QByteArray& bytes, QFile::Permissions extra = {}) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    // Permissions are set explicitly so the umask cannot decide whether a file carries an execute
    // bit; only extra adds one.
    QVERIFY(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | extra));
}

}  // namespace

class TestEditorLinks : public QObject {
    Q_OBJECT

    QTemporaryDir dir_;

    // Takes the text by value because replace works in place. Every $DIR is replaced with this
    // run's temporary folder, so the data rows can stay fixed strings.
    QString expanded(QString text) const { return text.replace(QStringLiteral("$DIR"), dir_.path()); }

private slots:
    void initTestCase();
    void clickedLinkOpensAsItsTargetAllows_data();
    void clickedLinkOpensAsItsTargetAllows();
    void desktopFailureIsReported();
    void hoverShowsTheRealTarget_data();
    void hoverShowsTheRealTarget();
};

// Runs once before every row, so all rows share these files.
void TestEditorLinks::initTestCase() {
    QVERIFY(dir_.isValid());
    // The folder name is not Latin and contains a space. The "file: folder" row uses it to check
    // that a percent-encoded space reaches the opener as the same URL.
    QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("Фото отпуска")));
    writeFile(dir_.filePath(QStringLiteral("notes.txt")), "plain text\n");
    // A launcher marked by its suffix.
    writeFile(dir_.filePath(QStringLiteral("invoice.desktop")),
              "[Desktop Entry]\nType=Application\nName=Invoice\nExec=sh -c 'touch pwned'\n");
    // No suffix, but the owner execute bit is set.
    writeFile(dir_.filePath(QStringLiteral("tool")),
              "\x7f"
              "ELF",
              QFile::ExeOwner);
    // No suffix and no execute bit, so only the content marks it as a script.
    writeFile(dir_.filePath(QStringLiteral("setup")), "#!/bin/sh\ntouch pwned\n");
    // A symbolic link whose name has a document suffix but whose target is the launcher, so the
    // suffix alone must not decide how it opens.
    QVERIFY(QFile::link(dir_.filePath(QStringLiteral("invoice.desktop")),
                        dir_.filePath(QStringLiteral("report.pdf"))));
}

// "$DIR" stands for a folder holding a plain document, a folder, a launcher, an executable, a script
// without a suffix or an execute bit, and a document name linked to the launcher.
void TestEditorLinks::clickedLinkOpensAsItsTargetAllows_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<Reply>("reply");
    QTest::addColumn<QString>("question");  // the key of the question asked, empty for none
    // Fills the %1 of the question text, so the question must name the real target rather than the
    // link as written.
    QTest::addColumn<QString>("shownTarget");
    // The URLs handed to the opener, in the order they were handed.
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<QStringList>("messages");

    const QString open = QStringLiteral("sLinkOpenAsk");
    const QString showFile = QStringLiteral("sLinkShowFileAsk");
    const QStringList none;
    // The same transcript line is expected for every missing target and for an opener that reports
    // failure (see desktopFailureIsReported).
    const QStringList failed{QStringLiteral("error string0073")};
    // Opened at once.
    QTest::newRow("https") << "https://example.com/a?b=1" << Reply::None << QString() << QString()
                           << QStringList{"https://example.com/a?b=1"} << none;
    // The scheme reaches the opener in lower case.
    QTest::newRow("scheme in capitals") << "HTTP://example.com/" << Reply::None << QString() << QString()
                                        << QStringList{"http://example.com/"} << none;
    QTest::newRow("www") << "www.example.com" << Reply::None << QString() << QString()
                         << QStringList{"http://www.example.com"} << none;
    QTest::newRow("mailto") << "mailto:a@example.com" << Reply::None << QString() << QString()
                            << QStringList{"mailto:a@example.com"} << none;
    QTest::newRow("file: plain document") << "file://$DIR/notes.txt" << Reply::None << QString() << QString()
                                          << QStringList{"file://$DIR/notes.txt"} << none;
    // The expectation is written with a literal space. QUrl's default tolerant parsing reads it as
    // the encoded form, so the two compare equal.
    QTest::newRow("file: folder") << "file://$DIR/Фото%20отпуска" << Reply::None << QString() << QString()
                                  << QStringList{"file://$DIR/Фото отпуска"} << none;
    // Never run: shown in the folder once the user agrees.
    QTest::newRow("file: launcher") << "file://$DIR/invoice.desktop" << Reply::Yes << showFile
                                    << "$DIR/invoice.desktop" << QStringList{"file://$DIR"} << none;
    // On a no, nothing is handed to the opener and no message follows the question.
    QTest::newRow("file: launcher, refused") << "file://$DIR/invoice.desktop" << Reply::No << showFile
                                             << "$DIR/invoice.desktop" << QStringList{} << none;
    QTest::newRow("file: executable")
        << "file://$DIR/tool" << Reply::Yes << showFile << "$DIR/tool" << QStringList{"file://$DIR"} << none;
    QTest::newRow("file: script by content") << "file://$DIR/setup" << Reply::Yes << showFile << "$DIR/setup"
                                             << QStringList{"file://$DIR"} << none;
    QTest::newRow("file: document name linked to a launcher")
        << "file://$DIR/report.pdf" << Reply::Yes << showFile << "$DIR/report.pdf"
        << QStringList{"file://$DIR"} << none;
    // A bare absolute path is treated like the file URL it names.
    QTest::newRow("path to a launcher") << "$DIR/invoice.desktop" << Reply::Yes << showFile
                                        << "$DIR/invoice.desktop" << QStringList{"file://$DIR"} << none;
    // Opened once the user agrees.
    QTest::newRow("path to a document") << "$DIR/notes.txt" << Reply::Yes << open << "$DIR/notes.txt"
                                        << QStringList{"file://$DIR/notes.txt"} << none;
    QTest::newRow("custom scheme") << "steam://run/440" << Reply::Yes << open << "steam://run/440"
                                   << QStringList{"steam://run/440"} << none;
    QTest::newRow("network share, refused")
        << "smb://server/share" << Reply::No << open << "smb://server/share" << QStringList{} << none;
    // A script scheme is asked about like any other unknown scheme; here the user refuses, so
    // nothing opens.
    QTest::newRow("script scheme") << "javascript:alert(1)" << Reply::No << open << "javascript:alert(1)"
                                   << QStringList{} << none;
    // Nothing there.
    QTest::newRow("file: missing") << "file://$DIR/missing.txt" << Reply::None << QString() << QString()
                                   << QStringList{} << failed;
    // A missing target gives the error without any question, whatever its suffix.
    QTest::newRow("path: missing") << "$DIR/missing.desktop" << Reply::None << QString() << QString()
                                   << QStringList{} << failed;
    // A path with no leading folder ends in the error with no question and nothing opened.
    QTest::newRow("relative path") << "notes.txt" << Reply::None << QString() << QString() << QStringList{}
                                   << failed;
}

void TestEditorLinks::clickedLinkOpensAsItsTargetAllows() {
    QFETCH(QString, link);
    QFETCH(Reply, reply);
    QFETCH(QString, question);
    QFETCH(QString, shownTarget);
    QFETCH(QStringList, opened);
    QFETCH(QStringList, messages);
    // Records every dialog as a transcript line and answers questions from the queued replies.
    ScriptedUserDialogs dialogs;
    if (reply != Reply::None) dialogs.answer(reply == Reply::Yes ? Answer::Yes : Answer::No);
    QList<QUrl> handed;
    // Collects URLs instead of opening them and reports success, so the only messages come from
    // the link logic.
    const LinkOpener opener = [&](const QUrl& url) {
        handed << url;
        return true;
    };

    // A left click; the right button is covered in tst_editorview.
    EditorLinks(opener, dialogs).RichEdit_ContentURLClick(expanded(link), Qt::LeftButton);

    QList<QUrl> expectedOpened;
    // Expanded first and then parsed, so the comparison is between URLs, not strings.
    for (const QString& url : opened) expectedOpened << QUrl(expanded(url));
    QCOMPARE(handed, expectedOpened);
    QStringList expected = messages;
    // The question comes before any message. Its line is "ask warning " followed by the text, with
    // %1 filled from the expanded target.
    if (!question.isEmpty())
        expected.prepend(QStringLiteral("ask warning ") +
                         Messages::text(question).arg(expanded(shownTarget)));
    QCOMPARE(dialogs.transcript(), expected);
    // Fails if a queued answer was never used, and prints the script's errors.
    QVERIFY2(dialogs.scriptFinished(), qPrintable(dialogs.scriptErrors().join(u'\n')));
}

// An https link opens at once. An opener that returns false therefore yields only the error line,
// with no question before it.
void TestEditorLinks::desktopFailureIsReported() {
    ScriptedUserDialogs dialogs;
    const LinkOpener refusing = [](const QUrl&) { return false; };
    EditorLinks(refusing, dialogs)
        .RichEdit_ContentURLClick(QStringLiteral("https://example.com"), Qt::LeftButton);
    QCOMPARE(dialogs.transcript(), QStringList{QStringLiteral("error string0073")});
}

// The text of a link may read like a web address while the link leads elsewhere; control characters and
// direction overrides in a target are shown, not obeyed.
void TestEditorLinks::hoverShowsTheRealTarget_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("tip");
    // The anchor text reads as a web address, but the tip shows the local path without its scheme.
    QTest::newRow("launcher behind a web address") << "file:///home/u/Downloads/x.desktop"
                                                   << "/home/u/Downloads/x.desktop";
    QTest::newRow("web") << "https://example.com/"
                         << "https://example.com/";
    QTest::newRow("direction override")
        << QStringLiteral("file:///tmp/photo\u202Egpj.desktop") << "/tmp/photo\\u202egpj.desktop";
}

void TestEditorLinks::hoverShowsTheRealTarget() {
    QFETCH(QString, target);
    QFETCH(QString, tip);
    RecordEditor editor;
    // The window must be exposed so that cursorRect gives real viewport pixels and a tooltip can
    // appear.
    editor.resize(400, 200);
    editor.show();
    QVERIFY(QTest::qWaitForWindowExposed(&editor));
    QTextCharFormat anchor;
    anchor.setAnchor(true);
    anchor.setAnchorHref(target);
    // Inserted at the start of the document, so the anchor covers characters 0 to 18.
    QTextCursor(editor.document()).insertText(QStringLiteral("https://example.com"), anchor);
    QTextCursor inside(editor.document());
    // Position 3 lies inside the anchor, so its rectangle is over the link.
    inside.setPosition(3);
    const QPoint point = editor.cursorRect(inside).center();

    // The tooltip request is sent straight to the viewport, as a hover pause would send it; the
    // global position is only used to place the tip.
    QHelpEvent hover(QEvent::ToolTip, point, editor.viewport()->mapToGlobal(point));
    QCoreApplication::sendEvent(editor.viewport(), &hover);

    // Polls until the default timeout, since the tip may only show after the event loop runs.
    QTRY_VERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), tip);
}

QTEST_MAIN(TestEditorLinks)
#include "tst_editorlinks.moc"
