/*
 * Fills in whatever a character format leaves unset from the editor's document default font and
 * from its palette.
 */
#include "editor/CharacterFormatReading.h"

#include <QTextDocument>
#include <QTextEdit>

namespace scrivora {

QString CharacterFormatReading::fontName(const QTextCharFormat& format) const {
    // Only the first family counts; with none, the document's default family is used.
    const QString family = format.fontFamilies().toStringList().value(0);
    return family.isEmpty() ? editor_.document()->defaultFont().family() : family;
}

int CharacterFormatReading::fontSize(const QTextCharFormat& format) const {
    // hasProperty tells an unset size from a stored one; a stored 10.5 points rounds to 11.
    const qreal size = format.hasProperty(QTextFormat::FontPointSize)
                           ? format.fontPointSize()
                           : editor_.document()->defaultFont().pointSizeF();
    return qRound(size);
}

QColor CharacterFormatReading::textColor(const QTextCharFormat& format) const {
    // NoBrush means the text has no colour of its own, so the palette's text colour is shown.
    return format.foreground().style() != Qt::NoBrush ? format.foreground().color()
                                                      : editor_.palette().color(QPalette::Text);
}

}  // namespace scrivora
