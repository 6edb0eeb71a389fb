#pragma once

#include <QByteArrayView>
#include <QList>
#include <QString>

#include <optional>
#include <stdexcept>

namespace scrivora {

// One child of a language file's root, read by position: the first attribute is the key, the second the
// selector, the content the text. Names of elements and attributes are never read.
struct LanguageEntry {
    QString key;
    QString selector;
    // Nothing when the content is not plain text (child elements, for instance): an error of the file,
    // but only once somebody needs the text.
    std::optional<QString> text;
};

// A failure of a language file, in words fit for the error box.
class LanguageFileError : public std::runtime_error {
public:
    explicit LanguageFileError(const QString& text);
    QString text() const { return text_; }

private:
    QString text_;
};

// A language file as read: its entries in document order, as far as they were readable, and what made
// the rest unreadable. Entries before a bad one are kept, since the loader applies them before it fails.
class LanguageFile {
public:
    // An empty, inactive file: nothing is looked up in it.
    LanguageFile() = default;

    // Parses the bytes of a language file; any encoding that XML allows and the file declares. A file that
    // is not well-formed XML yields no entries and an error.
    static LanguageFile parse(QByteArrayView bytes);

    const QList<LanguageEntry>& entries() const { return entries_; }
    // Why the entries stop early, if they do.
    const std::optional<QString>& error() const { return error_; }

    // The text of the first entry whose key is `id` and, unless `prop` is empty, whose selector is
    // `prop`; both compared exactly. Empty when nothing matches or the match has no plain text.
    QString lookUp(const QString& id, const QString& prop = QString()) const;
    // Whether any entry has the key `id`, compared exactly.
    bool contains(const QString& id) const;

    // The text of `entry`; throws LanguageFileError when the entry's content is not plain text.
    static QString textOf(const LanguageEntry& entry);

private:
    QList<LanguageEntry> entries_;
    std::optional<QString> error_;
};

}  // namespace scrivora
