/*
 * Reads an import source whole, or parses it as XML, and turns every failure into an ImportFailure
 * that names the file.
 */
#include "exchange/SourceFile.h"

#include "exchange/ImportFailure.h"

#include <QFile>

namespace scrivora {

QByteArray readSourceFile(const QString& file) {
    QFile in(file);
    // A failed open throws Unreadable with Qt's reason. The result of readAll() is returned as it
    // is.
    if (!in.open(QIODevice::ReadOnly))
        throw ImportFailure{{ImportProblem::Kind::Unreadable, file, in.errorString()}};
    return in.readAll();
}

void parseSourceXml(const QString& file, pugi::xml_document& dom, unsigned options) {
    const QByteArray bytes = readSourceFile(file);
    // The whole buffer is parsed with the caller's pugixml options, and on failure the parser's
    // description and byte offset go into the message, such as "… at byte 120".
    const pugi::xml_parse_result parsed = dom.load_buffer(bytes.constData(), size_t(bytes.size()), options);
    if (!parsed)
        throw ImportFailure{{ImportProblem::Kind::Damaged, file,
                             QStringLiteral("%1 at byte %2")
                                 .arg(QString::fromUtf8(parsed.description()))
                                 .arg(qint64(parsed.offset))}};
}

}  // namespace scrivora
