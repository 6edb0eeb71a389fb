#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace scrivora {

// The user's own words, shared by every document: a UTF-8 file with one word a line, by default
// $XDG_DATA_HOME/scrivora/dictionary.txt. A word stands for itself and for its capitalised and
// upper-case forms, as in a dictionary.
class PersonalDictionary {
public:
    static QString defaultFile();

    // Reads the file; a missing or unreadable one is an empty list.
    explicit PersonalDictionary(const QString& fileName = defaultFile());

    bool contains(const QString& word) const;
    QStringList words() const { return words_; }
    // Adds the word and writes the whole list atomically, with the words other windows wrote to the
    // file meanwhile, which this list takes in too. Throws DocumentError when the file cannot be
    // written; the word is then not added.
    void add(const QString& word);

private:
    QStringList wordsOnDisk() const;
    void remember(const QString& word);

    QString fileName_;
    QStringList words_;
    QSet<QString> exact_;
    QSet<QString> lowerCase_;
};

}  // namespace scrivora
