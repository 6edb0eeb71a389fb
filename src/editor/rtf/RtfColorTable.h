#pragma once

#include <QColor>
#include <QList>
#include <QStringView>

#include "rtf/RtfKeyword.h"

namespace scrivora::rtf {

// \colortbl as read: an entry without components is the automatic colour (an invalid QColor).
class RtfColorTable {
public:
    void component(RtfKeyword keyword, int value);
    void text(QStringView text);
    // Invalid for the automatic colour and for indexes the table lacks.
    QColor color(int index) const { return colors_.value(index); }

private:
    int red_ = 0;
    int green_ = 0;
    int blue_ = 0;
    bool given_ = false;
    QList<QColor> colors_;
};

}  // namespace scrivora::rtf
