/*
 * Reads a language file into a flat list of entries. The bytes are parsed into an XmlDocument, and
 * each child of the root is read by position into a key, a selector and an optional plain text.
 * The first child that cannot be read stops the reading with a message, and the entries before it
 * are kept. Look-ups scan that list in order, so of two entries with one key the earlier one wins.
 */
#include "language/LanguageFile.h"

#include "document/DocumentError.h"
#include "document/XmlDocument.h"

#include <algorithm>

namespace scrivora {

namespace {

// A single text or CDATA node, or nothing at all; anything else is no plain text.
std::optional<QString> plainText(const pugi::xml_node& entry) {
    const pugi::xml_node first = entry.first_child();
    // An empty element counts as plain text, with an empty string. lookUp then returns an empty
    // string, and textOf does not throw.
    if (!first) return QString();
    const bool textNode = first.type() == pugi::node_pcdata || first.type() == pugi::node_cdata;
    if (!textNode || first.next_sibling()) return std::nullopt;
    return QString::fromUtf8(first.value());
}

std::optional<LanguageEntry> readEntry(const pugi::xml_node& node) {
    // A child that is not an element is not an entry, so the reading stops at it.
    if (node.type() != pugi::node_element) return std::nullopt;
    const pugi::xml_attribute key = node.first_attribute();
    // Fewer than two attributes rejects the node. A third or later attribute is ignored.
    if (!key || !key.next_attribute()) return std::nullopt;
    return LanguageEntry{QString::fromUtf8(key.value()), QString::fromUtf8(key.next_attribute().value()),
                         plainText(node)};
}

}  // namespace

LanguageFileError::LanguageFileError(const QString& text)
    : std::runtime_error(text.toStdString()), text_(text) {}

LanguageFile LanguageFile::parse(QByteArrayView bytes) {
    LanguageFile file;
    XmlDocument document;
    try {
        document.parse(bytes.toByteArray());
    } catch (const DocumentError& error) {
        // A parse failure leaves the entries empty and uses the error's reason as the message.
        file.error_ = error.reason();
        return file;
    }
    // Counting starts at 1 and includes the bad child, so a bad third child gives "entry 3".
    int position = 0;
    for (pugi::xml_node node = document.documentElement().first_child(); node; node = node.next_sibling()) {
        ++position;
        std::optional<LanguageEntry> entry = readEntry(node);
        if (!entry) {
            file.error_ =
                QStringLiteral("entry %1 of the language file is not an element with two attributes")
                    .arg(position);
            break;
        }
        file.entries_.append(std::move(*entry));
    }
    return file;
}

// This is a linear scan. With an empty prop, the first entry whose key is id matches whatever its
// selector is.
QString LanguageFile::lookUp(const QString& id, const QString& prop) const {
    for (const LanguageEntry& entry : entries_)
        if (entry.key == id && (prop.isEmpty() || entry.selector == prop))
            return entry.text.value_or(QString());
    return QString();
}

bool LanguageFile::contains(const QString& id) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&id](const LanguageEntry& entry) { return entry.key == id; });
}

QString LanguageFile::textOf(const LanguageEntry& entry) {
    if (!entry.text)
        throw LanguageFileError(QStringLiteral("the text of entry \"%1\" is not plain text").arg(entry.key));
    return *entry.text;
}

}  // namespace scrivora
