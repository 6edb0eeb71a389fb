#include "rtf/RtfParser.h"

#include "codepage/CodePage.h"
#include "rtf/RtfHandler.h"

#include <algorithm>

namespace scrivora::rtf {

namespace {

// Plain ASCII text, which needs no decoding, goes to the text in one piece.
qsizetype printableRun(QByteArrayView bytes) {
    // When char is signed, bytes of 0x80 and above compare below 0x20, so they end the run as
    // well.
    const auto end = std::find_if(bytes.begin(), bytes.end(), [](char c) { return c < 0x20 || c > 0x7E; });
    return end - bytes.begin();
}

}  // namespace

RtfParser::RtfParser(QByteArrayView input, RtfHandler& handler) : tokenizer_(input), handler_(handler) {}

void RtfParser::run() {
    for (RtfToken token = tokenizer_.next(); token.kind != RtfToken::Kind::End; token = tokenizer_.next()) {
        if (!step(token)) return;
    }
    // Text still pending when the input ends goes to the innermost open group's destination. Each
    // group left open is then closed, so the handler still gets its groupEnded call.
    flush();
    groups_.forgetFlattened();
    while (!groups_.empty()) endGroup();
}

// False once the outermost group has closed: whatever follows it is not part of the text.
bool RtfParser::step(const RtfToken& token) {
    using Kind = RtfToken::Kind;
    switch (token.kind) {
        case Kind::GroupStart:
            startGroup();
            break;
        case Kind::GroupEnd:
            endGroup();
            break;
        case Kind::Text:
            text(token.bytes.sliced(groups_.skipFallback(token.bytes.size())));
            break;
        case Kind::HexBytes:
            hexBytes(token);
            break;
        default:
            // Control words, control symbols and binary data outside every group, or while a
            // fallback is being skipped, are not acted on.
            if (!groups_.empty() && !groups_.skipsFallback()) otherToken(token);
            break;
    }
    return !groups_.finished();
}

void RtfParser::otherToken(const RtfToken& token) {
    switch (token.kind) {
        case RtfToken::Kind::ControlWord:
            controlWord(token);
            break;
        case RtfToken::Kind::ControlSymbol:
            controlSymbol(token.parameter);
            break;
        case RtfToken::Kind::Binary:
            groups_.contentSeen();
            // Raw binary reaches the handler only inside a picture. The flag is true here and
            // false for picture text passed on by text().
            if (groups_.top().destination == RtfDestination::Picture) handler_.pictureData(token.bytes, true);
            break;
        default:
            break;
    }
}

void RtfParser::startGroup() {
    doubleBytes_.interrupt();
    // Pending text belongs to the enclosing group, so it goes out before the new group changes the
    // destination.
    flush();
    if (groups_.open()) handler_.groupStarted();
}

void RtfParser::endGroup() {
    doubleBytes_.interrupt();
    flush();
    const std::optional<RtfDestination> closed = groups_.close();
    if (!closed) return;
    // The font table is completed before the handler hears that the group ended. When close()
    // yields nothing, the handler is not told at all.
    if (*closed == RtfDestination::FontTable) charsets_.fonts().finish();
    handler_.groupEnded(*closed);
}

void RtfParser::enterDestination(RtfDestination named) {
    const RtfDestination destination = groups_.enter(named);
    handler_.destinationStarted(destination);
    // Nothing in a skipped group matters but where it ends; a list paragraph's number is drawn by the
    // list it is in.
    const bool skipped = destination == RtfDestination::Skipped || destination == RtfDestination::ListLabel;
    // skipGroup() reads over the group's contents. If it found the closing brace, the group is
    // closed here; if the input ran out, run() closes it.
    if (skipped && tokenizer_.skipGroup()) endGroup();
}

// The first control word of a group may name its destination; spaces before it belong to the parent's.
bool RtfParser::chooseDestination(QByteArrayView word) {
    const std::optional<RtfDestination> named = groups_.destinationNamedBy(word);
    if (!named) return false;
    flush();
    enterDestination(*named);
    return true;
}

void RtfParser::controlWord(const RtfToken& token) {
    doubleBytes_.interrupt();
    if (groups_.awaitsDestination() && chooseDestination(token.bytes)) return;
    const RtfKeyword keyword = keywordOf(token.bytes);
    // Unknown words are dropped without flushing, so text around them stays one pending string.
    if (keyword == RtfKeyword::Unknown) return;
    // A missing parameter becomes 0, but hasParameter still travels with it so receivers can tell
    // a bare word from one given 0.
    const int parameter = token.hasParameter ? token.parameter : 0;
    if (characterWord(keyword, parameter, token.hasParameter)) return;
    flush();
    RtfGroupState& group = groups_.top();
    // In the font table, only the font number, charset and code page words are read, and the rest
    // are dropped. Elsewhere, group state words are applied, and whatever apply() does not take
    // goes to the handler.
    if (group.destination == RtfDestination::FontTable) return fontTableWord(keyword, parameter);
    if (group.apply(keyword, parameter, token.hasParameter, charsets_)) return;
    handler_.control(group.destination, keyword, parameter, token.hasParameter);
}

// Words that stand for a character join the text around them.
bool RtfParser::characterWord(RtfKeyword keyword, int parameter, bool hasParameter) {
    if (keyword == RtfKeyword::Unicode) {
        // Negative values wrap into 16 bits: -4064 becomes 61472. Without a parameter no character
        // is added, but the fallback is still skipped.
        if (hasParameter) appendChar(static_cast<char16_t>(parameter < 0 ? parameter + 65536 : parameter));
        groups_.startFallback();
        return true;
    }
    const char16_t ch = characterOf(keyword);
    if (ch != 0) appendChar(ch);
    return ch != 0;
}

void RtfParser::fontTableWord(RtfKeyword keyword, int parameter) {
    RtfFontTable& fonts = charsets_.fonts();
    switch (keyword) {
        case RtfKeyword::Font:
            fonts.begin(parameter);
            break;
        case RtfKeyword::FontCharset:
            fonts.setCharset(parameter);
            break;
        case RtfKeyword::FontCodePage:
            fonts.setCodePage(parameter);
            break;
        default:
            break;
    }
}

void RtfParser::controlSymbol(int symbol) {
    doubleBytes_.interrupt();
    // \* marks the group ignorable and does not count as content.
    if (symbol == '*') return groups_.markIgnorable();
    groups_.contentSeen();
    if (const char16_t ch = characterOfSymbol(symbol)) appendChar(ch);
}

void RtfParser::text(QByteArrayView bytes) {
    if (groups_.empty() || bytes.isEmpty()) return;
    // Text in an ignorable group whose destination was not recognised sends the group to Skipped,
    // which also skips the rest of it.
    if (groups_.skipsIgnorableText()) return enterDestination(RtfDestination::Skipped);
    groups_.textSeen(bytes);
    const RtfDestination destination = groups_.top().destination;
    if (destination == RtfDestination::Picture) return handler_.pictureData(bytes, false);
    // Multi-byte pages decode the whole run at once, then pass each character through appendChar's
    // filter.
    if (const CodePage* page = codePage(); page->isMultiByte())
        return appendChars(doubleBytes_.decode(*page, bytes));
    while (!bytes.isEmpty()) {
        const qsizetype printable = printableRun(bytes);
        if (printable > 0) {
            // Hidden text is dropped only in visible destinations; elsewhere it is kept.
            if (!groups_.top().hidden || !isVisible(destination))
                pending_.append(QLatin1StringView(bytes.first(printable)));
            bytes = bytes.sliced(printable);
        } else {
            // Any byte outside printable ASCII is decoded on its own through the code page, and
            // appendChar drops control characters in visible destinations.
            appendByte(static_cast<unsigned char>(bytes.front()));
            bytes = bytes.sliced(1);
        }
    }
}

// Most non-ASCII text comes this way, so a row of escapes is decoded straight into the pending text.
void RtfParser::hexBytes(const RtfToken& token) {
    if (groups_.empty()) return;
    groups_.contentSeen();
    const int skipped = groups_.skipFallback(token.parameter);
    const RtfGroupState& group = groups_.top();
    const bool visible = isVisible(group.destination);
    // Hidden visible text returns only after skipFallback has consumed the owed fallback escapes.
    if (visible && group.hidden) return;
    const CodePage* page = codePage();
    if (page->isMultiByte()) return appendChars(doubleBytes_.decodeEscapes(*page, token, skipped));
    const qsizetype start = pending_.size();
    // Room is made for every unskipped escape, and truncate() then cuts off what the filter
    // dropped. With 4 escapes, 1 skipped and 1 control byte in a visible destination, 3 slots are
    // made and 2 are kept.
    pending_.resize(start + token.parameter - skipped);
    QChar* out = pending_.data() + start;
    for (int i = skipped; i < token.parameter; ++i) {
        const int byte = token.hexByte(i);
        const char16_t ch = byte < 0x80 ? char16_t(byte) : page->toUnicode(static_cast<unsigned char>(byte));
        if (!visible || ch >= 0x20 || ch == u'\t') *out++ = QChar(ch);
    }
    pending_.truncate(out - pending_.constData());
}

void RtfParser::appendByte(unsigned char byte) {
    groups_.contentSeen();
    appendChar(byte < 0x80 ? char16_t(byte) : codePage()->toUnicode(byte));
}

// Control characters have no place in shown text; elsewhere (list level templates) they carry meaning.
void RtfParser::appendChar(char16_t ch) {
    const RtfGroupState& group = groups_.top();
    if (isVisible(group.destination) && (group.hidden || (ch < 0x20 && ch != u'\t'))) return;
    pending_ += QChar(ch);
}

void RtfParser::appendChars(const QString& text) {
    for (const QChar ch : text) appendChar(ch.unicode());
}

void RtfParser::flush() {
    // With no open group, pending text is left where it is.
    if (pending_.isEmpty() || groups_.empty()) return;
    const RtfDestination destination = groups_.top().destination;
    if (destination == RtfDestination::FontTable)
        charsets_.fonts().addName(pending_);
    else if (destination == RtfDestination::FontAltName)
        charsets_.fonts().addAltName(pending_);
    else if (destination != RtfDestination::Invisible && destination != RtfDestination::Skipped)
        handler_.text(destination, pending_);
    pending_.clear();
}

const CodePage* RtfParser::codePage() {
    const RtfGroupState& group = groups_.top();
    // Inside the font table, text is decoded in the code page of the font being declared, not the
    // group's current font.
    if (group.destination == RtfDestination::FontTable || group.destination == RtfDestination::FontAltName)
        return charsets_.ofPendingFont();
    return charsets_.ofFont(group.font);
}

}  // namespace scrivora::rtf
