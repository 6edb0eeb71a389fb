#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include "editor/rtf/RtfListTable.h"

namespace scrivora::rtf {

class RtfOutput;

// The font, colour and list tables of the RTF being written, filled in order of first use so that the same
// document always numbers them the same. Font 0 is the document's default font.
class RtfWriterTables {
public:
    explicit RtfWriterTables(const QString& defaultFamily);

    int font(const QString& family);
    // The Symbol font that rich-edit bullets are drawn in.
    int symbolFont();
    // 0 stands for the automatic colour.
    int color(const QColor& color);
    // The \ls number of a new list.
    int list(const RtfListSpec& listFormat) { return lists_.add(listFormat); }
    void write(RtfOutput& out) const;

private:
    int fontByName(const QString& name);
    void writeColors(RtfOutput& out) const;

    QStringList fonts_;
    QString lastFamily_;
    int lastFont_ = 0;
    int symbolFont_ = -1;
    QList<QRgb> colors_;
    RtfListTable lists_;
};

}  // namespace scrivora::rtf
