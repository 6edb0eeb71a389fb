/*
 * Builds and parses record-link addresses and finds or assigns the uid attribute they point to.
 * uidOf(QUrl) accepts only the scheme, the path prefix and then lower-case letters and digits, the
 * alphabet newUid draws from, so a generated uid parses back.
 */
#include "document/RecordLink.h"

#include <QRandomGenerator>

#include <cstring>

namespace scrivora {

namespace {

constexpr QLatin1StringView Scheme("scrivora");
constexpr QLatin1StringView RecordPath("record/");
constexpr int UidLength = 10;

// Letters and digits only: a uid stands in an RTF field, an address and a file name without escapes.
bool isUidText(QStringView text) {
    if (text.isEmpty()) return false;
    for (const QChar ch : text)
        if (!(ch >= u'a' && ch <= u'z') && !(ch >= u'0' && ch <= u'9')) return false;
    return true;
}

}  // namespace

QString RecordLink::url(const QString& uid) {
    return Scheme + u':' + RecordPath + uid;
}

QString RecordLink::uidOf(const QUrl& url) {
    if (url.scheme() != Scheme) return {};
    const QString path = url.path();
    if (!path.startsWith(RecordPath)) return {};
    // A path "record/ab12cd34ef" gives "ab12cd34ef"; "record/" alone gives empty text, which
    // isUidText rejects.
    const QString uid = path.sliced(RecordPath.size());
    return isUidText(uid) ? uid : QString();
}

QString RecordLink::uidOf(pugi::xml_node element) {
    return QString::fromUtf8(element.attribute(UidAttribute).value());
}

pugi::xml_node RecordLink::findElement(pugi::xml_node root, const QString& uid) {
    if (uid.isEmpty() || !root) return {};
    const QByteArray wanted = uid.toUtf8();
    // find_node searches descendants only, so the root itself is compared first.
    if (std::strcmp(root.attribute(UidAttribute).value(), wanted.constData()) == 0) return root;
    return root.find_node([&wanted](pugi::xml_node node) {
        return node.type() == pugi::node_element &&
               std::strcmp(node.attribute(UidAttribute).value(), wanted.constData()) == 0;
    });
}

QString RecordLink::newUid(pugi::xml_node root) {
    static constexpr char Alphabet[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString uid;
    do {
        uid.clear();
        for (int i = 0; i < UidLength; ++i)
            uid += QLatin1Char(Alphabet[QRandomGenerator::global()->bounded(int(sizeof Alphabet) - 1)]);
    } while (findElement(root, uid));
    return uid;
}

}  // namespace scrivora
