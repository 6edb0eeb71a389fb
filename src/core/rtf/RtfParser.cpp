#include "rtf/RtfParser.h"

#include "codepage/CodePage.h"
#include "rtf/RtfHandler.h"

#include <algorithm>

namespace scrivora::rtf {

namespace {

// Plain ASCII text, which needs no decoding, goes to the text in one piece.
qsizetype printableRun(QByteArrayView bytes) {
    const auto end = std::find_if(bytes.begin(), bytes.end(), [](char c) { return c < 0x20 || c > 0x7E; });
    return end - bytes.begin();
}

}  // namespace

RtfParser::RtfParser(QByteArrayView input, RtfHandler& handler) : tokenizer_(input), handler_(handler) {}

void RtfParser::run() {
    for (RtfToken token = tokenizer_.next(); token.kind != RtfToken::Kind::End; token = tokenizer_.next()) {
        if (!step(token)) return;
    }
    flush();
    flattened_ = 0;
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
            text(skipFallback(token.bytes));
            break;
        case Kind::HexBytes:
            hexBytes(token);
            break;
        default:
            if (!groups_.empty() && !skipsFallback()) otherToken(token);
            break;
    }
    return !finished_;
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
            awaitingDestination_ = false;
            if (groups_.back().destination == RtfDestination::Picture)
                handler_.pictureData(token.bytes, true);
            break;
        default:
            break;
    }
}

void RtfParser::startGroup() {
    fallbackLeft_ = 0;
    flush();
    if (static_cast<int>(groups_.size()) >= kMaxDepth) {
        ++flattened_;
        awaitingDestination_ = false;
        return;
    }
    groups_.push_back(groups_.empty() ? RtfGroupState{} : groups_.back());
    awaitingDestination_ = true;
    ignorable_ = false;
    handler_.groupStarted();
}

void RtfParser::endGroup() {
    fallbackLeft_ = 0;
    awaitingDestination_ = false;
    flush();
    if (flattened_ > 0) {
        --flattened_;
        return;
    }
    if (groups_.empty()) return;
    const RtfDestination closed = groups_.back().destination;
    if (closed == RtfDestination::FontTable) charsets_.fonts().finish();
    groups_.pop_back();
    finished_ = groups_.empty();
    handler_.groupEnded(closed);
}

// A \uN is followed by as many fallback characters as \ucN says; each text byte, \'xx, control word
// or symbol counts as one, and a group boundary ends them.
bool RtfParser::skipsFallback() {
    if (fallbackLeft_ == 0) return false;
    --fallbackLeft_;
    return true;
}

QByteArrayView RtfParser::skipFallback(QByteArrayView text) {
    const qsizetype skipped = std::min<qsizetype>(fallbackLeft_, text.size());
    fallbackLeft_ -= static_cast<int>(skipped);
    return text.sliced(skipped);
}

void RtfParser::enterDestination(RtfDestination named) {
    const RtfDestination parent =
        groups_.size() > 1 ? groups_[groups_.size() - 2].destination : RtfDestination::Body;
    const RtfDestination destination = destinationIn(named, parent);
    groups_.back().destination = destination;
    handler_.destinationStarted(destination);
    // Nothing in a skipped group matters but where it ends.
    if (destination == RtfDestination::Skipped && tokenizer_.skipGroup()) endGroup();
}

// The first control word of a group may name its destination; after {\* an unknown one is skipped.
bool RtfParser::chooseDestination(QByteArrayView word) {
    awaitingDestination_ = false;
    bool known = false;
    const RtfDestination destination = destinationOf(word, known);
    if (known || ignorable_) {
        enterDestination(known ? destination : RtfDestination::Skipped);
        return true;
    }
    return false;
}

void RtfParser::controlWord(const RtfToken& token) {
    if (awaitingDestination_ && chooseDestination(token.bytes)) return;
    const RtfKeyword keyword = keywordOf(token.bytes);
    if (keyword == RtfKeyword::Unknown) return;
    const int parameter = token.hasParameter ? token.parameter : 0;
    if (characterWord(keyword, parameter, token.hasParameter)) return;
    flush();
    RtfGroupState& group = groups_.back();
    if (group.destination == RtfDestination::FontTable) return fontTableWord(keyword, parameter);
    if (group.apply(keyword, parameter, token.hasParameter, charsets_)) return;
    handler_.control(group.destination, keyword, parameter, token.hasParameter);
}

// Words that stand for a character join the text around them.
bool RtfParser::characterWord(RtfKeyword keyword, int parameter, bool hasParameter) {
    if (keyword == RtfKeyword::Unicode) {
        if (hasParameter) appendChar(static_cast<char16_t>(parameter < 0 ? parameter + 65536 : parameter));
        fallbackLeft_ = groups_.back().unicodeSkip;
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
    if (symbol == '*') {
        ignorable_ = awaitingDestination_;
        return;
    }
    awaitingDestination_ = false;
    if (const char16_t ch = characterOfSymbol(symbol)) appendChar(ch);
}

void RtfParser::text(QByteArrayView bytes) {
    if (groups_.empty() || bytes.isEmpty()) return;
    if (awaitingDestination_ && ignorable_) return enterDestination(RtfDestination::Skipped);
    awaitingDestination_ = false;
    const RtfDestination destination = groups_.back().destination;
    if (destination == RtfDestination::Picture) return handler_.pictureData(bytes, false);
    while (!bytes.isEmpty()) {
        const qsizetype printable = printableRun(bytes);
        if (printable > 0) {
            if (!groups_.back().hidden || !isVisible(destination))
                pending_.append(QLatin1StringView(bytes.first(printable)));
            bytes = bytes.sliced(printable);
        } else {
            appendByte(static_cast<unsigned char>(bytes.front()));
            bytes = bytes.sliced(1);
        }
    }
}

// Most non-ASCII text comes this way, so a row of escapes is decoded straight into the pending text.
void RtfParser::hexBytes(const RtfToken& token) {
    if (groups_.empty()) return;
    awaitingDestination_ = false;
    const int skipped = std::min(fallbackLeft_, token.parameter);
    fallbackLeft_ -= skipped;
    const RtfGroupState& group = groups_.back();
    const bool visible = isVisible(group.destination);
    if (visible && group.hidden) return;
    const CodePage* page = codePage();
    const qsizetype start = pending_.size();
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
    awaitingDestination_ = false;
    appendChar(byte < 0x80 ? char16_t(byte) : codePage()->toUnicode(byte));
}

// Control characters have no place in shown text; elsewhere (list level templates) they carry meaning.
void RtfParser::appendChar(char16_t ch) {
    const RtfGroupState& group = groups_.back();
    if (isVisible(group.destination) && (group.hidden || (ch < 0x20 && ch != u'\t'))) return;
    pending_ += QChar(ch);
}

void RtfParser::flush() {
    if (pending_.isEmpty() || groups_.empty()) return;
    const RtfDestination destination = groups_.back().destination;
    if (destination == RtfDestination::FontTable)
        charsets_.fonts().addName(pending_);
    else if (destination == RtfDestination::FontAltName)
        charsets_.fonts().addAltName(pending_);
    else if (destination != RtfDestination::Invisible && destination != RtfDestination::Skipped)
        handler_.text(destination, pending_);
    pending_.clear();
}

const CodePage* RtfParser::codePage() {
    const RtfGroupState& group = groups_.back();
    if (group.destination == RtfDestination::FontTable || group.destination == RtfDestination::FontAltName)
        return charsets_.ofPendingFont();
    return charsets_.ofFont(group.font);
}

}  // namespace scrivora::rtf
