/*
 * Builds the main window's widgets and stores each one in MainFormWidgets. The central area is a
 * two-row control bar of three tool bars above a horizontal splitter; the splitter holds the
 * record tree on the left and the tag panel above the editor on the right, and a status bar sits
 * below. Small helpers create the tool buttons and set their object name, icon, hint and
 * accessible name. buildMainFormLayout is the only entry point and must run before any code reads
 * the widget pointers, such as the connection code.
 */
#include "app/MainFormLayout.h"

#include "app/FormatToolBarLayout.h"
#include "app/ToolIcon.h"
#include "app/HintAsAccessibleName.h"
#include "window/MainFormWidgets.h"
#include "window/PanelStatusBar.h"
#include "window/LegibleIcon.h"
#include "editor/RecordEditor.h"
#include "records/RecordTree.h"
#include "records/TagPanel.h"

#include "editor/ZoomLevels.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QMainWindow>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace scrivora {

namespace {

// The bar is parented to the control bar widget and placed in the given row.
QToolBar* addToolBar(QWidget* controlBar, QBoxLayout* row, const char* name) {
    auto* bar = new QToolBar(controlBar);
    bar->setObjectName(QLatin1String(name));
    row->addWidget(bar);
    return bar;
}

// A row with no margins is appended to the rows; the outer layout takes ownership of it.
QHBoxLayout* addRow(QVBoxLayout* rows) {
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    rows->addLayout(row);
    return row;
}

// The tool tip is set before attach, because attach copies it into the accessible name at that
// moment.
QToolButton* addToolButton(QToolBar* bar, const char* name, const QIcon& picture, const QString& hint) {
    auto* button = new QToolButton(bar);
    button->setObjectName(QLatin1String(name));
    button->setIcon(picture);
    button->setToolTip(hint);
    HintAsAccessibleName::attach(button);
    bar->addWidget(button);
    return button;
}

QToolButton* addToolButton(QToolBar* bar, const char* name, QStyle::StandardPixmap picture,
                           const QString& hint) {
    // Takes the picture from the bar's own style and passes it through LegibleIcon::of.
    return addToolButton(bar, name, LegibleIcon::of(bar->style()->standardIcon(picture)), hint);
}

// A button with the desktop theme's picture, or the program's own where the theme has none.
QToolButton* addThemedButton(QToolBar* bar, const char* name, const char* themeIcon, const QString& caption,
                             const QString& hint) {
    QToolButton* button = addToolButton(bar, name, toolIcon(themeIcon, name), hint);
    // The caption shows only when the button style includes text, as for the hyperlink button set
    // to text only.
    button->setText(caption);
    return button;
}

QToolButton* addToggleButton(QToolBar* bar, const char* name, QStyle::StandardPixmap picture,
                             const QString& hint) {
    QToolButton* button = addToolButton(bar, name, picture, hint);
    button->setCheckable(true);
    return button;
}

// Appended to ToolBar1 after the file buttons, so the edit group sits to their right.
void buildEditButtons(MainFormWidgets& w) {
    w.ToolBar1->addSeparator();
    w.UndoButton = addThemedButton(w.ToolBar1, "UndoButton", "edit-undo", QStringLiteral("Отменить"),
                                   QStringLiteral("Отменить"));
    w.RedoButton = addThemedButton(w.ToolBar1, "RedoButton", "edit-redo", QStringLiteral("Вернуть"),
                                   QStringLiteral("Вернуть"));
    w.ToolBar1->addSeparator();
    w.CutButton = addThemedButton(w.ToolBar1, "CutButton", "edit-cut", QStringLiteral("Вырезать"),
                                  QStringLiteral("Вырезать"));
    w.CopyButton = addThemedButton(w.ToolBar1, "CopyButton", "edit-copy", QStringLiteral("Копировать"),
                                   QStringLiteral("Копировать"));
    w.PasteButton = addThemedButton(w.ToolBar1, "PasteButton", "edit-paste", QStringLiteral("Вставить"),
                                    QStringLiteral("Вставить"));
    w.ToolBar1->addSeparator();
    w.ReplaceButton =
        addThemedButton(w.ToolBar1, "ReplaceButton", "edit-find-replace", QStringLiteral("Заменить"),
                        QStringLiteral("Заменить в текущей записи"));
}

// Placed on ToolBar3 after the paragraph buttons, whose closing separator sets these apart.
void buildViewControls(MainFormWidgets& w) {
    w.LockButton =
        addToggleButton(w.ToolBar3, "LockButton", QStyle::SP_FileDialogDetailedView,
                        QStringLiteral("Переключение режимов \"Только для чтения\"/\"Редактирование\""));
    w.ToolBar3->addSeparator();
    w.WordWrapButton =
        addToggleButton(w.ToolBar3, "WordWrapButton", QStyle::SP_ArrowRight,
                        QStringLiteral("Откл./Вкл. перенос по словам в границах окна редактора"));
    w.ToolBar3->addSeparator();
    w.ZoomViewRTF = new QComboBox(w.ToolBar3);
    w.ZoomViewRTF->setObjectName(QStringLiteral("ZoomViewRTF"));
    w.ZoomViewRTF->setEditable(false);
    w.ZoomViewRTF->setFixedWidth(75);
    w.ZoomViewRTF->setToolTip(QStringLiteral("Масштаб отображения"));
    // The list is filled from ZoomLevels. The visible item count equals the number of levels, so
    // the whole list opens without scrolling.
    w.ZoomViewRTF->addItems(ZoomLevels::captions());
    w.ZoomViewRTF->setMaxVisibleItems(ZoomLevels::count());
    w.ToolBar3->addWidget(w.ZoomViewRTF);
}

// Must follow buildEditButtons, since it appends to the same ToolBar1.
void buildInsertButtons(MainFormWidgets& w) {
    QToolBar* bar = w.ToolBar1;
    bar->addSeparator();
    w.TableInsertButton = addThemedButton(bar, "TableInsertButton", "insert-table", QStringLiteral("Таблица"),
                                          QStringLiteral("Вставить таблицу"));
    w.InsertHyperLinkButton =
        addThemedButton(bar, "InsertHyperLinkButton", "insert-link", QStringLiteral("URL"),
                        QStringLiteral("Вставить гиперссылку на текст"));
    // Only the caption is shown in place of an icon.
    w.InsertHyperLinkButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
    w.LinkToFileButton = addThemedButton(bar, "LinkToFileButton", "text-x-generic", QStringLiteral("Файл"),
                                         QStringLiteral("Вставить ссылку на файл"));
    w.ImportFileButton = addThemedButton(bar, "ImportFileButton", "insert-image", QStringLiteral("Вставить"),
                                         QStringLiteral("Вставить из файла"));
    bar->addSeparator();
    w.PrintButton = addThemedButton(bar, "PrintButton", "document-print", QStringLiteral("Печать"),
                                    QStringLiteral("Печать"));
}

void buildControlBar(QWidget* parent, MainFormWidgets& w) {
    w.ControlBar1 = new QWidget(parent);
    w.ControlBar1->setObjectName(QStringLiteral("ControlBar1"));
    // Two rows, as a control bar wraps its bands: the document and editing commands above, the
    // formatting below; in one row the formatting bands would vanish behind overflow arrows.
    auto* rows = new QVBoxLayout(w.ControlBar1);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    QHBoxLayout* first = addRow(rows);
    w.ToolBar1 = addToolBar(w.ControlBar1, first, "ToolBar1");
    // The stretch after the bar keeps it at the left as the window widens.
    first->addStretch();
    QHBoxLayout* second = addRow(rows);
    w.ToolBar2 = addToolBar(w.ControlBar1, second, "ToolBar2");
    // ToolBar2 and ToolBar3 share the second row side by side.
    w.ToolBar3 = addToolBar(w.ControlBar1, second, "ToolBar3");
    second->addStretch();

    w.HideShowButton = addToggleButton(w.ToolBar1, "HideShowButton", QStyle::SP_FileDialogListView,
                                       QStringLiteral("Скрыть/показать дерево записей"));
    w.NewDocumentButton =
        addToolButton(w.ToolBar1, "NewDocumentButton", QStyle::SP_FileIcon, QStringLiteral("Новый документ"));
    w.ToolBar1->addSeparator();
    w.OpenFileButton =
        addToolButton(w.ToolBar1, "OpenFileButton", QStyle::SP_DialogOpenButton, QStringLiteral("Открыть"));
    w.SaveButton = addToolButton(w.ToolBar1, "SaveButton", QStyle::SP_DialogSaveButton,
                                 QStringLiteral("Сохранить изменения"));
    w.OptionButton = addThemedButton(w.ToolBar1, "OptionButton", "preferences-system",
                                     QStringLiteral("Настройки"), QStringLiteral("Настройки программы"));
    // The call order fixes the widget order: ToolBar1 receives the file, edit and then insert
    // buttons, and ToolBar3 the paragraph buttons and then the view controls.
    buildEditButtons(w);
    buildCharacterToolBar(*w.ToolBar2, w.formatting);
    buildParagraphButtons(*w.ToolBar3, w.formatting);
    buildInsertButtons(w);
    buildViewControls(w);
}

void buildPanels(QWidget* parent, MainFormWidgets& w) {
    w.Splitter1 = new QSplitter(Qt::Horizontal, parent);
    w.Splitter1->setObjectName(QStringLiteral("Splitter1"));

    w.Panel1 = new QWidget(w.Splitter1);
    w.Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* treeLayout = new QVBoxLayout(w.Panel1);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    w.TreeView1 = new RecordTree(w.Panel1);
    // The tree starts disabled.
    w.TreeView1->setEnabled(false);
    treeLayout->addWidget(w.TreeView1);

    w.Panel2 = new QWidget(w.Splitter1);
    w.Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* editorLayout = new QVBoxLayout(w.Panel2);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    // The tag panel is added first, so it sits above the editor in the right panel.
    w.PanelTags = new TagPanel(w.Panel2);
    editorLayout->addWidget(w.PanelTags);
    w.RichEdit_Content = new RecordEditor(w.Panel2);
    editorLayout->addWidget(w.RichEdit_Content);

    w.Splitter1->addWidget(w.Panel1);
    w.Splitter1->addWidget(w.Panel2);
    // Only the right panel (index 1) stretches, so extra width from resizing goes to the editor
    // while the tree keeps its width.
    w.Splitter1->setStretchFactor(1, 1);
}

}  // namespace

void buildMainFormLayout(QMainWindow& window, MainFormWidgets& widgets) {
    auto* central = new QWidget(&window);
    central->setObjectName(QStringLiteral("ClientArea"));
    auto* layout = new QVBoxLayout(central);
    // No bottom margin, so the splitter reaches the status bar.
    layout->setContentsMargins(2, 2, 2, 0);
    buildControlBar(central, widgets);
    layout->addWidget(widgets.ControlBar1);
    buildPanels(central, widgets);
    // Stretch 1 gives the splitter all spare height, while the control bar keeps its own.
    layout->addWidget(widgets.Splitter1, 1);
    window.setCentralWidget(central);

    // The status bar belongs to the window itself, not to the central widget.
    widgets.StatusBar1 = new PanelStatusBar(&window);
    window.setStatusBar(widgets.StatusBar1);
}

}  // namespace scrivora
