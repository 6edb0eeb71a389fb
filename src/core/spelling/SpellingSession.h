#pragma once

#include "spelling/PersonalDictionary.h"
#include "spelling/SpellChecker.h"
#include "spelling/SpellingDictionaries.h"
#include "spelling/SpellingOptions.h"

#include <QObject>
#include <QSet>

#include <memory>

class QThread;

namespace scrivora {

// Spell checking as the program runs it: the options, the installed and active dictionaries, the
// user's word list and the words ignored until the program closes. Every editor checks through one
// session, so a word added or ignored counts everywhere at once.
class SpellingSession : public QObject {
    Q_OBJECT

public:
    struct Places {
        QString optionsFile = SpellingOptions::defaultFile();
        QString personalFile = PersonalDictionary::defaultFile();
        QStringList dictionaryFolders = SpellingDictionaries::defaultFolders();
    };

    // `interfaceLocale` and `systemLocale` ("ru_RU") choose the dictionaries while the user has not.
    SpellingSession(const Places& places, const QString& interfaceLocale, const QString& systemLocale,
                    QObject* parent = nullptr);
    ~SpellingSession() override;

    // The dictionaries are loaded on a thread of their own; until they are, every word counts as right.
    bool isReady() const { return !loading_; }

    bool isEnabled() const { return options_.enabled; }
    void setEnabled(bool enabled);

    QStringList installedNames() const;
    QStringList activeNames() const { return active_; }
    // Checks with these installed dictionaries once they are loaded, and keeps the choice for the next
    // start.
    void setActiveNames(const QStringList& names);

    // While the user has chosen no dictionaries, the words of a script met for the first time in
    // `text` (Cyrillic in an English session) bring in that script's dictionary, for this run only.
    void followScripts(const QString& text);

    const SpellChecker& checker() const { return checker_; }
    // Throws DocumentError when the word list cannot be written; the word is then not added.
    void addToDictionary(const QString& word);
    void ignore(const QString& word);

signals:
    // A word once wrong may be right now, or the other way round: every checked text is stale.
    void answersChanged();
    void enabledChanged(bool enabled);

private:
    void loadActive();
    void loaded(int generation, SpellChecker::Dictionaries dictionaries);
    void keepOptions();

    Places places_;
    SpellingOptions options_;
    QList<SpellingDictionaries::Installed> installed_;
    QStringList active_;
    PersonalDictionary personal_;
    SpellChecker checker_;
    QSet<QChar::Script> scriptsMet_;
    QThread* loading_ = nullptr;
    int generation_ = 0;
};

}  // namespace scrivora
