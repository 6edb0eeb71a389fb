#include "document/XmlDocument.h"

#include "codepage/CodePage.h"
#include "crypto/ScopedWipe.h"
#include "document/DocumentError.h"
#include "document/DocumentFile.h"
#include "platform/LargeBuffer.h"

#include <QRegularExpression>

#include <cstring>
#include <optional>
#include <string>

namespace scrivora {

namespace {

constexpr unsigned kParseOptions =
    pugi::parse_default | pugi::parse_declaration | pugi::parse_comments | pugi::parse_pi;

struct ByteWriter : pugi::xml_writer {
    QByteArray& out;
    explicit ByteWriter(QByteArray& target) : out(target) {}
    void write(const void* data, size_t size) override {
        out.append(static_cast<const char*>(data), static_cast<qsizetype>(size));
    }
};

struct SinkWriter : pugi::xml_writer {
    const std::function<void(QByteArrayView)>& sink;
    explicit SinkWriter(const std::function<void(QByteArrayView)>& target) : sink(target) {}
    void write(const void* data, size_t size) override {
        sink(QByteArrayView(static_cast<const char*>(data), static_cast<qsizetype>(size)));
    }
};

bool hasUnicodeSignature(QByteArrayView data) {
    return data.startsWith("\xEF\xBB\xBF") || data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF") ||
           (data.size() >= 2 && (data[0] == 0 || data[1] == 0));
}

// The encoding named by an 8-bit XML declaration, or nothing when there is none. Only "<?xml" and a
// blank start one: the parser takes "<?xml-stylesheet" and its like for processing instructions, and
// an encoding named there would be left in the saved file over UTF-8 content.
std::optional<QByteArray> declaredEncoding(QByteArrayView data) {
    static const QRegularExpression pattern(
        QStringLiteral(R"(^\s*<\?xml(?=\s)[^>]*?\sencoding\s*=\s*["']([A-Za-z0-9._:-]+)["'])"));
    const auto match = pattern.match(QString::fromLatin1(data.first(std::min<qsizetype>(data.size(), 512))));
    if (!match.hasMatch()) return std::nullopt;
    return match.captured(1).toLatin1().toLower();
}

bool isUtf8Name(const QByteArray& name) {
    return name == "utf-8" || name == "utf8";
}

bool isLatin1Name(const QByteArray& name) {
    return name == "iso-8859-1" || name == "latin1" || name == "iso_8859-1" || name == "l1";
}

struct PreparedInput {
    QByteArray converted;  // set only when the input had to be converted to UTF-8
    pugi::xml_encoding encoding;
};

// pugixml knows the Unicode forms and Latin-1 only; the Windows code pages are converted here.
PreparedInput prepareInput(QByteArrayView data) {
    if (hasUnicodeSignature(data)) return {{}, pugi::encoding_auto};
    const std::optional<QByteArray> name = declaredEncoding(data);
    if (!name || isUtf8Name(*name)) return {{}, pugi::encoding_utf8};
    if (isLatin1Name(*name)) return {{}, pugi::encoding_latin1};
    if (const CodePage* page = CodePage::byName(name->toStdString()))
        return {page->decode(data).toUtf8(), pugi::encoding_utf8};
    throw DocumentError(DocumentError::Kind::NotXml,
                        QStringLiteral("unsupported XML encoding \"%1\"").arg(QString::fromLatin1(*name)));
}

// The document is written as UTF-8, so a declaration that names any other encoding would make the
// saved file unreadable; it is corrected to say what is written.
void declareUtf8(pugi::xml_document& dom) {
    const pugi::xml_node first = dom.first_child();
    if (first.type() != pugi::node_declaration) return;
    pugi::xml_attribute encoding = first.attribute("encoding");
    if (encoding && !isUtf8Name(QByteArray(encoding.value()).toLower())) encoding.set_value("UTF-8");
}

}  // namespace

// The text may be a deciphered document's: it is overwritten before its memory goes back to the heap.
void XmlDocument::clear() {
    dom_.reset();
    ScopedWipe::release(buffer_);
    active_ = false;
    ++generation_;
}

void XmlDocument::parse(QByteArray xmlBytes) {
    clear();
    PreparedInput input = prepareInput(xmlBytes);
    if (input.converted.isNull()) {
        buffer_ = std::move(xmlBytes);
    } else {
        buffer_ = std::move(input.converted);
        ScopedWipe::release(xmlBytes);
    }
    const pugi::xml_parse_result result = dom_.load_buffer_inplace(
        buffer_.data(), static_cast<size_t>(buffer_.size()), kParseOptions, input.encoding);
    if (!result || !dom_.document_element()) {
        // The parser's own wording means little to a reader; where the damage lies helps.
        const QString reason = result ? QStringLiteral("no XML element in it")
                                      : QStringLiteral("damaged XML near byte %1").arg(result.offset);
        clear();
        throw DocumentError(DocumentError::Kind::NotXml, reason);
    }
    declareUtf8(dom_);
    active_ = true;
}

void XmlDocument::checkStructure() const {
    int rootCount = 0;
    int sectionCount = 0;
    for (pugi::xml_node node = dom_.first_child(); node;) {
        if (node.type() == pugi::node_element) {
            if (std::strcmp(node.name(), "helpcontents") == 0)
                ++rootCount;
            else if (std::strcmp(node.name(), "section") == 0)
                ++sectionCount;
        }
        // Iterative pre-order walk: deep documents must not exhaust the stack.
        if (node.first_child()) {
            node = node.first_child();
            continue;
        }
        while (node && !node.next_sibling()) node = node.parent();
        if (node) node = node.next_sibling();
    }
    if (rootCount != 1)
        throw DocumentError(
            DocumentError::Kind::BadStructure,
            QStringLiteral("expected exactly one helpcontents element, found %1").arg(rootCount));
    if (sectionCount == 0)
        throw DocumentError(DocumentError::Kind::BadStructure,
                            QStringLiteral("the document has no section element"));
}

QByteArray XmlDocument::xmlText() const {
    if (!active_) return {};
    // About the size of the text it was read from: one buffer, faulted in once, instead of a doubling
    // series of ever larger copies.
    QByteArray out = largeBuffer(expectedTextSize());
    out.truncate(0);
    ByteWriter writer(out);
    save(writer);
    return out;
}

void XmlDocument::writeXml(const std::function<void(QByteArrayView)>& sink) const {
    if (!active_) return;
    SinkWriter writer(sink);
    save(writer);
}

void XmlDocument::save(pugi::xml_writer& writer) const {
    dom_.save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
}

void XmlDocument::stampUpdateDate(const QDateTime& when) {
    pugi::xml_node root = dom_.find_node([](pugi::xml_node node) {
        return node.type() == pugi::node_element && std::strcmp(node.name(), "helpcontents") == 0;
    });
    if (!root) return;
    pugi::xml_attribute stamp = root.attribute("update_date");
    if (!stamp) stamp = root.append_attribute("update_date");
    stamp.set_value(dateText(when).toUtf8().constData());
}

}  // namespace scrivora
