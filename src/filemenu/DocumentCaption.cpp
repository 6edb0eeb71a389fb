/*
 * Builds window captions, e.g. base "Notes" and file "/a/b.xml" give Notes - "/a/b.xml", followed
 * by the encrypted mark when encrypted.
 */
#include "filemenu/DocumentCaption.h"

#include "localization/Messages.h"

namespace scrivora {

QString documentCaption(const QString& baseCaption, const QString& fileName, bool encrypted) {
    QString caption = baseCaption + QStringLiteral(" - \"") + fileName + QLatin1Char('"');
    if (encrypted) caption += Messages::text(QStringLiteral("string0055"));
    return caption;
}

QString newDocumentCaption(const QString& baseCaption) {
    return baseCaption + Messages::text(QStringLiteral("string0036"));
}

}  // namespace scrivora
