#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>

#include <functional>

#include <pugixml.hpp>

namespace scrivora {

// The open document's DOM (the main window's XMLData). Inactive until something is parsed into it.
class XmlDocument {
public:
    bool isActive() const { return active_; }
    // Counts clears and parses: a handle kept from an earlier generation points into a freed DOM, even
    // when a new one happens to sit at the same addresses.
    quint64 generation() const { return generation_; }
    // Clears the DOM and deactivates it; every element handle into it becomes invalid.
    void clear();

    // Parses XML bytes, honouring the encoding that the XML declaration names (UTF-8, UTF-16 with its
    // byte-order mark, ISO-8859-1, the Windows code pages). Whitespace-only text is dropped. A declaration
    // that names another encoding is rewritten to say UTF-8, since the document is written as UTF-8.
    // Throws DocumentError(NotXml); the document stays inactive then.
    // The DOM is built in place inside `xmlBytes`, which the document keeps: no copy of a large text.
    void parse(QByteArray xmlBytes);

    // Exactly one `helpcontents` and at least one `section`, counted over the whole document.
    // Throws DocumentError(BadStructure).
    void checkStructure() const;

    // The document as UTF-8 text, without indentation (the serialisation that is saved and compared).
    QByteArray xmlText() const;
    // The same text a piece at a time, for a consumer that need not hold all of it.
    void writeXml(const std::function<void(QByteArrayView)>& sink) const;
    // About the size of xmlText(), for sizing a buffer once.
    qsizetype expectedTextSize() const { return buffer_.size() + buffer_.size() / 8; }

    // Creates or sets `update_date` on the first `helpcontents` element.
    void stampUpdateDate(const QDateTime& when);

    pugi::xml_node documentElement() const { return dom_.document_element(); }
    pugi::xml_document& dom() { return dom_; }
    const pugi::xml_document& dom() const { return dom_; }

private:
    void save(pugi::xml_writer& writer) const;

    QByteArray buffer_;  // the parsed text; the DOM's strings point into it
    pugi::xml_document dom_;
    quint64 generation_ = 0;
    bool active_ = false;
};

}  // namespace scrivora
