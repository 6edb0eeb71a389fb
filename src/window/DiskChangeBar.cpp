#include "window/DiskChangeBar.h"

#include "localization/Messages.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMetaMethod>
#include <QPushButton>

namespace scrivora {

DiskChangeBar::DiskChangeBar(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("DiskChangeBar"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 3, 6, 3);
    message_ = new QLabel(this);
    message_->setWordWrap(true);
    message_->setForegroundRole(QPalette::ToolTipText);
    layout->addWidget(message_, 1);
    reload_ = addButton(&DiskChangeBar::reloadRequested);
    keepMine_ = addButton(&DiskChangeBar::keepMineRequested);
    saveCopy_ = addButton(&DiskChangeBar::saveCopyRequested);
    openCopy_ = new QPushButton(this);
    layout->addWidget(openCopy_);
    merge_ = addButton(&DiskChangeBar::mergeRequested);
    close_ = addButton(nullptr);
    hide();
}

// Every button but Merge closes the bar: what it asked for is settled. The buttons take their texts
// from the messages when the bar is shown, not from the language loader, so they have no names.
QPushButton* DiskChangeBar::addButton(void (DiskChangeBar::*signal)()) {
    auto* button = new QPushButton(this);
    layout()->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, signal] {
        if (signal != &DiskChangeBar::mergeRequested) hide();
        if (signal) emit(this->*signal)();
    });
    return button;
}

void DiskChangeBar::showChangedOnDisk() {
    showWith(Messages::text(QStringLiteral("sDiskChanged")), true);
}

void DiskChangeBar::showConflictCopies(const QStringList& paths) {
    QStringList names;
    for (const QString& path : paths) names << QFileInfo(path).fileName();
    showWith(Messages::text(QStringLiteral("sConflictCopies")).arg(names.join(QStringLiteral(", "))), false);
    offerCopies(paths);
}

// One copy opens at the press of the button; of several, the button's menu names each. Opening one
// closes the bar, as the other buttons do.
void DiskChangeBar::offerCopies(const QStringList& paths) {
    openCopy_->disconnect(this);
    // The menu may be the one whose item is opening a copy right now.
    if (QMenu* menu = openCopy_->menu()) menu->deleteLater();
    openCopy_->setMenu(nullptr);
    if (paths.size() == 1) {
        connect(openCopy_, &QPushButton::clicked, this, [this, path = paths.first()] {
            hide();
            emit openCopyRequested(path);
        });
        return;
    }
    auto* menu = new QMenu(openCopy_);
    for (const QString& path : paths)
        menu->addAction(QFileInfo(path).fileName(), this, [this, path] {
            hide();
            emit openCopyRequested(path);
        });
    openCopy_->setMenu(menu);
}

QString DiskChangeBar::message() const {
    return message_->text();
}

// The texts are taken when the bar is shown, so that they speak the language loaded by then.
void DiskChangeBar::showWith(const QString& text, bool changedOnDisk) {
    message_->setText(text);
    const std::pair<QPushButton*, const char*> buttons[] = {
        {reload_, "sDiskReload"},     {keepMine_, "sDiskKeepMine"}, {saveCopy_, "sDiskSaveCopy"},
        {openCopy_, "sDiskOpenCopy"}, {merge_, "sDiskMerge"},       {close_, "ButtonClose"}};
    for (const auto& [button, key] : buttons) {
        button->setText(Messages::text(QLatin1String(key)));
        button->setAccessibleName(button->text());
    }
    for (QPushButton* button : {reload_, keepMine_, saveCopy_}) button->setVisible(changedOnDisk);
    close_->setVisible(!changedOnDisk);
    openCopy_->setVisible(!changedOnDisk);
    merge_->setVisible(isSignalConnected(QMetaMethod::fromSignal(&DiskChangeBar::mergeRequested)));
    show();
}

}  // namespace scrivora
