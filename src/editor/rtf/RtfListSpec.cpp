#include "editor/rtf/RtfListSpec.h"

#include "editor/rtf/RtfUnits.h"

#include <algorithm>

namespace scrivora::rtf {

namespace {

constexpr int kMaxLevel = 9;
// A list table's level text gives its length in one byte: the number and both texts must fit in 255.
constexpr qsizetype kMaxAffix = 127;

// Control characters would read back from a list table as the numbers of levels, and line and
// paragraph breaks and object marks are not written as characters: a list's texts keep none of them.
QString affix(const QString& text) {
    QString kept;
    for (const QChar ch : text) {
        const char16_t code = ch.unicode();
        if (code >= u' ' && code != u'\x2028' && code != u'\x2029' && code != u'\xFFFC') kept += ch;
    }
    kept.truncate(kMaxAffix);
    if (!kept.isEmpty() && kept.back().isHighSurrogate()) kept.chop(1);
    return kept;
}

}  // namespace

RtfListSpec RtfListSpec::normalized() const {
    RtfListSpec listFormat = *this;
    listFormat.level = std::clamp(level, 1, kMaxLevel);
    listFormat.start = std::max(0, start);
    listFormat.prefix = affix(prefix);
    listFormat.suffix = affix(suffix);
    if (listFormat.isBullet()) {
        listFormat.style = QTextListFormat::ListDisc;
        listFormat.start = 1;
        listFormat.prefix.clear();
        listFormat.suffix.clear();
    }
    return listFormat;
}

QTextListFormat RtfListSpec::listFormat() const {
    QTextListFormat format;
    format.setStyle(style);
    format.setIndent(level);
    if (!isBullet()) {
        format.setProperty(kStartProperty, start);
        format.setNumberPrefix(prefix);
        format.setNumberSuffix(suffix);
    }
    return format;
}

void RtfListSpec::setOwnIndents(QTextBlockFormat& format, int left, int first, qreal listIndent) {
    format.setProperty(kLeftIndentProperty, left);
    format.setProperty(kFirstIndentProperty, first);
    format.setLeftMargin(std::max(0.0, pixelsOf(left)) - listIndent);
}

// A list format without a suffix shows "1." in the editor, so that is what is written.
RtfListSpec RtfListSpec::of(const QTextListFormat& format) {
    RtfListSpec listFormat;
    listFormat.style = format.style();
    listFormat.start = format.hasProperty(kStartProperty) ? format.intProperty(kStartProperty) : 1;
    listFormat.prefix = format.numberPrefix();
    listFormat.suffix =
        format.hasProperty(QTextFormat::ListNumberSuffix) ? format.numberSuffix() : QStringLiteral(".");
    listFormat.level = std::max(1, format.indent());
    return listFormat.normalized();
}

}  // namespace scrivora::rtf
