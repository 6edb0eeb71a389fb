#pragma once

#include <QObject>

class QAction;
class QMenu;

namespace scrivora {

class SpellingSession;

// The menu command that turns checking on and off, and the submenu that picks the dictionaries among
// the installed ones. Both keep the choice for the next start.
class SpellingMenuCommands : public QObject {
    Q_OBJECT

public:
    SpellingMenuCommands(QAction& toggle, QMenu& dictionaries, SpellingSession& session, QObject* parent);

private:
    void chooseDictionaries();
    void showActive();

    QMenu& dictionaries_;
    SpellingSession& session_;
};

}  // namespace scrivora
