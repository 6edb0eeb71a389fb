/*
 * Ties a checkable action to the session's on/off switch, and fills a submenu with one checkable
 * item per installed dictionary, each holding the dictionary's name as its data. Checking or
 * unchecking any item sends the session the whole set of checked names. Just before the submenu
 * opens, the checks are set again from the session's active names.
 */
#include "editor/SpellingMenuCommands.h"

#include "spelling/SpellingSession.h"

#include <QAction>
#include <QMenu>
#include <QSignalBlocker>

namespace scrivora {

SpellingMenuCommands::SpellingMenuCommands(QAction& toggle, QMenu& dictionaries, SpellingSession& session,
                                           QObject* parent)
    : QObject(parent), dictionaries_(dictionaries), session_(session) {
    toggle.setCheckable(true);
    toggle.setChecked(session.isEnabled());
    connect(&toggle, &QAction::toggled, &session, &SpellingSession::setEnabled);
    const QStringList active = session.activeNames();
    const QStringList installed = session.installedNames();
    for (const QString& name : installed) {
        QAction* item = dictionaries.addAction(SpellingDictionaries::languageName(name, installed));
        item->setData(name);
        item->setCheckable(true);
        item->setChecked(active.contains(name));
        connect(item, &QAction::toggled, this, &SpellingMenuCommands::chooseDictionaries);
    }
    // With nothing installed, the submenu is left disabled rather than shown empty.
    dictionaries.setEnabled(!dictionaries.isEmpty());
    // The session may have taken in a dictionary for a script a record uses.
    connect(&dictionaries, &QMenu::aboutToShow, this, &SpellingMenuCommands::showActive);
}

void SpellingMenuCommands::showActive() {
    const QStringList active = session_.activeNames();
    for (QAction* item : dictionaries_.actions()) {
        // The blocker keeps these check changes from firing chooseDictionaries, which would
        // otherwise send a half-updated list back to the session.
        const QSignalBlocker quiet(item);
        item->setChecked(active.contains(item->data().toString()));
    }
}

void SpellingMenuCommands::chooseDictionaries() {
    QStringList chosen;
    for (const QAction* item : dictionaries_.actions())
        if (item->isChecked()) chosen.append(item->data().toString());
    session_.setActiveNames(chosen);
}

}  // namespace scrivora
