#include "rtf/RtfTextExtractor.h"

#include "codepage/CodePage.h"
#include "rtf/RtfWordTable.h"

#include <algorithm>

namespace scrivora::rtf {

namespace {

// What a keyword does to plain text; most do nothing to it.
enum class Role { None, Unicode, Font, Layout, List, Character };

constexpr Role roleOf(RtfKeyword keyword) {
    switch (keyword) {
        case RtfKeyword::Unicode:
            return Role::Unicode;
        case RtfKeyword::Font:
        case RtfKeyword::FontCharset:
        case RtfKeyword::FontCodePage:
        case RtfKeyword::AnsiCodePage:
        case RtfKeyword::MacCharset:
        case RtfKeyword::PcCharset:
        case RtfKeyword::PcaCharset:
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
        case RtfKeyword::Pard:
        case RtfKeyword::ListOverride:
        case RtfKeyword::ListLevelIndex:
        case RtfKeyword::List:
        case RtfKeyword::ListLevel:
        case RtfKeyword::LevelNumberFormat:
        case RtfKeyword::ListId:
        case RtfKeyword::NumberingBullet:
        case RtfKeyword::NumberingBody:
            return Role::List;
        default:
            return characterOf(keyword) != 0 ? Role::Character : Role::None;
    }
}

// Only the words that bear on plain text: the formatting words that make up most of a record miss
// this small table at once.
constexpr RtfWordTable<RtfKeyword, 7> kTextWords(kKeywordSpellings, [](RtfKeyword keyword) {
    return roleOf(keyword) != Role::None;
});

// Font names matter here only for the ';' that ends an entry of the font table; list labels for
// whether they hold a number.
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
    while (!groups_.finished()) {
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
                if (!groups_.empty() && !groups_.skipsFallback()) otherToken(token);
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
        groups_.contentSeen();
}

void RtfTextExtractor::startGroup() {
    doubleBytes_.interrupt();
    groups_.open();
}

void RtfTextExtractor::endGroup() {
    doubleBytes_.interrupt();
    if (groups_.close() == RtfDestination::FontTable) charsets_.fonts().finish();
}

void RtfTextExtractor::text(QByteArrayView bytes) {
    bytes = bytes.sliced(groups_.skipFallback(bytes.size()));
    if (groups_.empty() || bytes.isEmpty()) return;
    if (groups_.skipsIgnorableText()) return enterDestination(RtfDestination::Skipped);
    groups_.textSeen(bytes);
    const RtfGroupState& group = groups_.top();
    if (isVisible(group.destination)) {
        if (group.hidden) return;
        if (labels_.hasLabel()) showLabel();
        const CodePage& page = *charsets_.ofFont(group.font);
        if (page.isMultiByte())
            appendDoubleBytes(doubleBytes_.decode(page, bytes));
        else
            text_.appendBytes(bytes, page);
    } else if (group.destination == RtfDestination::ListLabel) {
        const CodePage& page = *charsets_.ofFont(group.font);
        labels_.addLabelText(page.isMultiByte() ? doubleBytes_.decode(page, bytes) : page.decode(bytes));
    } else if (group.destination == RtfDestination::FontTable) {
        charsets_.fonts().addName(charsets_.ofPendingFont()->decode(bytes));
    }
}

void RtfTextExtractor::escapes(const RtfToken& token) {
    if (groups_.empty()) return;
    groups_.contentSeen();
    const int skipped = groups_.skipFallback(token.parameter);
    const RtfGroupState& group = groups_.top();
    if (isVisible(group.destination)) {
        if (group.hidden) return;
        if (labels_.hasLabel()) showLabel();
        const CodePage& page = *charsets_.ofFont(group.font);
        if (page.isMultiByte())
            appendDoubleBytes(doubleBytes_.decodeEscapes(page, token, skipped));
        else
            text_.appendEscapes(token, skipped, page);
    } else if (group.destination == RtfDestination::ListLabel) {
        const CodePage& page = *charsets_.ofFont(group.font);
        labels_.addLabelText(page.isMultiByte() ? doubleBytes_.decodeEscapes(page, token, skipped)
                                                : escapedText(token, skipped, page));
    } else if (group.destination == RtfDestination::FontTable) {
        charsets_.fonts().addName(escapedText(token, skipped, *charsets_.ofPendingFont()));
    }
}

void RtfTextExtractor::controlWord(const RtfToken& token) {
    doubleBytes_.interrupt();
    if (groups_.awaitsDestination() && chooseDestination(token.bytes)) return;
    const RtfKeyword* keyword = kTextWords.find(token.bytes);
    if (!keyword) return;
    switch (roleOf(*keyword)) {
        case Role::Unicode:
            return unicode(token);
        case Role::Font:
            return fontWord(*keyword, token);
        case Role::Layout:
            if (isVisible(groups_.top().destination)) layoutWord(*keyword);
            return;
        case Role::List:
            return listWord(*keyword, token.hasParameter ? token.parameter : 0);
        case Role::Character:
            return appendChar(characterOf(*keyword));
        case Role::None:
            return;
    }
}

// The first control word of a group may name its destination.
bool RtfTextExtractor::chooseDestination(QByteArrayView word) {
    const std::optional<RtfDestination> named = groups_.destinationNamedBy(word);
    if (named) enterDestination(*named);
    return named.has_value();
}

// Pictures are not text, so they are passed over like any other group of no interest.
void RtfTextExtractor::enterDestination(RtfDestination named) {
    RtfDestination destination = groups_.enter(named);
    if (destination == RtfDestination::ListLabel) labels_.startLabel();
    if (destination == RtfDestination::Numbering) labels_.numberingStarted();
    if (destination == RtfDestination::Picture)
        groups_.top().destination = destination = RtfDestination::Skipped;
    if (destination == RtfDestination::Skipped && tokenizer_.skipGroup()) endGroup();
}

// The character joins the text around it; the fallback that follows is for readers without Unicode.
void RtfTextExtractor::unicode(const RtfToken& token) {
    const int code = token.parameter;
    if (token.hasParameter) appendChar(static_cast<char16_t>(code < 0 ? code + 65536 : code));
    groups_.startFallback();
}

// In the font table, words name the fonts' charsets; elsewhere they choose a font or set group state.
void RtfTextExtractor::fontWord(RtfKeyword keyword, const RtfToken& token) {
    const int parameter = token.hasParameter ? token.parameter : 0;
    RtfGroupState& group = groups_.top();
    if (group.destination != RtfDestination::FontTable) {
        group.apply(keyword, parameter, token.hasParameter, charsets_);
        return;
    }
    RtfFontTable& fonts = charsets_.fonts();
    if (keyword == RtfKeyword::Font) fonts.begin(parameter);
    if (keyword == RtfKeyword::FontCharset) fonts.setCharset(parameter);
    if (keyword == RtfKeyword::FontCodePage) fonts.setCodePage(parameter);
}

void RtfTextExtractor::listWord(RtfKeyword keyword, int parameter) {
    const RtfDestination destination = groups_.top().destination;
    if (destination == RtfDestination::ListTable || destination == RtfDestination::ListOverrideTable)
        labels_.tableWord(destination, keyword, parameter);
    else if (destination == RtfDestination::Numbering)
        labels_.numberingWord(keyword);
    else if (isVisible(destination))
        labels_.paragraphWord(keyword, parameter);
}

// A list paragraph's number shows even when the paragraph holds nothing else.
void RtfTextExtractor::showLabel() {
    for (const QChar ch : labels_.takeLabel()) text_.append(ch.unicode());
}

// Tables nested in a cell are flattened into it, as the editor shows them: a nested row ends in a
// line break.
void RtfTextExtractor::layoutWord(RtfKeyword keyword) {
    if (labels_.hasLabel()) showLabel();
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
            text_.append(u'\x2028');
            break;
        default:
            break;
    }
}

void RtfTextExtractor::controlSymbol(int symbol) {
    doubleBytes_.interrupt();
    if (symbol == '*') return groups_.markIgnorable();
    groups_.contentSeen();
    if (const char16_t ch = characterOfSymbol(symbol)) appendChar(ch);
}

void RtfTextExtractor::appendDoubleBytes(const QString& text) {
    for (const QChar ch : text) text_.append(ch.unicode());
}

// Control characters have no place in shown text; in font names only a ';' matters.
void RtfTextExtractor::appendChar(char16_t ch) {
    const RtfGroupState& group = groups_.top();
    if (isVisible(group.destination)) {
        if (group.hidden) return;
        if (labels_.hasLabel()) showLabel();
        text_.append(ch);
    } else if (group.destination == RtfDestination::ListLabel) {
        labels_.addLabelText(QStringView(&ch, 1));
    } else if (group.destination == RtfDestination::FontTable) {
        charsets_.fonts().addName(QStringView(&ch, 1));
    }
}

}  // namespace scrivora::rtf
