/*
 * Tells a link's kind by its scheme, and reads an href's raw text into the QUrl that is both
 * checked and followed.
 */
#include "document/LinkScheme.h"

#include "document/RecordLink.h"

namespace scrivora {

LinkScheme::Kind LinkScheme::of(const QUrl& url) {
    const QString scheme = url.scheme();  // QUrl keeps schemes in lower case
    if (scheme.isEmpty()) return Kind::Path;
    if (scheme == u"http" || scheme == u"https") return Kind::Web;
    if (scheme == u"mailto") return Kind::Mail;
    if (scheme == u"file") return Kind::LocalFile;
    // Only a scheme that none of the fixed names matched gets here; the record scheme without a
    // valid uid stays Other.
    if (RecordLink::isRecordLink(url)) return Kind::Record;
    return Kind::Other;
}

QUrl LinkScheme::fromHref(const QString& href) {
    QString text = href;
    text.removeIf([](QChar ch) { return ch == u'\t' || ch == u'\n' || ch == u'\r'; });
    // Code points up to 0x20, blanks and C0 controls, are cut from both ends once tabs and line
    // ends are gone.
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start].unicode() <= 0x20) ++start;
    while (end > start && text[end - 1].unicode() <= 0x20) --end;
    return QUrl(text.sliced(start, end - start), QUrl::TolerantMode);
}

}  // namespace scrivora
