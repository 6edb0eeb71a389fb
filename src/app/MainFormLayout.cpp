#include "app/MainFormLayout.h"

#include "app/MainFormWidgets.h"
#include "app/PanelStatusBar.h"
#include "editor/RecordEditor.h"
#include "records/RecordTree.h"
#include "records/TagPanel.h"

#include <QHBoxLayout>
#include <QMainWindow>
#include <QSplitter>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace scrivora {

namespace {

QToolBar* addToolBar(QWidget* controlBar, const char* name) {
    auto* bar = new QToolBar(controlBar);
    bar->setObjectName(QLatin1String(name));
    controlBar->layout()->addWidget(bar);
    return bar;
}

QToolButton* addToolButton(QToolBar* bar, const char* name, QStyle::StandardPixmap picture,
                           const QString& hint) {
    auto* button = new QToolButton(bar);
    button->setObjectName(QLatin1String(name));
    button->setIcon(bar->style()->standardIcon(picture));
    button->setToolTip(hint);
    bar->addWidget(button);
    return button;
}

void buildControlBar(QWidget* parent, MainFormWidgets& w) {
    w.ControlBar1 = new QWidget(parent);
    w.ControlBar1->setObjectName(QStringLiteral("ControlBar1"));
    auto* layout = new QHBoxLayout(w.ControlBar1);
    layout->setContentsMargins(0, 0, 0, 0);
    w.ToolBar1 = addToolBar(w.ControlBar1, "ToolBar1");
    w.ToolBar2 = addToolBar(w.ControlBar1, "ToolBar2");
    w.ToolBar3 = addToolBar(w.ControlBar1, "ToolBar3");
    layout->addStretch();

    w.NewDocumentButton =
        addToolButton(w.ToolBar1, "NewDocumentButton", QStyle::SP_FileIcon, QStringLiteral("Новый документ"));
    w.ToolBar1->addSeparator();
    w.OpenFileButton =
        addToolButton(w.ToolBar1, "OpenFileButton", QStyle::SP_DialogOpenButton, QStringLiteral("Открыть"));
    w.SaveButton = addToolButton(w.ToolBar1, "SaveButton", QStyle::SP_DialogSaveButton,
                                 QStringLiteral("Сохранить изменения"));
    w.LockButton =
        addToolButton(w.ToolBar3, "LockButton", QStyle::SP_FileDialogDetailedView,
                      QStringLiteral("Переключение режимов \"Только для чтения\"/\"Редактирование\""));
    w.LockButton->setCheckable(true);
}

void buildPanels(QWidget* parent, MainFormWidgets& w) {
    w.Splitter1 = new QSplitter(Qt::Horizontal, parent);
    w.Splitter1->setObjectName(QStringLiteral("Splitter1"));

    w.Panel1 = new QWidget(w.Splitter1);
    w.Panel1->setObjectName(QStringLiteral("Panel1"));
    auto* treeLayout = new QVBoxLayout(w.Panel1);
    treeLayout->setContentsMargins(0, 0, 0, 0);
    w.TreeView1 = new RecordTree(w.Panel1);
    w.TreeView1->setEnabled(false);
    treeLayout->addWidget(w.TreeView1);

    w.Panel2 = new QWidget(w.Splitter1);
    w.Panel2->setObjectName(QStringLiteral("Panel2"));
    auto* editorLayout = new QVBoxLayout(w.Panel2);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    w.PanelTags = new TagPanel(w.Panel2);
    editorLayout->addWidget(w.PanelTags);
    w.RichEdit_Content = new RecordEditor(w.Panel2);
    editorLayout->addWidget(w.RichEdit_Content);

    w.Splitter1->addWidget(w.Panel1);
    w.Splitter1->addWidget(w.Panel2);
    w.Splitter1->setStretchFactor(1, 1);
}

}  // namespace

void buildMainFormLayout(QMainWindow& window, MainFormWidgets& widgets) {
    auto* central = new QWidget(&window);
    central->setObjectName(QStringLiteral("ClientArea"));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(2, 2, 2, 0);
    buildControlBar(central, widgets);
    layout->addWidget(widgets.ControlBar1);
    buildPanels(central, widgets);
    layout->addWidget(widgets.Splitter1, 1);
    window.setCentralWidget(central);

    widgets.StatusBar1 = new PanelStatusBar(&window);
    window.setStatusBar(widgets.StatusBar1);
}

}  // namespace scrivora
