#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace nuspell {
inline namespace v5 {
class Dictionary;
}
}  // namespace nuspell

namespace scrivora {

class PersonalDictionary;

// Checks words against several dictionaries at once: a word is right when any of them, the user's own
// word list or the words ignored in this session accept it. Russian and English in one paragraph are
// both checked without choosing a language per word.
class SpellChecker {
public:
    static constexpr int MaxSuggestions = 8;
    // A longer word gets no suggestions: the dictionaries take seconds over a word of a few hundred
    // letters, and no word of a language is that long.
    static constexpr int MaxSuggestedLength = 48;

    explicit SpellChecker(const PersonalDictionary* personal = nullptr);
    ~SpellChecker();

    using Dictionaries = std::vector<std::shared_ptr<const nuspell::Dictionary>>;

    // The dictionaries of Hunspell .aff files (each with its .dic beside it); those that cannot be read
    // are left out. Safe on any thread: loading a large one takes a good part of a second, so each file
    // is loaded once a run and shared by every checker.
    static Dictionaries load(const QStringList& affFiles);
    void setDictionaries(Dictionaries dictionaries);
    // Loads and adds one dictionary; false when it cannot be read.
    bool addDictionary(const QString& affFile);
    int dictionaryCount() const { return int(dictionaries_.size()); }

    bool isCorrect(const QString& word) const;
    // At most MaxSuggestions replacements, those in the word's own script first.
    QStringList suggestions(const QString& word) const { return suggestionsIn(dictionaries_, word); }
    // The same from `dictionaries`. Safe on any thread: a loaded dictionary is only read.
    static QStringList suggestionsIn(const Dictionaries& dictionaries, const QString& word);
    const Dictionaries& dictionaries() const { return dictionaries_; }

    // Accepted until the program closes.
    void ignore(const QString& word);
    // The user's word list or the active dictionaries changed: answers given before may be wrong now.
    void forgetAnswers() { answers_.clear(); }

private:
    bool dictionariesAccept(const QString& word) const;
    // Every dictionary's guesses for `word` as they rank them, each once.
    static QStringList guessesIn(const Dictionaries& dictionaries, const QString& word);

    const PersonalDictionary* personal_;
    Dictionaries dictionaries_;
    QSet<QString> ignored_;
    mutable QHash<QString, bool> answers_;
};

}  // namespace scrivora
