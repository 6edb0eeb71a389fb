/*
 * Keeps each picture read from RTF in one store per document, keyed by a name derived from its
 * kind words and bytes. add() files the picture and registers its image as a document resource
 * under the same name, so a writer can map an image format's name back to the original bytes.
 */
#include "editor/rtf/RtfPictureStore.h"

#include <QCryptographicHash>
#include <QImage>
#include <QTextDocument>
#include <QUrl>

namespace scrivora::rtf {

RtfPictureStore::RtfPictureStore(QTextDocument& document) : QObject(&document) {}

RtfPictureStore& RtfPictureStore::of(QTextDocument& document) {
    if (auto* store = document.findChild<RtfPictureStore*>(QString(), Qt::FindDirectChildrenOnly))
        return *store;
    return *new RtfPictureStore(document);
}

const RtfPictureStore* RtfPictureStore::find(const QTextDocument& document) {
    return document.findChild<const RtfPictureStore*>(QString(), Qt::FindDirectChildrenOnly);
}

QString RtfPictureStore::nameOf(const RtfPicture& picture) {
    // Hashing the kind words together with the data gives equal bytes of different kinds different
    // names, and a repeated picture replaces its own entry.
    QCryptographicHash hash(QCryptographicHash::Sha1);
    hash.addData(picture.kindWords());
    hash.addData(picture.data);
    return QStringLiteral("rtf-picture-") + QString::fromLatin1(hash.result().toHex());
}

QString RtfPictureStore::add(QTextDocument& document, const RtfPicture& picture, const QImage& image) {
    const QString name = nameOf(picture);
    of(document).insert(name, picture);
    document.addResource(QTextDocument::ImageResource, QUrl(name), image);
    return name;
}

const RtfPicture* RtfPictureStore::picture(const QString& name) const {
    const auto found = pictures_.constFind(name);
    return found == pictures_.constEnd() ? nullptr : &*found;
}

}  // namespace scrivora::rtf
