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
    const QStringList installed = session.installedNames();
    for (const QString& name : installed) {
        QAction* item = dictionaries.addAction(SpellingDictionaries::languageName(name, installed));
        item->setData(name);
        item->setCheckable(true);
        item->setChecked(active.contains(name));
        connect(item, &QAction::toggled, this, &SpellingMenuCommands::chooseDictionaries);
    }
    dictionaries.setEnabled(!dictionaries.isEmpty());
}

void SpellingMenuCommands::chooseDictionaries() {
    QStringList chosen;
    for (const QAction* item : dictionaries_.actions())
        if (item->isChecked()) chosen.append(item->data().toString());
    session_.setActiveNames(chosen);
}

}  // namespace scrivora
