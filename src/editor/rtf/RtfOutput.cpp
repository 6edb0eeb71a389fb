#include "editor/rtf/RtfOutput.h"

#include "codepage/CodePage.h"

#include <utility>

namespace scrivora::rtf {

namespace {

constexpr char kHexDigits[] = "0123456789abcdef";

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Printable ASCII but the three characters RTF escapes.
bool isPlainCharacter(char16_t ch) {
    return ch >= 0x20 && ch < 0x7F && ch != u'\\' && ch != u'{' && ch != u'}';
}

// Whether `rtf` ends in a control word, which text written next must be kept apart from.
bool endsWithWord(QByteArrayView rtf) {
    qsizetype at = rtf.size();
    while (at > 0 && isDigit(rtf[at - 1])) --at;
    if (at > 0 && at < rtf.size() && rtf[at - 1] == '-') --at;
    const qsizetype wordEnd = at;
    while (at > 0 && isLetter(rtf[at - 1])) --at;
    return at < wordEnd && at > 0 && rtf[at - 1] == '\\';
}

}  // namespace

void RtfOutput::word(std::string_view name) {
    out_ += '\\';
    out_.append(name.data(), static_cast<qsizetype>(name.size()));
    delimit_ = true;
}

void RtfOutput::word(std::string_view name, int parameter) {
    word(name);
    out_ += QByteArray::number(parameter);
}

void RtfOutput::symbol(char symbol) {
    out_ += '\\';
    out_ += symbol;
    delimit_ = false;
}

void RtfOutput::openGroup() {
    out_ += '{';
    delimit_ = false;
}

void RtfOutput::closeGroup() {
    out_ += '}';
    delimit_ = false;
}

// Most of a record is letters, digits and punctuation that go out as they are: such a run is copied
// in one piece, only its first character minding the control word before it.
void RtfOutput::text(QStringView text) {
    qsizetype at = 0;
    while (at < text.size()) {
        qsizetype end = at;
        while (end < text.size() && isPlainCharacter(text[end].unicode())) ++end;
        if (end == at) {
            character(text[at++].unicode());
            continue;
        }
        plain(static_cast<char>(text[at].unicode()));
        const qsizetype start = out_.size();
        out_.resize(start + end - at - 1);
        char* into = out_.data() + start;
        for (qsizetype i = at + 1; i < end; ++i) *into++ = static_cast<char>(text[i].unicode());
        at = end;
    }
}

void RtfOutput::raw(QByteArrayView rtf) {
    if (rtf.isEmpty()) return;
    out_ += rtf;
    delimit_ = endsWithWord(rtf);
}

void RtfOutput::lineEnd() {
    out_ += '\n';
    delimit_ = false;
}

QByteArray RtfOutput::take() {
    delimit_ = false;
    return std::exchange(out_, {});
}

void RtfOutput::character(char16_t ch) {
    switch (ch) {
        case u'\\':
        case u'{':
        case u'}':
            return symbol(static_cast<char>(ch));
        case u'\t':
            return word("tab");
        case u'\x2028':
            return word("line");
        case u'\x00A0':
            return symbol('~');
        case u'\x00AD':
            return symbol('-');
        case u'\x2011':
            return symbol('_');
        default:
            break;
    }
    if (ch < 0x20 || ch == 0xFFFC || ch == 0x2029) return;
    if (ch < 0x80) return plain(static_cast<char>(ch));
    const int byte = CodePage::windows1251().fromUnicode(ch);
    if (byte >= 0) {
        out_ += "\\'";
        out_ += kHexDigits[byte >> 4];
        out_ += kHexDigits[byte & 0xF];
        delimit_ = false;
        return;
    }
    word("u", static_cast<qint16>(ch));
    plain('?');
}

// Only what could be read as part of the control word before it needs the delimiting space.
void RtfOutput::plain(char ch) {
    const bool joins = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                       ch == ' ' || ch == '-';
    if (delimit_ && joins) out_ += ' ';
    out_ += ch;
    delimit_ = false;
}

}  // namespace scrivora::rtf
