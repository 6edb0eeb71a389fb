#include "editor/rtf/RtfWriterTables.h"

#include "editor/rtf/RtfOutput.h"

namespace scrivora::rtf {

namespace {

constexpr int kCyrillicCharset = 204;
constexpr int kSymbolCharset = 2;

// A family as the font table can hold it and a reader gives it back: no ';', which ends the name,
// nothing that is not written as a character, no spaces around it.
QString tableName(const QString& family) {
    QString name;
    for (const QChar ch : family) {
        const char16_t code = ch.unicode();
        if (code >= u' ' && code != u';' && code != u'\x2028' && code != u'\x2029' && code != u'\xFFFC')
            name += ch;
    }
    return name.trimmed();
}

}  // namespace

RtfWriterTables::RtfWriterTables(const QString& defaultFamily) : fonts_{tableName(defaultFamily)} {}

// Nearly every run of a record names the font of the run before it.
int RtfWriterTables::font(const QString& family) {
    if (family == lastFamily_) return lastFont_;
    lastFamily_ = family;
    lastFont_ = fontByName(tableName(family));
    return lastFont_;
}

// Text in a font named Symbol has an entry of its own, apart from the one bullets are drawn in, and
// keeps it wherever the symbol font stands in the table.
int RtfWriterTables::fontByName(const QString& name) {
    for (qsizetype index = 0; index < fonts_.size(); ++index) {
        if (index != symbolFont_ && fonts_[index] == name) return static_cast<int>(index);
    }
    fonts_.append(name);
    return static_cast<int>(fonts_.size() - 1);
}

int RtfWriterTables::symbolFont() {
    if (symbolFont_ < 0) {
        fonts_.append(QStringLiteral("Symbol"));
        symbolFont_ = static_cast<int>(fonts_.size() - 1);
    }
    return symbolFont_;
}

int RtfWriterTables::color(const QColor& color) {
    const QRgb rgb = color.rgb();
    qsizetype index = colors_.indexOf(rgb);
    if (index < 0) {
        colors_.append(rgb);
        index = colors_.size() - 1;
    }
    return static_cast<int>(index + 1);
}

void RtfWriterTables::write(RtfOutput& out) const {
    out.openGroup();
    out.word("fonttbl");
    for (qsizetype i = 0; i < fonts_.size(); ++i) {
        out.openGroup();
        out.word("f", static_cast<int>(i));
        out.word("fnil");
        out.word("fcharset", i == symbolFont_ ? kSymbolCharset : kCyrillicCharset);
        out.text(fonts_[i] + u';');
        out.closeGroup();
    }
    out.closeGroup();
    writeColors(out);
    lists_.write(out);
}

void RtfWriterTables::writeColors(RtfOutput& out) const {
    if (colors_.isEmpty()) return;
    out.lineEnd();
    out.raw("{\\colortbl ;");
    for (const QRgb rgb : colors_) {
        out.word("red", qRed(rgb));
        out.word("green", qGreen(rgb));
        out.word("blue", qBlue(rgb));
        out.text(u";");
    }
    out.closeGroup();
}

}  // namespace scrivora::rtf
