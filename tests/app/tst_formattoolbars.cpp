/*
 * Checks the main window's formatting tool bars and Format menus on a form built by
 * MainFormHarness: the order and names of controls, tooltips, button pictures under dark and light
 * palettes, the font list, and whether formatting commands reach the record editor. Each slot
 * builds its own harness and form, so nothing carries from one slot to the next except
 * process-wide settings. toolButtonsOn clears the icon theme and sets the application palette
 * before makeForm, so the form is built under them. The two palette slots put the default palette
 * back through a scope guard.
 */
#include "app/TMainForm.h"
#include "config/ColourTheme.h"
#include "document_files_fixture.h"
#include "editor/FontSizeUpDown.h"
#include "editor/FormatControls.h"
#include "editor/ParagraphAttributes.h"
#include "editor/RecordEditor.h"
#include "editor/TParagraphSettings.h"
#include "main_form_fixture.h"
#include "window/LegibleIcon.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using namespace scrivora;
using namespace scrivora::testing;

namespace {

// The controls of a tool bar in order, "|" for a divider and "" for a gap.
QStringList controlsOf(const QToolBar& bar) {
    // Separators become "|"; every other action is named by its widget's objectName, so a widget
    // with an empty name yields the "" entry that the expected lists contain.
    QStringList names;
    for (QAction* action : bar.actions())
        names << (action->isSeparator() ? QStringLiteral("|") : bar.widgetForAction(action)->objectName());
    return names;
}

// The buttons' pictures with no icon theme, on a window of `palette`.
QList<QToolButton*> toolButtonsOn(MainFormHarness& harness, const QPalette& palette) {
    // Clearing the theme name and search paths leaves only the pictures the program supplies
    // itself; these are process-wide settings and are not put back here.
    QIcon::setThemeName(QString());
    QIcon::setThemeSearchPaths({});
    // The palette is set before makeForm so the form is created under it; callers restore the
    // default palette with a scope guard.
    QApplication::setPalette(palette);
    harness.makeForm();
    const MainFormWidgets& w = harness.widgets();
    QList<QToolButton*> buttons;
    for (QToolBar* bar : {w.ToolBar1, w.ToolBar2, w.ToolBar3})
        for (QAction* action : bar->actions())
            if (auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action))) buttons << button;
    return buttons;
}

}  // namespace

class TestFormatToolBars : public QObject {
    Q_OBJECT

private slots:
    void toolBarsInOrder();
    void everyToolButtonHasAPicture();
    void toolButtonPicturesStandOutOnADarkWindow();
    void toolButtonPicturesShowAsDrawnOnALightWindow();
    void formatMenus();
    void fontListAndConfiguredFont();
    void formattingThroughTheWindow();
};

void TestFormatToolBars::toolBarsInOrder() {
    MainFormHarness harness;
    harness.makeForm();
    const MainFormWidgets& w = harness.widgets();
    // ToolBar2 is compared whole; the "" after SubscriptFont is an unnamed widget between the
    // style buttons and the colour pickers.
    QCOMPARE(controlsOf(*w.ToolBar2),
             QStringList({"ComboBox_ListFonts", "|", "FontSize", "UpDownFontSize", "BoldFont", "ItalicFont",
                          "UnderlineFont", "StrikeoutFont", "SupscriptFont", "SubscriptFont", "",
                          "FontColorSelect", "BackgroundColorFontSelect"}));
    // Only the first 11 entries of ToolBar3 are fixed, so controls after LockButton do not affect
    // this check.
    QCOMPARE(controlsOf(*w.ToolBar3).mid(0, 11),
             QStringList({"LeftAlignment", "CenterAlignment", "RightAlignment", "JustifyAlignment", "|",
                          "Bullets", "ArabicNumbers", "|", "ParagraphButton", "|", "LockButton"}));
    QCOMPARE(w.formatting.BoldFont->toolTip(), QStringLiteral("Жирный"));
    QCOMPARE(w.formatting.UpDownFontSize->toolTip(), QStringLiteral("Размер шрифта"));
    QCOMPARE(w.formatting.BackgroundColorFontSelect->toolTip(), QStringLiteral("Цвет фона за шрифтом"));
    QCOMPARE(w.formatting.ComboBox_ListFonts->width(), 165);
}

// With no icon theme at all, every button still shows a picture of the program's own.
void TestFormatToolBars::everyToolButtonHasAPicture() {
    QIcon::setThemeName(QString());
    QIcon::setThemeSearchPaths({});
    MainFormHarness harness;
    harness.makeForm();
    const MainFormWidgets& w = harness.widgets();
    for (QToolBar* bar : {w.ToolBar1, w.ToolBar2, w.ToolBar3}) {
        for (QAction* action : bar->actions()) {
            auto* button = qobject_cast<QToolButton*>(bar->widgetForAction(action));
            if (!button) continue;
            // A null 16-pixel pixmap means the icon has nothing to draw; the button's object name
            // is the failure message, so it identifies the offender.
            QVERIFY2(!button->icon().pixmap(16).isNull(), qPrintable(button->objectName()));
        }
    }
}

// The program's own pictures and the style's are drawn for a light window; on a dark one most of each
// stands out from the window all the same (3:1, as WCAG asks of a graphic).
void TestFormatToolBars::toolButtonPicturesStandOutOnADarkWindow() {
    // Restores the default application palette even when a QVERIFY2 returns early, so later slots
    // do not run on the dark palette.
    const auto restore = qScopeGuard([] { QApplication::setPalette(QPalette()); });
    MainFormHarness harness;
    const QColor window = ColourTheme::darkPalette().color(QPalette::Window);
    for (QToolButton* button : toolButtonsOn(harness, ColourTheme::darkPalette())) {
        // Each button's 24-pixel picture is measured against the dark window colour; the share
        // returned must be at least 0.5, and the message gives the name and the share.
        const double share = LegibleIcon::standingOut(button->icon().pixmap(24).toImage(), window);
        QVERIFY2(share >= 0.5, qPrintable(QStringLiteral("%1: %2").arg(button->objectName()).arg(share)));
    }
}

// On the window they were drawn for, the program's own pictures and the style's show exactly as drawn:
// a yellow field or a white page that hardly stands out from a light window is the picture's own.
void TestFormatToolBars::toolButtonPicturesShowAsDrawnOnALightWindow() {
    const auto restore = qScopeGuard([] { QApplication::setPalette(QPalette()); });
    MainFormHarness harness;
    int shipped = 0;
    for (QToolButton* button : toolButtonsOn(harness, ColourTheme::lightPalette())) {
        // A button's shipped picture is the resource named after its object name; buttons with no
        // such file are skipped.
        const QString file = QStringLiteral(":/icons/%1.svg").arg(button->objectName());
        if (!QFile::exists(file)) continue;
        ++shipped;
        // Both sides are converted to ARGB32 so that a difference in pixel format alone cannot
        // fail the comparison.
        QCOMPARE(button->icon().pixmap(24).toImage().convertToFormat(QImage::Format_ARGB32),
                 QIcon(file).pixmap(24).toImage().convertToFormat(QImage::Format_ARGB32));
    }
    // Requiring more than 20 matches keeps the loop from passing by skipping every button.
    QVERIFY(shipped > 20);
    // NewDocumentButton must show the style's standard file icon, compared in the same format.
    QCOMPARE(harness.widgets().NewDocumentButton->icon().pixmap(24).toImage().convertToFormat(
                 QImage::Format_ARGB32),
             QApplication::style()
                 ->standardIcon(QStyle::SP_FileIcon)
                 .pixmap(24)
                 .toImage()
                 .convertToFormat(QImage::Format_ARGB32));
}

void TestFormatToolBars::formatMenus() {
    MainFormHarness harness;
    harness.makeForm();
    const MainFormWidgets& w = harness.widgets();
    QCOMPARE(w.mnu_Format->title(), QStringLiteral("Формат"));
    // The Format menu holds exactly these two items in this order.
    QCOMPARE(w.mnu_Format->actions(), QList<QAction*>({w.mnu_Font, w.mnu_ParagraphSettings}));
    QCOMPARE(w.mnu_Font->text(), QStringLiteral("Шрифт..."));
    QCOMPARE(w.mnu_Font->shortcut(), QKeySequence(Qt::Key_F6));
    QCOMPARE(w.mnu_ParagraphSettings->shortcut(), QKeySequence(Qt::Key_F7));
    const QList<QAction*> popup = w.PopupMenu_RichEdit->actions();
    // The font item must follow Select All, with a separator right before it and the paragraph
    // item right after; value() gives null past the end, so a missing next item fails the compare
    // instead of crashing.
    const qsizetype font = popup.indexOf(w.mnu_rtf_Font);
    QVERIFY(font > popup.indexOf(w.mnu_rtf_SelectAll));
    QVERIFY(popup[font - 1]->isSeparator());
    QCOMPARE(popup.value(font + 1), w.mnu_rtf_ParagraphSettings);
    QCOMPARE(w.mnu_rtf_ParagraphSettings->text(), QStringLiteral("Параметры абзаца..."));
}

void TestFormatToolBars::fontListAndConfiguredFont() {
    MainFormHarness harness;
    harness.makeForm();
    const FormatControls& c = harness.widgets().formatting;
    QComboBox& list = *c.ComboBox_ListFonts;
    QVERIFY(list.count() > 0);
    QStringList names;
    for (int i = 0; i < list.count(); ++i) names << list.itemText(i);
    QStringList sorted = names;
    // The list as shown must already be in case-insensitive order, and no name may exceed 31
    // characters.
    sorted.sort(Qt::CaseInsensitive);
    QCOMPARE(names, sorted);
    for (const QString& name : names) QVERIFY(name.size() <= 31);
    // The configured Tahoma, or nothing where it is not installed.
    QCOMPARE(list.currentIndex(), int(names.indexOf(QStringLiteral("Tahoma"))));
    QCOMPARE(c.FontSize->text(), QStringLiteral("10"));
}

// Menu items and buttons reach the editor; in read-only mode they leave the record alone.
void TestFormatToolBars::formattingThroughTheWindow() {
    MainFormHarness harness;
    harness.makeForm();
    // writeDocument returns the path it wrote, and that path is what gets opened; the first record
    // is then put into editing.
    QVERIFY(harness.openDocument(writeDocument(harness.path("a.scv"), templateXml())));
    harness.editFirstRecord();
    const MainFormWidgets& w = harness.widgets();
    RecordEditor& editor = *w.RichEdit_Content;
    editor.selectAll();
    w.formatting.ItalicFont->click();
    QVERIFY(editor.currentCharFormat().fontItalic());
    // pickFont scripts the answer to the next font dialog, so triggering mnu_Font applies Serif at
    // 15 points to the selection.
    harness.dialogs.pickFont({QFont(QStringLiteral("Serif"), 15), Qt::darkGreen});
    w.mnu_Font->trigger();
    QCOMPARE(editor.currentCharFormat().fontPointSize(), 15.0);
    // The paragraph dialog is driven through onDialog: the second button of the alignment group is
    // checked and OK is clicked, which the next compare reads back as centred alignment.
    harness.dialogs.onDialog = [](QDialog& dialog) {
        auto& settings = static_cast<TParagraphSettings&>(dialog);
        settings.RB_AlignItems->button(1)->setChecked(true);
        settings.Button_OK_ParagraphSettings->click();
    };
    w.formatting.ParagraphButton->click();
    QCOMPARE(ParagraphAttributes(editor).alignment(), int(ParagraphAttributes::AlignCenter));
    // The cursor moves to the end, which is still inside the formatted text, and the buttons must
    // then reflect the format there.
    editor.moveCursor(QTextCursor::End);
    QVERIFY(w.formatting.CenterAlignment->isChecked());
    // The font dialog's style set replaced the italic.
    QVERIFY(!w.formatting.ItalicFont->isChecked());

    // From here on read-only mode is on, and none of the following commands may change the
    // record's bytes.
    harness.form().mnu_LockClick();
    const QByteArray before = editor.recordBytes();
    editor.selectAll();
    w.formatting.BoldFont->click();
    w.mnu_ParagraphSettings->trigger();
    w.mnu_rtf_Font->trigger();
    QCOMPARE(editor.recordBytes(), before);
    // Although the record stays unchanged, the bold button itself still ends up checked.
    QVERIFY(w.formatting.BoldFont->isChecked());
    // The transcript holds only the two dialogs opened before the lock: the font dialog, given the
    // editor's family at size 10, and the paragraph dialog. The commands used under the lock add
    // no entry.
    QVERIFY2(harness.dialogs.scriptFinished(), qPrintable(harness.dialogs.scriptErrors().join(u'\n')));
    QCOMPARE(harness.dialogs.transcript(),
             QStringList({QStringLiteral("font %1 10").arg(editor.font().family()),
                          QStringLiteral("dialog ParagraphSettings")}));
}

QTEST_MAIN(TestFormatToolBars)
#include "tst_formattoolbars.moc"
