#include "editor/SpellingMenuCommands.h"

#include "spelling/SpellingSession.h"

#include <QAction>
#include <QMenu>

namespace scrivora {

SpellingMenuCommands::SpellingMenuCommands(QAction& toggle, QMenu& dictionaries, SpellingSession& session,
                                           QObject* parent)
    : QObject(parent), dictionaries_(dictionaries), session_(session) {
    toggle.setCheckable(true);
    toggle.setChecked(session.isEnabled());
    connect(&toggle, &QAction::toggled, &session, &SpellingSession::setEnabled);
    const QStringList active = session.activeNames();
    for (const QString& name : session.installedNames()) {
        QAction* item = dictionaries.addAction(name);
        item->setCheckable(true);
        item->setChecked(active.contains(name));
        connect(item, &QAction::toggled, this, &SpellingMenuCommands::chooseDictionaries);
    }
    dictionaries.setEnabled(!dictionaries.isEmpty());
}

void SpellingMenuCommands::chooseDictionaries() {
    QStringList chosen;
    for (const QAction* item : dictionaries_.actions())
        if (item->isChecked()) chosen.append(item->text());
    session_.setActiveNames(chosen);
}

}  // namespace scrivora
