/*
 * Keeps the recent-document items of a menu in step with SessionState. fill rebuilds them each
 * time the menu is about to show: one action per entry is put before the clear item, followed by a
 * separator. The new actions are kept in documentItems_, so that the next fill deletes exactly
 * those. Choosing an item either opens its file through the Opener or takes a missing one off the
 * session and warns.
 */
#include "filemenu/RecentDocumentsMenu.h"

#include "dialogs/UserDialogs.h"
#include "localization/Messages.h"
#include "window/SessionState.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>

namespace scrivora {

namespace {

// An ampersand in a file name is a letter of it, not the mark of a shortcut key.
QString itemText(int number, const QString& fileName) {
    QString name = QFileInfo(fileName).fileName();
    name.replace(u'&', QStringLiteral("&&"));
    // Only the first nine items get a numbered shortcut: number 3 with "a&b.txt" gives "&3
    // a&&b.txt", shown as "3 a&b.txt" with the 3 underlined; from 10 on the bare name is shown.
    return number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(name) : name;
}

}  // namespace

RecentDocumentsMenu::RecentDocumentsMenu(QMenu& menu, QAction& clearItem, SessionState& session,
                                         UserDialogs& dialogs, Opener open)
    : QObject(&menu),
      menu_(menu),
      clearItem_(clearItem),
      session_(session),
      dialogs_(dialogs),
      open_(std::move(open)) {
    // QMenu hides its actions' tooltips unless asked, and the folder is shown only as a tooltip.
    menu_.setToolTipsVisible(true);
    connect(&menu_, &QMenu::aboutToShow, this, &RecentDocumentsMenu::fill);
    connect(&clearItem_, &QAction::triggered, this, &RecentDocumentsMenu::clearList);
    // Filling at once sets the clear item's enabled state before the menu is first shown.
    fill();
}

void RecentDocumentsMenu::fill() {
    // Without this, each opening of the menu would add the whole list again.
    removeDocumentItems();
    int number = 0;
    for (const RecentDocument& document : session_.recent()) {
        auto* item = new QAction(itemText(++number, document.path), &menu_);
        item->setToolTip(QDir::toNativeSeparators(QFileInfo(document.path).absolutePath()));
        // The lambda keeps its own copy of the path, since `document` refers into the session's
        // list.
        const QString path = document.path;
        connect(item, &QAction::triggered, this, [this, path] { choose(path); });
        menu_.insertAction(&clearItem_, item);
        documentItems_ << item;
    }
    clearItem_.setEnabled(number > 0);
    // The separator is only there when items are, and it is kept with them so that the next fill
    // removes it too.
    if (number > 0) documentItems_ << menu_.insertSeparator(&clearItem_);
}

void RecentDocumentsMenu::choose(const QString& fileName) {
    if (QFileInfo(fileName).isFile()) {
        open_(fileName);
        return;
    }
    session_.forget(fileName);
    // Saved at once, so that the missing file is not listed again after a restart.
    session_.save();
    dialogs_.showMessage(
        MessageKind::Warning,
        Messages::text(QStringLiteral("sRecentDocumentMissing")).arg(QDir::toNativeSeparators(fileName)));
}

void RecentDocumentsMenu::clearList() {
    session_.clearRecent();
    session_.save();
    // Refilled so that the clear item is greyed out now that the list is empty.
    fill();
}

void RecentDocumentsMenu::removeDocumentItems() {
    qDeleteAll(documentItems_);
    documentItems_.clear();
}

}  // namespace scrivora
