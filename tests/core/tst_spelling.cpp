/*
 * Tests the spell-checking parts. SpellingWords splits text into word spans. SpellChecker answers
 * for words against loaded .aff/.dic pairs, a PersonalDictionary and an ignore list.
 * SpellingDictionaries finds installed dictionaries, names them and picks a default set, and
 * SpellingOptions stores the user's choice in a file. SpellingSession ties these together and
 * keeps the choice between runs. Tests that need real language data use the system Hunspell folder
 * and skip when it is missing; the others write tiny dictionaries into a temporary folder. Session
 * tests wait with QTRY_VERIFY on isReady before asking the session's checker.
 */
#include "document/DocumentError.h"
#include "spelling/PersonalDictionary.h"
#include "spelling/SpellChecker.h"
#include "spelling/SpellingDictionaries.h"
#include "spelling/SpellingOptions.h"
#include "spelling/SpellingSession.h"
#include "spelling/SpellingWords.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace scrivora;

namespace {

// Tests that need real languages read from this fixed folder and skip when its files are missing.
// dictionariesFoundFirstFolderFirst also expects it among the default folders.
const QString SystemFolder = QStringLiteral("/usr/share/hunspell");

// addDictionary is given the path of the .aff file for a dictionary.
QString systemAff(const QString& name) {
    return SystemFolder + u'/' + name + QStringLiteral(".aff");
}

// Creates any missing parent folders first. QVERIFY in a void helper returns only from the helper,
// so the calling test goes on after a failed open. The file is closed when it leaves scope, before
// anyone reads it.
void writeFile(const QString& fileName, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(fileName).absolutePath());
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// A dictionary of a few words, enough to tell which folder a name was taken from.
void writeDictionary(const QString& folder, const QString& name, const QByteArray& words) {
    // The .aff only declares UTF-8, which is enough for plain word lists.
    writeFile(folder + u'/' + name + QStringLiteral(".aff"), "SET UTF-8\n");
    // The .dic starts with a word count, taken as the number of newlines, so every word must end
    // with '\n': "alpha\nbeta\n" is written as "2\nalpha\nbeta\n".
    writeFile(folder + u'/' + name + QStringLiteral(".dic"),
              QByteArray::number(words.count('\n')) + '\n' + words);
}

QStringList wordsOf(const QString& text) {
    QStringList words;
    // Turns each span's start and length back into text, so tests compare words rather than
    // offsets.
    for (const SpellingWords::Span& span : SpellingWords::inText(text)) words.append(text.mid(span.start, span.length));
    return words;
}

// Keeps the text's order and any repeats, so a row must list each wrong word as often and in the
// order it occurs.
QStringList misspelled(const SpellChecker& checker, const QString& text) {
    QStringList wrong;
    for (const QString& word : wordsOf(text))
        if (!checker.isCorrect(word)) wrong.append(word);
    return wrong;
}

}  // namespace

class SpellingTest : public QObject {
    Q_OBJECT

private slots:
    void mixedLanguages_data();
    void mixedLanguages();
    void wordsChecked_data();
    void wordsChecked();
    void wordAtTheCaret();
    void suggestionsInTheWordsScript();
    void capitalisedWordsGetTheirLowerCaseGuessesFirst_data();
    void capitalisedWordsGetTheirLowerCaseGuessesFirst();
    void suggestionsOnlyForWordsOfALanguagesLength_data();
    void suggestionsOnlyForWordsOfALanguagesLength();
    void personalWordsRoundTrip();
    void personalWordsOfTwoWindowsAreBothKept();
    void personalWordsKeptWhenTheFileCannotBeWritten();
    void ignoredAndPersonalWordsAreRight();
    void dictionariesFoundFirstFolderFirst();
    void defaultChoice_data();
    void defaultChoice();
    void dictionariesNamedByLanguage_data();
    void dictionariesNamedByLanguage();
    void optionsRoundTrip();
    void sessionKeepsTheChoice();
    void sessionTakesInTheScriptsOfTheText_data();
    void sessionTakesInTheScriptsOfTheText();
};

void SpellingTest::mixedLanguages_data() {
    QTest::addColumn<QStringList>("dictionaries");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("wrong");
    const QStringList both{QStringLiteral("ru_RU"), QStringLiteral("en_US")};
    const QString mixed = QStringLiteral("Сегодня мы обсуждали релиз and the nex version of the sistem, "
                                         "а также каждый тестт.");
    // "nex" and "sistem" are English misspellings and "тестт" is a Russian one; each is caught by
    // its own language while the other dictionary is loaded too.
    QTest::newRow("both, one mistake each way")
        << both << mixed
        << QStringList{QStringLiteral("nex"), QStringLiteral("sistem"), QStringLiteral("тестт")};
    // Ё, hyphenated words on both sides and a typographic apostrophe all have to pass.
    QTest::newRow("both, nothing wrong")
        << both << QStringLiteral("Ёжик в тумане walked into the fog, и это well-known кто-то don’t.")
        << QStringList();
    // Capitalised words at a sentence start and all-capital words in either language are accepted.
    QTest::newRow("both, capitals at a sentence start and in shouting")
        << both << QStringLiteral("Москва. London. ВНИМАНИЕ, WARNING: Ошибкаа") << QStringList{QStringLiteral("Ошибкаа")};
    // With only one dictionary loaded, correct words of the other language count as wrong.
    QTest::newRow("Russian only: the English words are wrong")
        << QStringList{QStringLiteral("ru_RU")} << QStringLiteral("Привет, world of дом")
        << QStringList{QStringLiteral("world"), QStringLiteral("of")};
    QTest::newRow("English only: the Russian words are wrong")
        << QStringList{QStringLiteral("en_US")} << QStringLiteral("Привет, world of дом")
        << QStringList{QStringLiteral("Привет"), QStringLiteral("дом")};
}

void SpellingTest::mixedLanguages() {
    QFETCH(QStringList, dictionaries);
    QFETCH(QString, text);
    QFETCH(QStringList, wrong);
    SpellChecker checker;
    for (const QString& name : dictionaries) {
        // Skips the whole row when any dictionary it names is missing.
        if (!QFile::exists(systemAff(name))) QSKIP("the system's Hunspell dictionaries are not installed");
        QVERIFY(checker.addDictionary(systemAff(name)));
    }
    QCOMPARE(misspelled(checker, text), wrong);
}

void SpellingTest::wordsChecked_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("punctuation around words")
        << QStringLiteral("«Слово», (word)! 'quoted'") << QStringList{"Слово", "word", "quoted"};
    // Web addresses, mail addresses and paths are left out as wholes, not split into checkable
    // pieces.
    QTest::newRow("web addresses") << QStringLiteral("see https://exmaple.com/pth and www.exmaple.org now")
                                   << QStringList{"see", "and", "now"};
    QTest::newRow("mail addresses") << QStringLiteral("write jhon@exmple.org or mailto:jhon") << QStringList{"write", "or"};
    QTest::newRow("paths and file names")
        << QStringLiteral("open /usr/shre/dcts, ~/notse, C:\\Windws\\systm or notse.txt now")
        << QStringList{"open", "or", "now"};
    // Any token mixing letters with digits or underscores is not checked at all.
    QTest::newRow("words with digits and identifiers")
        << QStringLiteral("version 2nd abc123 3D snake_case x86 end") << QStringList{"version", "end"};
    // Apostrophes and hyphens count only between letters, so "-word-" gives "word".
    QTest::newRow("apostrophes and hyphens inside only")
        << QStringLiteral("don't -word- rock'n'roll кто-то") << QStringList{"don't", "word", "rock'n'roll", "кто-то"};
    // Unlike "mailto:jhon", a colon after a word followed by a space does not make an address.
    QTest::newRow("a colon after a word is not an address")
        << QStringLiteral("Note: smth") << QStringList{"Note", "smth"};
}

void SpellingTest::wordsChecked() {
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QCOMPARE(wordsOf(text), words);
}

void SpellingTest::wordAtTheCaret() {
    const QString text = QStringLiteral("one twoo, three");
    // The extra parentheses keep the comma in the braces from splitting the macro's arguments. In
    // "one twoo, three" the word "twoo" spans 4 to 8; a caret at 4 or at 8, right after its last
    // letter, finds it.
    QCOMPARE(SpellingWords::wordAt(text, 4), (SpellingWords::Span{4, 4}));
    QCOMPARE(SpellingWords::wordAt(text, 8), (SpellingWords::Span{4, 4}));
    // Position 9 is past the comma, so no word is found and an empty Span comes back.
    QCOMPARE(SpellingWords::wordAt(text, 9), SpellingWords::Span{});
}

void SpellingTest::suggestionsInTheWordsScript() {
    if (!QFile::exists(systemAff(QStringLiteral("ru_RU"))) || !QFile::exists(systemAff(QStringLiteral("en_US"))))
        QSKIP("the system's Hunspell dictionaries are not installed");
    SpellChecker checker;
    QVERIFY(checker.addDictionary(systemAff(QStringLiteral("en_US"))));
    QVERIFY(checker.addDictionary(systemAff(QStringLiteral("ru_RU"))));
    // en_US is loaded first, yet the first suggestion for a Cyrillic typo is Cyrillic, so
    // suggestions follow the typo's own script. The list never exceeds MaxSuggestions.
    const QStringList russian = checker.suggestions(QStringLiteral("тестт"));
    QVERIFY(!russian.isEmpty());
    QVERIFY(russian.size() <= SpellChecker::MaxSuggestions);
    QVERIFY(russian.contains(QStringLiteral("тест")));
    QCOMPARE(russian.first().front().script(), QChar::Script_Cyrillic);
    QVERIFY(checker.suggestions(QStringLiteral("sistem")).contains(QStringLiteral("system")));
}

void SpellingTest::capitalisedWordsGetTheirLowerCaseGuessesFirst_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("first");
    // For a capitalised typo, the first guess is capitalised too ("Teh" gives "The").
    QTest::newRow("sentence start") << "Teh"
                                    << "The";
    QTest::newRow("longer word") << "Recieve"
                                 << "Receive";
    QTest::newRow("lower case") << "teh"
                                << "the";
}

void SpellingTest::capitalisedWordsGetTheirLowerCaseGuessesFirst() {
    QFETCH(QString, word);
    QFETCH(QString, first);
    if (!QFile::exists(systemAff(QStringLiteral("en_US"))))
        QSKIP("the system's Hunspell dictionaries are not installed");
    SpellChecker checker;
    QVERIFY(checker.addDictionary(systemAff(QStringLiteral("en_US"))));
    const QStringList suggested = checker.suggestions(word);
    QVERIFY(!suggested.isEmpty());
    QCOMPARE(suggested.first(), first);
    // Equal sizes of the list and of its set mean no suggestion is repeated.
    QCOMPARE(suggested.size(), QSet<QString>(suggested.begin(), suggested.end()).size());
}

void SpellingTest::suggestionsOnlyForWordsOfALanguagesLength_data() {
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("suggested");
    // The limit is inclusive: a word exactly MaxSuggestedLength long still gets suggestions, and
    // one letter more gets none.
    QTest::newRow("a long word") << int(SpellChecker::MaxSuggestedLength) << true;
    QTest::newRow("one letter longer") << SpellChecker::MaxSuggestedLength + 1 << false;
    QTest::newRow("hundreds of letters") << 300 << false;
}

// A word of hundreds of letters kept the dictionaries busy for seconds, in a menu the user waits for.
void SpellingTest::suggestionsOnlyForWordsOfALanguagesLength() {
    QFETCH(int, length);
    QFETCH(bool, suggested);
    QTemporaryDir folder;
    // Repeats "ab" and cuts it to the exact length; for length 5 this gives "ababa".
    const QString word = QStringLiteral("ab").repeated(length).left(length);
    // TRY names the letters Hunspell tries in its edits, so the one-word dictionary can lead back
    // from the typo to the word.
    writeFile(folder.filePath(QStringLiteral("xx_XX.aff")), "SET UTF-8\nTRY abx\n");
    writeFile(folder.filePath(QStringLiteral("xx_XX.dic")), "1\n" + word.toUtf8() + '\n');
    SpellChecker checker;
    QVERIFY(checker.addDictionary(folder.filePath(QStringLiteral("xx_XX.aff"))));
    // The typo keeps the word's length, so the limit is tested at the same length as the word.
    const QString typo = word.left(length - 1) + u'x';
    QVERIFY(!checker.isCorrect(typo));
    QCOMPARE(checker.suggestions(typo).contains(word), suggested);
}

void SpellingTest::personalWordsRoundTrip() {
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("deeper/dictionary.txt"));
    {
        PersonalDictionary words(fileName);
        QVERIFY(words.words().isEmpty());
        // The "deeper" folder does not exist yet and has to be created by the save.
        words.add(QStringLiteral("скривора"));
        words.add(QStringLiteral("  iPhone "));
        words.add(QStringLiteral("скривора"));
    }
    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Words are trimmed, repeats are dropped, and each word is written in UTF-8 on its own line
    // ending in '\n'.
    QCOMPARE(file.readAll(), QStringLiteral("скривора\niPhone\n").toUtf8());
    // Only the list itself may remain in the folder.
    QCOMPARE(QDir(folder.filePath(QStringLiteral("deeper"))).entryList(QDir::Files), QStringList{"dictionary.txt"});

    const PersonalDictionary again(fileName);
    // The list is read back in the order the words were added.
    QCOMPARE(again.words(), (QStringList{QStringLiteral("скривора"), QStringLiteral("iPhone")}));
    // A word stored in lower case also matches its capitalised and all-capital forms. A word
    // stored with capitals, like "iPhone", is not matched in lower case.
    QVERIFY(again.contains(QStringLiteral("Скривора")));
    QVERIFY(again.contains(QStringLiteral("СКРИВОРА")));
    QVERIFY(again.contains(QStringLiteral("iPhone")));
    QVERIFY(!again.contains(QStringLiteral("iphone")));
}

// Two windows read the list at their start; each adds a word of its own afterwards.
void SpellingTest::personalWordsOfTwoWindowsAreBothKept() {
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("dictionary.txt"));
    writeFile(fileName, "общее\n");
    PersonalDictionary first(fileName);
    PersonalDictionary second(fileName);
    first.add(QStringLiteral("первое"));
    second.add(QStringLiteral("второе"));
    second.add(QStringLiteral("первое"));
    first.add(QStringLiteral("третье"));

    QFile file(fileName);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QStringLiteral("общее\nпервое\nвторое\nтретье\n").toUtf8());
    QVERIFY(first.contains(QStringLiteral("второе")));
    QVERIFY(second.contains(QStringLiteral("первое")));
    // No temporary or backup file is left beside the list.
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"dictionary.txt"});
}

void SpellingTest::personalWordsKeptWhenTheFileCannotBeWritten() {
    QTemporaryDir folder;
    // The word list's folder is taken by a file: nothing can be written below it.
    const QString blocked = folder.filePath(QStringLiteral("scrivora"));
    writeFile(blocked, "not a folder");
    PersonalDictionary words(blocked + QStringLiteral("/dictionary.txt"));
    // The failed save raises DocumentError, and the word is not kept in memory either.
    QVERIFY_THROWS_EXCEPTION(DocumentError, words.add(QStringLiteral("слово")));
    QVERIFY(!words.contains(QStringLiteral("слово")));
    QFile file(blocked);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file blocking the folder is left exactly as it was.
    QCOMPARE(file.readAll(), QByteArray("not a folder"));
}

void SpellingTest::ignoredAndPersonalWordsAreRight() {
    QTemporaryDir folder;
    writeDictionary(folder.path(), QStringLiteral("xx_XX"), "alpha\nbeta\n");
    PersonalDictionary personal(folder.filePath(QStringLiteral("words.txt")));
    // The checker refers to the personal dictionary, so words added to it later count for the
    // checker as well.
    SpellChecker checker(&personal);
    QVERIFY(checker.addDictionary(folder.filePath(QStringLiteral("xx_XX.aff"))));
    // A missing dictionary makes addDictionary return false and is not counted.
    QVERIFY(!checker.addDictionary(folder.filePath(QStringLiteral("missing.aff"))));
    QCOMPARE(checker.dictionaryCount(), 1);
    QVERIFY(checker.isCorrect(QStringLiteral("alpha")));
    QVERIFY(!checker.isCorrect(QStringLiteral("gamma")));
    QVERIFY(!checker.isCorrect(QStringLiteral("delta")));
    personal.add(QStringLiteral("gamma"));
    // "gamma" was already answered as wrong above, so remembered answers are dropped before it is
    // asked again.
    checker.forgetAnswers();
    QVERIFY(checker.isCorrect(QStringLiteral("gamma")));
    // No forgetAnswers call comes between ignoring "delta" and checking it.
    checker.ignore(QStringLiteral("delta"));
    QVERIFY(checker.isCorrect(QStringLiteral("delta")));
}

void SpellingTest::dictionariesFoundFirstFolderFirst() {
    QTemporaryDir folder;
    const QString user = folder.filePath(QStringLiteral("user"));
    const QString system = folder.filePath(QStringLiteral("system"));
    writeDictionary(user, QStringLiteral("en_US"), "mine\n");
    writeDictionary(system, QStringLiteral("en_US"), "theirs\n");
    writeDictionary(system, QStringLiteral("de_DE"), "wort\n");
    writeFile(system + QStringLiteral("/fr_FR.aff"), "SET UTF-8\n");
    // Both folders hold en_US, and the copy from "user", listed first, is the one kept. fr_FR has
    // no .dic and is not listed.
    const QList<SpellingDictionaries::Installed> found = SpellingDictionaries::installed({user, system});
    QCOMPARE(found.size(), 2);
    // de_DE comes before en_US even though en_US came from the first folder, so results here are
    // in name order.
    QCOMPARE(found[0].name, QStringLiteral("de_DE"));
    QCOMPARE(found[1].name, QStringLiteral("en_US"));
    QCOMPARE(QFileInfo(found[1].affFile).absolutePath(), QFileInfo(user).absoluteFilePath());
    QVERIFY(SpellingDictionaries::defaultFolders().contains(SystemFolder));
}

void SpellingTest::defaultChoice_data() {
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("interface");
    QTest::addColumn<QString>("system");
    QTest::addColumn<QStringList>("chosen");
    const QStringList common{"de_DE", "en_GB", "en_US", "ru_RU"};
    // The interface language comes first, then the locale's, then en_US.
    QTest::newRow("Russian interface, German locale")
        << common << "ru_RU" << "de_DE" << QStringList{"ru_RU", "de_DE", "en_US"};
    // A language already chosen is not added again.
    QTest::newRow("same language twice") << common << "ru_RU" << "ru_RU" << QStringList{"ru_RU", "en_US"};
    // en_US is still added beside British English.
    QTest::newRow("British locale keeps its English")
        << common << "en_GB" << "en_GB" << QStringList{"en_GB", "en_US"};
    // The "C" locale adds nothing. Without ru_RU or en_US installed, each language falls back to
    // its first installed dictionary, ru_UA and en_AU.
    QTest::newRow("a language by its first dictionary")
        << QStringList{"en_AU", "ru_UA"} << "ru_RU" << "C" << QStringList{"ru_UA", "en_AU"};
    // Nothing installed means nothing chosen.
    QTest::newRow("nothing installed") << QStringList() << "ru_RU" << "en_US" << QStringList();
}

void SpellingTest::defaultChoice() {
    QFETCH(QStringList, installed);
    QFETCH(QString, interface);
    QFETCH(QString, system);
    QFETCH(QStringList, chosen);
    QCOMPARE(SpellingDictionaries::defaultChoice(installed, interface, system), chosen);
}

void SpellingTest::dictionariesNamedByLanguage_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("installed");
    QTest::addColumn<QString>("shown");
    const QStringList two{"en_US", "ru_RU"};
    // A language is named in its own language.
    QTest::newRow("russian in russian") << "ru_RU" << two << "Русский";
    QTest::newRow("english") << "en_US" << two << "American English";
    // English variants get the names that tell them apart.
    QTest::newRow("another english") << "en_GB" << QStringList{"en_GB", "en_US"} << "British English";
    // For two dictionaries of the same language that would read alike, the country code is added
    // to the one asked for.
    QTest::newRow("two that read alike") << "de_LU" << QStringList{"de_DE", "de_LU"} << "Deutsch (LU)";
    QTest::newRow("german") << "de_DE" << two << "Deutsch";
    const QStringList languageAndCountry{"de", "de_DE"};
    // A language-only dictionary keeps the plain name, while the country dictionary beside it gets
    // its country code.
    QTest::newRow("a language's own beside a country's") << "de" << languageAndCountry << "Deutsch";
    QTest::newRow("a country's beside the language's own") << "de_DE" << languageAndCountry << "Deutsch (DE)";
    // A name with no known locale is shown as it is.
    QTest::newRow("no locale") << "xx_XX" << two << "xx_XX";
}

void SpellingTest::dictionariesNamedByLanguage() {
    QFETCH(QString, name);
    QFETCH(QStringList, installed);
    QFETCH(QString, shown);
    QCOMPARE(SpellingDictionaries::languageName(name, installed), shown);
}

void SpellingTest::optionsRoundTrip() {
    QTemporaryDir folder;
    const QString fileName = folder.filePath(QStringLiteral("conf/spelling.ini"));
    // The "conf" folder does not exist. A missing file reads as default options.
    QCOMPARE(SpellingOptions::read(fileName), SpellingOptions());
    for (const SpellingOptions& options :
         {SpellingOptions{false, {"ru_RU", "en_US"}}, SpellingOptions{true, {"de_DE"}}, SpellingOptions{true, {}}}) {
        // Each set is written over the previous file, so a stale list or a stale flag would break
        // the next comparison.
        QVERIFY(options.write(fileName));
        QCOMPARE(SpellingOptions::read(fileName), options);
    }
}

void SpellingTest::sessionKeepsTheChoice() {
    QTemporaryDir folder;
    writeDictionary(folder.path(), QStringLiteral("en_US"), "alpha\n");
    writeDictionary(folder.path(), QStringLiteral("ru_RU"), "альфа\n");
    const SpellingSession::Places places{folder.filePath(QStringLiteral("spelling.ini")),
                                         folder.filePath(QStringLiteral("dictionary.txt")), {folder.path()}};
    {
        // Without a saved choice, the session starts from the default set for a ru_RU interface
        // and the "C" locale.
        SpellingSession session(places, QStringLiteral("ru_RU"), QStringLiteral("C"));
        QCOMPARE(session.activeNames(), (QStringList{"ru_RU", "en_US"}));
        QTRY_VERIFY(session.isReady());
        QVERIFY(session.checker().isCorrect(QStringLiteral("альфа")));
        QVERIFY(session.checker().isCorrect(QStringLiteral("alpha")));
        QSignalSpy changed(&session, &SpellingSession::answersChanged);
        // xx_XX has no dictionary; after the restart below it is gone from the choice.
        session.setActiveNames({QStringLiteral("en_US"), QStringLiteral("xx_XX")});
        QTRY_VERIFY(session.isReady());
        // Changing the active set emits answersChanged once.
        QCOMPARE(changed.size(), 1);
        QVERIFY(!session.checker().isCorrect(QStringLiteral("альфа")));
        session.addToDictionary(QStringLiteral("альфа"));
        // A word added to the dictionary is right at once, with no wait for readiness.
        QVERIFY(session.checker().isCorrect(QStringLiteral("альфа")));
        session.setEnabled(false);
    }
    // The first session has been destroyed. This one must bring back the choice, the disabled
    // state and the personal word from the files.
    SpellingSession again(places, QStringLiteral("ru_RU"), QStringLiteral("C"));
    QTRY_VERIFY(again.isReady());
    QCOMPARE(again.activeNames(), QStringList{"en_US"});
    QVERIFY(!again.isEnabled());
    QVERIFY(again.checker().isCorrect(QStringLiteral("альфа")));
}

void SpellingTest::sessionTakesInTheScriptsOfTheText_data() {
    QTest::addColumn<QStringList>("chosen");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("active");
    const QStringList start{"de_DE", "en_US"};
    // Both the interface and the locale are de_DE, so the session starts with de_DE and en_US;
    // Cyrillic text adds ru_RU.
    QTest::newRow("cyrillic in a german session")
        << QStringList() << "Guten Tag, привет" << (start + QStringList{"ru_RU"});
    QTest::newRow("latin alone changes nothing") << QStringList() << "Guten Tag" << start;
    // Greek text has no installed dictionary, so nothing is added.
    QTest::newRow("a script without a dictionary") << QStringList() << "Γειά σου" << start;
    // A choice made by the user is kept as it is.
    QTest::newRow("the user's choice stands") << QStringList{"de_DE"} << "привет" << QStringList{"de_DE"};
}

// A record in Russian in an English or German session is checked in Russian too, while the user has
// chosen nothing; what was taken in is not kept as the user's choice.
void SpellingTest::sessionTakesInTheScriptsOfTheText() {
    QFETCH(QStringList, chosen);
    QFETCH(QString, text);
    QFETCH(QStringList, active);
    QTemporaryDir folder;
    for (const char* name : {"de_DE", "en_US", "ru_RU"}) writeDictionary(folder.path(), name, "wort\n");
    const SpellingSession::Places places{
        folder.filePath("spelling.ini"), folder.filePath("words.txt"), {folder.path()}};
    SpellingSession session(places, "de_DE", "de_DE");
    // An empty row means the user has chosen nothing, so setActiveNames is not called.
    if (!chosen.isEmpty()) session.setActiveNames(chosen);

    session.followScripts(text);

    QCOMPARE(session.activeNames(), active);
    QTRY_VERIFY(session.isReady());
    // The checker loads exactly the active dictionaries, including any taken in from the text.
    QCOMPARE(session.checker().dictionaryCount(), active.size());
    // Dictionaries taken in from the text are not saved: the file reads back only the user's
    // choice, or an empty list when there was none.
    QCOMPARE(SpellingOptions::read(places.optionsFile).dictionaries, chosen);
}

QTEST_GUILESS_MAIN(SpellingTest)
#include "tst_spelling.moc"
