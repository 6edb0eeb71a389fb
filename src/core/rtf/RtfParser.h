#pragma once

#include <QByteArrayView>
#include <QString>

#include <vector>

#include "rtf/RtfCharsets.h"
#include "rtf/RtfDestination.h"
#include "rtf/RtfGroupState.h"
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
    // Groups nested deeper than this are read as part of their parent.
    static constexpr int kMaxDepth = 256;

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
    bool skipsFallback();
    QByteArrayView skipFallback(QByteArrayView text);
    void flush();
    const CodePage* codePage();

    RtfTokenizer tokenizer_;
    RtfHandler& handler_;
    RtfCharsets charsets_;
    std::vector<RtfGroupState> groups_;
    QString pending_;
    int flattened_ = 0;     // open groups beyond kMaxDepth
    int fallbackLeft_ = 0;  // characters still to drop after \uN
    bool awaitingDestination_ = false;
    bool ignorable_ = false;
    bool finished_ = false;
};

}  // namespace scrivora::rtf
