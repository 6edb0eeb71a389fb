#pragma once

#include <QByteArrayView>
#include <QString>

#include "rtf/RtfCharsets.h"
#include "rtf/RtfDestination.h"
#include "rtf/RtfDoubleBytes.h"
#include "rtf/RtfGroupStack.h"
#include "rtf/RtfKeyword.h"
#include "rtf/RtfTokenizer.h"

namespace scrivora {
class CodePage;
}

namespace scrivora::rtf {

class RtfHandler;

// Turns RTF into RtfHandler calls: keeps the group stack, finds destinations, decodes \'xx through the
// code page of the current font and \uN with its fallback characters, reads the font table, and drops
// hidden text. Work is linear in the input, whatever it holds.
class RtfParser {
public:
    RtfParser(QByteArrayView input, RtfHandler& handler);

    // Reads to the end of the outermost group, or of the input when that group is not closed.
    void run();

    const RtfFontTable& fonts() const { return charsets_.fonts(); }

private:
    bool step(const RtfToken& token);
    void otherToken(const RtfToken& token);
    void startGroup();
    void endGroup();
    void enterDestination(RtfDestination named);
    bool chooseDestination(QByteArrayView word);
    void controlWord(const RtfToken& token);
    bool characterWord(RtfKeyword keyword, int parameter, bool hasParameter);
    void fontTableWord(RtfKeyword keyword, int parameter);
    void controlSymbol(int symbol);
    void text(QByteArrayView bytes);
    void hexBytes(const RtfToken& token);
    void appendByte(unsigned char byte);
    void appendChar(char16_t ch);
    void appendChars(const QString& text);
    void flush();
    const CodePage* codePage();

    RtfTokenizer tokenizer_;
    RtfHandler& handler_;
    RtfCharsets charsets_;
    RtfGroupStack groups_;
    RtfDoubleBytes doubleBytes_;
    QString pending_;
};

}  // namespace scrivora::rtf
