#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTextDocument>

#include <functional>
#include <optional>

namespace scrivora {

// A record's text on its way in: Markdown, HTML or text laid into a QTextDocument, its pictures made
// part of it, and written as the record RTF the editor writes. It never loads a resource by itself:
// a file could name any path of the machine (a device that never ends), so pictures come only
// through embedPictures().
class ImportTextDocument : public QTextDocument {
public:
    // The bytes of the picture a document names, or nothing when there is none.
    using PictureSource = std::function<std::optional<QByteArray>(const QString& name)>;

    ImportTextDocument();

    // Makes every picture the text names part of the record, from `source`; pictures it cannot give
    // or decode are taken out of the text, and their names returned.
    QStringList embedPictures(const PictureSource& source);
    // Inserts the picture `data` at the cursor as a part of the record; false when it is no picture.
    static bool insertPicture(QTextCursor& cursor, const QByteArray& data);
    // The record's text as the document stores it: RTF, one character per byte.
    QString storedText();

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    // Headings of Markdown and HTML are sized relative to the text around them, which RTF cannot say:
    // they get sizes of their own.
    void fixRelativeSizes();
    static std::optional<QString> addPicture(QTextDocument& document, const QByteArray& data, QSizeF* shown);
};

}  // namespace scrivora
