#include "rtf/RtfTextExtractor.h"

#include "codepage/CodePage.h"
#include "rtf/RtfParser.h"
#include "rtf/RtfWordTable.h"

#include <algorithm>

namespace scrivora::rtf {

namespace {

// What a keyword does to plain text; most do nothing to it.
enum class Role { None, Unicode, Font, Layout, Character };

constexpr Role roleOf(RtfKeyword keyword) {
    switch (keyword) {
        case RtfKeyword::Unicode:
            return Role::Unicode;
        case RtfKeyword::Font:
        case RtfKeyword::FontCharset:
        case RtfKeyword::FontCodePage:
        case RtfKeyword::AnsiCodePage:
        case RtfKeyword::DefaultFont:
        case RtfKeyword::Plain:
        case RtfKeyword::Hidden:
        case RtfKeyword::UnicodeSkip:
            return Role::Font;
        case RtfKeyword::Par:
        case RtfKeyword::Sect:
        case RtfKeyword::Page:
        case RtfKeyword::Cell:
        case RtfKeyword::Row:
        case RtfKeyword::NestedCell:
        case RtfKeyword::NestedRow:
            return Role::Layout;
        default:
            return characterOf(keyword) != 0 ? Role::Character : Role::None;
    }
}

// Only the words that bear on plain text: the formatting words that make up most of a record miss
// this small table at once.
constexpr RtfWordTable<RtfKeyword, 7> kTextWords(kKeywordSpellings, [](RtfKeyword keyword) {
    return roleOf(keyword) != Role::None;
});

// Font names matter here only for the ';' that ends an entry of the font table.
QString escapedText(const RtfToken& token, int first, const CodePage& page) {
    QString text;
    for (int i = first; i < token.parameter; ++i)
        text += QChar(page.toUnicode(static_cast<unsigned char>(token.hexByte(i))));
    return text;
}

}  // namespace

QString RtfTextExtractor::extract(QByteArrayView rtf) {
    RtfTextExtractor extractor(rtf);
    extractor.run();
    return extractor.text_.take();
}

// Most records hold at least two bytes of RTF for each character of text.
RtfTextExtractor::RtfTextExtractor(QByteArrayView rtf) : tokenizer_(rtf), text_(rtf.size() / 2) {}

// Reads to the end of the outermost group. The token is handled right where it is read, so the
// compiler can join the tokenizer's choice of kind with this one.
void RtfTextExtractor::run() {
    using Kind = RtfToken::Kind;
    while (!finished_) {
        const RtfToken token = tokenizer_.next();
        switch (token.kind) {
            case Kind::End:
                return;
            case Kind::GroupStart:
                startGroup();
                break;
            case Kind::GroupEnd:
                endGroup();
                break;
            case Kind::Text:
                text(token.bytes);
                break;
            case Kind::HexBytes:
                escapes(token);
                break;
            default:
                if (!groups_.empty() && !skipsFallback()) otherToken(token);
                break;
        }
    }
}

void RtfTextExtractor::otherToken(const RtfToken& token) {
    if (token.kind == RtfToken::Kind::ControlWord)
        controlWord(token);
    else if (token.kind == RtfToken::Kind::ControlSymbol)
        controlSymbol(token.parameter);
    else
        awaitingDestination_ = false;
}

void RtfTextExtractor::startGroup() {
    fallbackLeft_ = 0;
    if (static_cast<int>(groups_.size()) >= RtfParser::kMaxDepth) {
        ++flattened_;
        awaitingDestination_ = false;
        return;
    }
    groups_.push_back(groups_.empty() ? RtfGroupState{} : groups_.back());
    awaitingDestination_ = true;
    ignorable_ = false;
}

void RtfTextExtractor::endGroup() {
    fallbackLeft_ = 0;
    awaitingDestination_ = false;
    if (flattened_ > 0) {
        --flattened_;
        return;
    }
    if (groups_.empty()) return;
    if (groups_.back().destination == RtfDestination::FontTable) charsets_.fonts().finish();
    groups_.pop_back();
    finished_ = groups_.empty();
}

// A \uN is followed by as many fallback characters as \ucN says; each text byte, \'xx, control word
// or symbol counts as one, and a group boundary ends them.
bool RtfTextExtractor::skipsFallback() {
    if (fallbackLeft_ == 0) return false;
    --fallbackLeft_;
    return true;
}

void RtfTextExtractor::text(QByteArrayView bytes) {
    const qsizetype skipped = std::min<qsizetype>(fallbackLeft_, bytes.size());
    fallbackLeft_ -= static_cast<int>(skipped);
    bytes = bytes.sliced(skipped);
    if (groups_.empty() || bytes.isEmpty()) return;
    if (awaitingDestination_ && ignorable_) return enterDestination(RtfDestination::Skipped);
    awaitingDestination_ = false;
    const RtfGroupState& group = groups_.back();
    if (isVisible(group.destination)) {
        if (!group.hidden) text_.appendBytes(bytes, *charsets_.ofFont(group.font));
    } else if (group.destination == RtfDestination::FontTable) {
        charsets_.fonts().addName(charsets_.ofPendingFont()->decode(bytes));
    }
}

void RtfTextExtractor::escapes(const RtfToken& token) {
    if (groups_.empty()) return;
    awaitingDestination_ = false;
    const int skipped = std::min(fallbackLeft_, token.parameter);
    fallbackLeft_ -= skipped;
    const RtfGroupState& group = groups_.back();
    if (isVisible(group.destination)) {
        if (!group.hidden) text_.appendEscapes(token, skipped, *charsets_.ofFont(group.font));
    } else if (group.destination == RtfDestination::FontTable) {
        charsets_.fonts().addName(escapedText(token, skipped, *charsets_.ofPendingFont()));
    }
}

void RtfTextExtractor::controlWord(const RtfToken& token) {
    if (awaitingDestination_ && chooseDestination(token.bytes)) return;
    const RtfKeyword* keyword = kTextWords.find(token.bytes);
    if (!keyword) return;
    switch (roleOf(*keyword)) {
        case Role::Unicode:
            return unicode(token);
        case Role::Font:
            return fontWord(*keyword, token);
        case Role::Layout:
            if (isVisible(groups_.back().destination)) layoutWord(*keyword);
            return;
        case Role::Character:
            return appendChar(characterOf(*keyword));
        case Role::None:
            return;
    }
}

// The first control word of a group may name its destination; after {\* an unknown one is skipped.
bool RtfTextExtractor::chooseDestination(QByteArrayView word) {
    awaitingDestination_ = false;
    bool known = false;
    const RtfDestination destination = destinationOf(word, known);
    if (!known && !ignorable_) return false;
    enterDestination(known ? destination : RtfDestination::Skipped);
    return true;
}

// Pictures are not text, so they are passed over like any other group of no interest.
void RtfTextExtractor::enterDestination(RtfDestination named) {
    const RtfDestination parent =
        groups_.size() > 1 ? groups_[groups_.size() - 2].destination : RtfDestination::Body;
    RtfDestination destination = destinationIn(named, parent);
    if (destination == RtfDestination::Picture) destination = RtfDestination::Skipped;
    groups_.back().destination = destination;
    if (destination == RtfDestination::Skipped && tokenizer_.skipGroup()) endGroup();
}

// The character joins the text around it; the fallback that follows is for readers without Unicode.
void RtfTextExtractor::unicode(const RtfToken& token) {
    const int code = token.parameter;
    if (token.hasParameter) appendChar(static_cast<char16_t>(code < 0 ? code + 65536 : code));
    fallbackLeft_ = groups_.back().unicodeSkip;
}

// In the font table, words name the fonts' charsets; elsewhere they choose a font or set group state.
void RtfTextExtractor::fontWord(RtfKeyword keyword, const RtfToken& token) {
    const int parameter = token.hasParameter ? token.parameter : 0;
    RtfGroupState& group = groups_.back();
    if (group.destination != RtfDestination::FontTable) {
        group.apply(keyword, parameter, token.hasParameter, charsets_);
        return;
    }
    RtfFontTable& fonts = charsets_.fonts();
    if (keyword == RtfKeyword::Font) fonts.begin(parameter);
    if (keyword == RtfKeyword::FontCharset) fonts.setCharset(parameter);
    if (keyword == RtfKeyword::FontCodePage) fonts.setCodePage(parameter);
}

// Tables nested in a cell are flattened into it, as the editor shows them.
void RtfTextExtractor::layoutWord(RtfKeyword keyword) {
    switch (keyword) {
        case RtfKeyword::Par:
        case RtfKeyword::Sect:
        case RtfKeyword::Page:
            text_.breakLine();
            break;
        case RtfKeyword::Cell:
            text_.endCell();
            break;
        case RtfKeyword::Row:
            text_.endRow();
            break;
        case RtfKeyword::NestedCell:
            text_.append(u'\t');
            break;
        case RtfKeyword::NestedRow:
            text_.append(u' ');
            break;
        default:
            break;
    }
}

void RtfTextExtractor::controlSymbol(int symbol) {
    if (symbol == '*') {
        ignorable_ = awaitingDestination_;
        return;
    }
    awaitingDestination_ = false;
    if (const char16_t ch = characterOfSymbol(symbol)) appendChar(ch);
}

// Control characters have no place in shown text; in font names only a ';' matters.
void RtfTextExtractor::appendChar(char16_t ch) {
    const RtfGroupState& group = groups_.back();
    if (isVisible(group.destination)) {
        if (!group.hidden) text_.append(ch);
    } else if (group.destination == RtfDestination::FontTable) {
        charsets_.fonts().addName(QStringView(&ch, 1));
    }
}

}  // namespace scrivora::rtf
