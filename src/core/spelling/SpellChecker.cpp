#include "spelling/SpellChecker.h"

#include "spelling/PersonalDictionary.h"

#include <nuspell/dictionary.hxx>

#include <QMutex>

#include <filesystem>

namespace scrivora {

namespace {

// Dictionaries spell the apostrophe as the typewriter's, editors often as the typographic one.
std::string dictionaryForm(const QString& word) {
    QString form = word;
    form.replace(u'\u2019', u'\'');
    return form.toStdString();
}

QChar::Script scriptOf(const QString& text) {
    for (const QChar c : text)
        if (c.isLetter()) return c.script();
    return QChar::Script_Unknown;
}

// A Cyrillic word is not meant to be an English one: the other dictionaries' guesses come last.
QStringList ofSameScript(const QString& word, const QStringList& suggestions) {
    const QChar::Script script = scriptOf(word);
    QStringList same;
    QStringList other;
    for (const QString& suggestion : suggestions)
        (scriptOf(suggestion) == script ? same : other).append(suggestion);
    return same + other;
}

// A word capitalised at the start of a sentence is mostly a lower-case word misspelt, while the
// dictionaries rank their guesses for it by the capital: names and abbreviations first, "The" only
// thirteenth for "Teh".
bool isCapitalised(const QString& word) {
    return word.size() > 1 && word.front().isUpper() && word.mid(1) == word.mid(1).toLower();
}

QString capitalised(const QString& word) {
    return word.left(1).toUpper() + word.mid(1);
}

// Many answers of a long record are the same few hundred words; the memory stays bounded all the same.
constexpr qsizetype MaxRememberedAnswers = 200000;

std::shared_ptr<const nuspell::Dictionary> loadDictionary(const QString& affFile) {
    auto dictionary = std::make_shared<nuspell::Dictionary>();
    try {
        dictionary->load_aff_dic(std::filesystem::path(affFile.toStdString()));
    } catch (const std::exception&) {
        return nullptr;
    }
    return dictionary;
}

}  // namespace

SpellChecker::SpellChecker(const PersonalDictionary* personal) : personal_(personal) {}

SpellChecker::~SpellChecker() = default;

SpellChecker::Dictionaries SpellChecker::load(const QStringList& affFiles) {
    static QMutex guard;
    static QHash<QString, std::shared_ptr<const nuspell::Dictionary>> loadedBefore;
    Dictionaries loaded;
    for (const QString& affFile : affFiles) {
        const QMutexLocker locked(&guard);
        std::shared_ptr<const nuspell::Dictionary>& known = loadedBefore[affFile];
        if (!known) known = loadDictionary(affFile);
        if (known) loaded.push_back(known);
    }
    return loaded;
}

void SpellChecker::setDictionaries(Dictionaries dictionaries) {
    dictionaries_ = std::move(dictionaries);
    forgetAnswers();
}

bool SpellChecker::addDictionary(const QString& affFile) {
    Dictionaries loaded = load({affFile});
    if (loaded.empty()) return false;
    dictionaries_.push_back(std::move(loaded.front()));
    forgetAnswers();
    return true;
}

bool SpellChecker::isCorrect(const QString& word) const {
    if (ignored_.contains(word)) return true;
    if (personal_ && personal_->contains(word)) return true;
    const auto known = answers_.constFind(word);
    if (known != answers_.constEnd()) return *known;
    const bool correct = dictionaries_.empty() || dictionariesAccept(word);
    if (answers_.size() >= MaxRememberedAnswers) answers_.clear();
    answers_.insert(word, correct);
    return correct;
}

bool SpellChecker::dictionariesAccept(const QString& word) const {
    const std::string form = dictionaryForm(word);
    for (const auto& dictionary : dictionaries_)
        if (dictionary->spell(form)) return true;
    return false;
}

QStringList SpellChecker::suggestionsIn(const Dictionaries& dictionaries, const QString& word) {
    if (word.size() > MaxSuggestedLength) return {};
    QStringList found;
    if (isCapitalised(word))
        for (const QString& guess : guessesIn(dictionaries, word.toLower())) found.append(capitalised(guess));
    for (const QString& guess : guessesIn(dictionaries, word))
        if (!found.contains(guess)) found.append(guess);
    return ofSameScript(word, found).mid(0, MaxSuggestions);
}

QStringList SpellChecker::guessesIn(const Dictionaries& dictionaries, const QString& word) {
    const std::string form = dictionaryForm(word);
    QStringList found;
    std::vector<std::string> out;
    for (const auto& dictionary : dictionaries) {
        out.clear();
        dictionary->suggest(form, out);
        for (const std::string& suggestion : out) {
            const QString text = QString::fromStdString(suggestion);
            if (!found.contains(text)) found.append(text);
        }
    }
    return found;
}

void SpellChecker::ignore(const QString& word) {
    ignored_.insert(word);
}

}  // namespace scrivora
