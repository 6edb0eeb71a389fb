/*
 * Writes a record's pictures out as PNG files beside its exported file and points the document at
 * them. pictureRuns() first collects every image fragment with its position. saveBeside() then
 * writes each distinct resource once, named after the record's file, and gives each run its new
 * relative address. Changing a run's format does not change the text's length, so the positions
 * collected first stay valid.
 */
#include "exchange/ExportedPictures.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QImage>
#include <QList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QUrl>

namespace scrivora::exchange {

namespace {

struct PictureRun {
    int start;
    int end;
    QTextImageFormat format;
};

QList<PictureRun> pictureRuns(const QTextDocument& document) {
    QList<PictureRun> runs;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (fragment.charFormat().isImageFormat())
                runs.append({fragment.position(), fragment.position() + fragment.length(),
                             fragment.charFormat().toImageFormat()});
        }
    return runs;
}

// Empty when the resource is not a QImage or is a null one; saveBeside() takes that as a picture
// it cannot write.
QByteArray pngOf(const QVariant& resource) {
    const QImage image = resource.value<QImage>();
    if (image.isNull()) return {};
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

}  // namespace

void ExportedPictures::saveBeside(QTextDocument& document, ExportPaths& paths, size_t index,
                                  const ExportStaging& staging) {
    const QList<PictureRun> runs = pictureRuns(document);
    if (runs.isEmpty()) return;
    const QString folder = paths.folderOf(index);
    // A file "Notes/Plan.html" gives the stem "Plan" for the picture names.
    const QString stem = QFileInfo(paths.file(index)).completeBaseName();
    QHash<QString, QString> addresses;  // by the picture's resource name
    for (const PictureRun& run : runs) {
        // Runs that share a resource name share one file; the address stays empty until that file
        // is written.
        QString& address = addresses[run.format.name()];
        if (address.isEmpty()) {
            const QByteArray png = pngOf(document.resource(QTextDocument::ImageResource, QUrl(run.format.name())));
            // A picture that yields no PNG keeps its old format, and its still-empty address makes
            // later runs with the same name try again.
            if (png.isEmpty()) continue;
            const QString name = paths.nameBeside(index, stem, QStringLiteral("png"));
            const QString file = folder.isEmpty() ? name : folder + u'/' + name;
            staging.writeFile(QDir(staging.root()).filePath(file), png);
            address = ExportPaths::relativeHref(folder, file);
        }
        QTextImageFormat format = run.format;
        format.setName(address);
        QTextCursor cursor(&document);
        cursor.setPosition(run.start);
        cursor.setPosition(run.end, QTextCursor::KeepAnchor);
        cursor.setCharFormat(format);
    }
}

}  // namespace scrivora::exchange
