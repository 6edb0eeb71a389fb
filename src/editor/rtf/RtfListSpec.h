#pragma once

#include <QString>
#include <QTextListFormat>

namespace scrivora::rtf {

// A paragraph's list as RTF can say it: kind, start, the text around the number and the nesting level.
struct RtfListSpec {
    QTextListFormat::Style style = QTextListFormat::ListStyleUndefined;
    int start = 1;
    QString prefix;
    QString suffix;
    int level = 1;

    // Qt 6.4 lists count from 1; the start number a list was read with is kept in this property of
    // its format, so that writing it back keeps it.
    static constexpr int kStartProperty = QTextFormat::UserProperty + 0x5254;

    bool isList() const { return style != QTextListFormat::ListStyleUndefined; }
    bool isBullet() const {
        return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
               style == QTextListFormat::ListSquare;
    }
    // Bullets are alike whatever their start and text, as RTF writes them alike.
    RtfListSpec normalized() const;
    QTextListFormat listFormat() const;
    static RtfListSpec of(const QTextListFormat& format);

    bool operator==(const RtfListSpec&) const = default;
};

}  // namespace scrivora::rtf
