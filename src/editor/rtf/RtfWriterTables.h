#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

namespace scrivora::rtf {

class RtfOutput;

// The font and colour tables of the RTF being written, filled in order of first use so that the same
// document always numbers them the same. Font 0 is the document's default font.
class RtfWriterTables {
public:
    explicit RtfWriterTables(const QString& defaultFamily);

    int font(const QString& family);
    // The Symbol font that rich-edit bullets are drawn in.
    int symbolFont();
    // 0 stands for the automatic colour.
    int color(const QColor& color);
    void write(RtfOutput& out) const;

private:
    QStringList fonts_;
    int symbolFont_ = -1;
    QList<QRgb> colors_;
};

}  // namespace scrivora::rtf
