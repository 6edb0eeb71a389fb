/*
 * Prints every node in tree order as one block. Each block has a "# path" heading, a tags line if
 * the node has tags, and a date line if it has a date attribute. Then come a blank line and the
 * node's readable text, and a blank line closes the block. Every printed value passes through
 * VisibleText escaping.
 */
#include "cli/DocumentText.h"

#include "cli/NodePath.h"
#include "cli/ReadableRecord.h"
#include "document/NodeList.h"
#include "merge/NodeFields.h"
#include "text/VisibleText.h"

namespace scrivora::cli {

namespace {

void write(std::FILE* out, const QString& text) {
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), out);
}

QString tagLine(pugi::xml_node element) {
    QStringList tags;
    for (const std::string_view tag : NodeFields::of(element).tags())
        tags << VisibleText::ofLine(QString::fromUtf8(tag.data(), static_cast<qsizetype>(tag.size())));
    return tags.isEmpty() ? QString() : QStringLiteral("tags: %1\n").arg(tags.join(QStringLiteral(", ")));
}

QString block(pugi::xml_node element, const QStringList& passwords) {
    QString text = QStringLiteral("# %1\n").arg(nodePath(element)) + tagLine(element);
    if (const pugi::xml_attribute date = element.attribute("date"))
        text += QStringLiteral("date: %1\n").arg(VisibleText::ofLine(QString::fromUtf8(date.value())));
    QString body = VisibleText::ofText(readableRecordText(element, passwords));
    while (body.endsWith(u'\n')) body.chop(1);
    if (!body.isEmpty()) text += u'\n' + body + u'\n';
    return text + u'\n';
}

}  // namespace

void DocumentText::print(std::FILE* out) const {
    for (const DocumentNode& node : buildNodeList(document_.documentElement()))
        write(out, block(node.element, passwords_));
}

}  // namespace scrivora::cli
