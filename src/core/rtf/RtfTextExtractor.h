#pragma once

#include <QByteArrayView>
#include <QString>

#include "rtf/RtfHandler.h"

namespace scrivora::rtf {

// The text a reader of an RTF record sees, straight from the token stream: paragraphs end in '\n',
// table cells are separated by tabs and rows end in '\n'; hidden text, list numbers, field
// instructions and pictures are left out. Like the editor, a final paragraph mark adds no empty line.
class RtfTextExtractor : public RtfHandler {
public:
    static QString extract(QByteArrayView rtf);

    void control(RtfDestination destination, RtfKeyword keyword, int parameter, bool hasParameter) override;
    void text(RtfDestination destination, QStringView text) override;

private:
    void breakLine();
    void writeSeparators();

    QString text_;
    bool lineBreakPending_ = false;
    bool cellSeparatorPending_ = false;
};

}  // namespace scrivora::rtf
