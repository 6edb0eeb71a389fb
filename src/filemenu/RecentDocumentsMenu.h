#pragma once

#include <QList>
#include <QObject>

#include <functional>

class QAction;
class QMenu;

namespace scrivora {

class SessionState;
class UserDialogs;

// The File menu's list of the documents used last: one item per document, named by its file with its
// folder as tooltip, then "Clear list". Choosing an item opens the document as any open does; a
// document that is no longer there is taken off the list, with a message saying so.
class RecentDocumentsMenu : public QObject {
    Q_OBJECT

public:
    using Opener = std::function<void(const QString& fileName)>;

    // `clearItem` is already in `menu`; the documents' items are put before it each time the menu opens.
    // The items open documents through `open`.
    RecentDocumentsMenu(QMenu& menu, QAction& clearItem, SessionState& session, UserDialogs& dialogs,
                        Opener open);

    void fill();
    void choose(const QString& fileName);
    void clearList();

private:
    void removeDocumentItems();

    QMenu& menu_;
    QAction& clearItem_;
    SessionState& session_;
    UserDialogs& dialogs_;
    Opener open_;
    QList<QAction*> documentItems_;  // with the separator after them
};

}  // namespace scrivora
