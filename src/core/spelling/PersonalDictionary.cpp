#include "spelling/PersonalDictionary.h"

#include "document/SafeFile.h"
#include "safety/UserFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace scrivora {

namespace {

bool isLowerCase(const QString& word) {
    return word == word.toLower();
}

}  // namespace

QString PersonalDictionary::defaultFile() {
    return UserFolders::data() + QStringLiteral("/dictionary.txt");
}

PersonalDictionary::PersonalDictionary(const QString& fileName) : fileName_(fileName) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) return;
    const QString text = QString::fromUtf8(file.readAll());
    for (const QString& line : text.split(u'\n')) {
        const QString word = line.trimmed();
        if (word.isEmpty() || exact_.contains(word)) continue;
        words_.append(word);
        exact_.insert(word);
        if (isLowerCase(word)) lowerCase_.insert(word);
    }
}

bool PersonalDictionary::contains(const QString& word) const {
    return exact_.contains(word) || lowerCase_.contains(word.toLower());
}

void PersonalDictionary::add(const QString& word) {
    const QString clean = word.trimmed();
    if (clean.isEmpty() || exact_.contains(clean)) return;
    QDir().mkpath(QFileInfo(fileName_).absolutePath());
    writeFileAtomically(fileName_, ((words_ + QStringList{clean}).join(u'\n') + u'\n').toUtf8());
    words_.append(clean);
    exact_.insert(clean);
    if (isLowerCase(clean)) lowerCase_.insert(clean);
}

}  // namespace scrivora
