#include "spelling/PersonalDictionary.h"

#include "document/SafeFile.h"
#include "safety/UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

namespace scrivora {

namespace {

// Another window's write takes a moment; a lock left by a program that died is taken over sooner.
constexpr int LockWaitMs = 2000;

bool isLowerCase(const QString& word) {
    return word == word.toLower();
}

}  // namespace

QString PersonalDictionary::defaultFile() {
    return UserFolders::data() + QStringLiteral("/dictionary.txt");
}

PersonalDictionary::PersonalDictionary(const QString& fileName) : fileName_(fileName) {
    for (const QString& word : wordsOnDisk()) remember(word);
}

QStringList PersonalDictionary::wordsOnDisk() const {
    QFile file(fileName_);
    if (!file.open(QIODevice::ReadOnly)) return {};
    QStringList words;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
        if (const QString word = line.trimmed(); !word.isEmpty()) words.append(word);
    return words;
}

void PersonalDictionary::remember(const QString& word) {
    if (exact_.contains(word)) return;
    words_.append(word);
    exact_.insert(word);
    if (isLowerCase(word)) lowerCase_.insert(word);
}

bool PersonalDictionary::contains(const QString& word) const {
    return exact_.contains(word) || lowerCase_.contains(word.toLower());
}

// Another window may have added words since this list was read: the file's words are taken in first,
// under a lock, so that neither window's words are lost by the other's write.
void PersonalDictionary::add(const QString& word) {
    const QString clean = word.trimmed();
    if (clean.isEmpty()) return;
    QDir().mkpath(QFileInfo(fileName_).absolutePath());
    QLockFile lock(fileName_ + QStringLiteral(".lock"));
    lock.tryLock(LockWaitMs);
    const QStringList onDisk = wordsOnDisk();
    if (onDisk.contains(clean)) {
        for (const QString& known : onDisk) remember(known);
        return;
    }
    QStringList kept = onDisk;
    const QSet<QString> written(onDisk.cbegin(), onDisk.cend());
    for (const QString& own : std::as_const(words_))
        if (!written.contains(own)) kept.append(own);
    writeFileAtomically(fileName_, ((kept + QStringList{clean}).join(u'\n') + u'\n').toUtf8());
    for (const QString& known : std::as_const(kept)) remember(known);
    remember(clean);
}

}  // namespace scrivora
