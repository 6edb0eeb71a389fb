#pragma once

#include <QByteArrayView>
#include <QString>

#include "rtf/RtfCharsets.h"
#include "rtf/RtfDoubleBytes.h"
#include "rtf/RtfGroupStack.h"
#include "rtf/RtfListLabels.h"
#include "rtf/RtfTextBuffer.h"
#include "rtf/RtfTokenizer.h"

namespace scrivora::rtf {

// The text a reader of an RTF record sees, straight from the token stream: paragraphs end in '\n',
// table cells are separated by tabs and rows end in '\n'; a list paragraph starts with its number or
// bullet; hidden text, field instructions and pictures are left out. Like the editor, a final
// paragraph mark adds no empty line. Groups, destinations, fonts and \uN fallbacks are read as RtfParser
// reads them, through the same RtfGroupStack and RtfCharsets, but the text is written here as it is decoded:
// search and export run over every record, and the parser's calls and text gathered for them cost more than
// the reading.
class RtfTextExtractor {
public:
    static QString extract(QByteArrayView rtf);

private:
    explicit RtfTextExtractor(QByteArrayView rtf);
    void run();
    void otherToken(const RtfToken& token);
    void startGroup();
    void endGroup();
    void text(QByteArrayView bytes);
    void escapes(const RtfToken& token);
    void controlWord(const RtfToken& token);
    bool chooseDestination(QByteArrayView word);
    void enterDestination(RtfDestination named);
    void unicode(const RtfToken& token);
    void fontWord(RtfKeyword keyword, const RtfToken& token);
    void layoutWord(RtfKeyword keyword);
    void controlSymbol(int symbol);
    void appendChar(char16_t ch);
    void appendDoubleBytes(const QString& text);
    void listWord(RtfKeyword keyword, int parameter);
    void showLabel();

    RtfTokenizer tokenizer_;
    RtfTextBuffer text_;
    RtfCharsets charsets_;
    RtfGroupStack groups_;
    RtfDoubleBytes doubleBytes_;
    RtfListLabels labels_;
};

}  // namespace scrivora::rtf
