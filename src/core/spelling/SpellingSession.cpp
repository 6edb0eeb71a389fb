/*
 * Holds the spelling state of one run. The constructor reads the options, finds the installed
 * dictionaries and picks the active ones, then loadActive loads them on a worker thread. Each load
 * takes a number from generation_, and loaded applies only the newest one, so a slow older load
 * never overwrites a newer choice. Changes the user makes go back to the options file through
 * keepOptions. Dictionaries added by followScripts change only active_.
 */
#include "spelling/SpellingSession.h"

#include <nuspell/dictionary.hxx>

#include <QThread>

namespace scrivora {

SpellingSession::SpellingSession(const Places& places, const QString& interfaceLocale,
                                 const QString& systemLocale, QObject* parent)
    : QObject(parent),
      places_(places),
      options_(SpellingOptions::read(places.optionsFile)),
      installed_(SpellingDictionaries::installed(places.dictionaryFolders)),
      personal_(places.personalFile),
      checker_(&personal_) {
    // Saved names that are no longer installed are dropped. If none remain, the locale-based
    // default takes over.
    for (const QString& name : options_.dictionaries)
        if (installedNames().contains(name)) active_.append(name);
    if (active_.isEmpty())
        active_ = SpellingDictionaries::defaultChoice(installedNames(), interfaceLocale, systemLocale);
    loadActive();
}

void SpellingSession::setEnabled(bool enabled) {
    if (enabled == options_.enabled) return;
    options_.enabled = enabled;
    keepOptions();
    emit enabledChanged(enabled);
}

QStringList SpellingSession::installedNames() const {
    QStringList names;
    for (const SpellingDictionaries::Installed& dictionary : installed_) names.append(dictionary.name);
    return names;
}

void SpellingSession::setActiveNames(const QStringList& names) {
    QStringList chosen;
    // Walks the installed list so the choice comes out in installed order. The same set given in
    // another order then compares equal to active_, and unknown names are dropped.
    for (const QString& name : installedNames())
        if (names.contains(name)) chosen.append(name);
    if (chosen == active_) return;
    active_ = chosen;
    // An empty choice is saved as empty, which means the default choice at the next start and lets
    // followScripts work again.
    options_.dictionaries = chosen;
    keepOptions();
    loadActive();
}

void SpellingSession::followScripts(const QString& text) {
    // Only runs while the saved choice is empty. Added names go into active_, not into options_,
    // so keepOptions never saves them.
    if (!options_.dictionaries.isEmpty()) return;
    QChar::Script last = QChar::Script_Unknown;
    bool added = false;
    for (const QChar c : text) {
        // Skips a run of letters in the script just seen without a set lookup.
        if (!c.isLetter() || c.script() == last) continue;
        last = c.script();
        // A script is remembered even when no dictionary fits it, so it is looked up once per
        // session.
        if (scriptsMet_.contains(last)) continue;
        scriptsMet_.insert(last);
        const QString name = SpellingDictionaries::forScript(installedNames(), last);
        if (name.isEmpty() || active_.contains(name)) continue;
        active_.append(name);
        added = true;
    }
    if (added) loadActive();
}

void SpellingSession::addToDictionary(const QString& word) {
    // If add throws, the checker is not touched and no signal is sent.
    personal_.add(word);
    checker_.forgetAnswers();
    emit answersChanged();
}

void SpellingSession::ignore(const QString& word) {
    checker_.ignore(word);
    emit answersChanged();
}

SpellingSession::~SpellingSession() {
    // Waits so the worker is no longer writing into its result when the session goes away.
    if (loading_) loading_->wait();
}

// A choice made while another is loading wins: the older load is waited for and dropped.
void SpellingSession::loadActive() {
    QStringList affFiles;
    for (const SpellingDictionaries::Installed& dictionary : installed_)
        if (active_.contains(dictionary.name)) affFiles.append(dictionary.affFile);
    // Waits out the older load. Its finished handler still runs later, carrying an older
    // generation, and loaded drops it.
    if (loading_) loading_->wait();
    // Example: load 1 is running when the user picks again. generation_ becomes 2, and when load 1
    // finishes, loaded(1, ...) returns at once.
    const int generation = ++generation_;
    // Shared, so the result outlives whichever of the two lambdas ends last.
    auto result = std::make_shared<SpellChecker::Dictionaries>();
    loading_ = QThread::create([affFiles, result] { *result = SpellChecker::load(affFiles); });
    QThread* thread = loading_;
    // A child of the session, so a thread not yet deleted goes away with it.
    thread->setParent(this);
    connect(thread, &QThread::finished, this, [this, thread, generation, result] {
        // Only clears the pointer if no newer load has replaced it, so isReady stays false while a
        // newer load runs.
        if (loading_ == thread) loading_ = nullptr;
        thread->deleteLater();
        loaded(generation, std::move(*result));
    });
    thread->start();
}

void SpellingSession::loaded(int generation, SpellChecker::Dictionaries dictionaries) {
    // Stale results are dropped without a signal.
    if (generation != generation_) return;
    checker_.setDictionaries(std::move(dictionaries));
    emit answersChanged();
}

// An options file that cannot be written costs only the choice at the next start.
void SpellingSession::keepOptions() {
    // The result of the write is ignored on purpose.
    options_.write(places_.optionsFile);
}

}  // namespace scrivora
