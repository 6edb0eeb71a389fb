#pragma once

#include <QHash>
#include <QObject>
#include <QString>

#include "editor/rtf/RtfPicture.h"

class QImage;
class QTextDocument;

namespace scrivora::rtf {

// The pictures read from a record's RTF, by the resource name their image has in the document. It
// lives as a child of the document, so it goes when the document goes; writing the record looks up
// each image here to write the picture's original bytes.
class RtfPictureStore : public QObject {
    Q_OBJECT

public:
    // The document's store, made on first use.
    static RtfPictureStore& of(QTextDocument& document);
    // nullptr when the document has none.
    static const RtfPictureStore* find(const QTextDocument& document);

    // A stable name: the same picture always gets the same one.
    static QString nameOf(const RtfPicture& picture);

    // Keeps `picture` and gives the document `image` under the picture's name, which it returns: the
    // name an image format in the document then refers to.
    static QString add(QTextDocument& document, const RtfPicture& picture, const QImage& image);

    void insert(const QString& name, const RtfPicture& picture) { pictures_.insert(name, picture); }
    const RtfPicture* picture(const QString& name) const;
    void clear() { pictures_.clear(); }

private:
    explicit RtfPictureStore(QTextDocument& document);

    QHash<QString, RtfPicture> pictures_;
};

}  // namespace scrivora::rtf
