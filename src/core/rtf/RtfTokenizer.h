#pragma once

#include <QByteArrayView>

#include <algorithm>
#include <array>
#include <limits>
#include <string_view>

namespace scrivora::rtf {

struct RtfToken {
    enum class Kind : quint8 {
        End,
        GroupStart,
        GroupEnd,
        ControlWord,
        ControlSymbol,
        Text,
        HexBytes,
        Binary
    };
    Kind kind = Kind::End;
    bool hasParameter = false;
    // The control word's parameter, the number of \'xx escapes in a row, or the control symbol's character.
    int parameter = 0;
    // The control word's name, a run of plain text, the data that follows \binN, or a row of \'xx
    // escapes as written from the first digit on ("cf\'f0\'e8").
    QByteArrayView bytes;

    // The byte of the index-th escape of a HexBytes token, whose digits the tokenizer has checked.
    int hexByte(int index) const {
        const qsizetype at = qsizetype(index) * 4;
        return digit(bytes[at]) * 16 + digit(bytes[at + 1]);
    }

private:
    static int digit(char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; }
};

// Splits RTF into tokens in one pass; every token consumes input, so any byte sequence ends in linear
// time. Line ends between tokens carry no meaning in RTF and are dropped here.
//
// Every byte of a record comes through here, so the common tokens are read inline: a reader that
// switches on the kind right after next() then compiles to one loop over the bytes. Tokens are made
// in one piece as they are returned; filled in field by field, they were copied out with a wide load
// that waited on the narrow stores.
class RtfTokenizer {
public:
    explicit RtfTokenizer(QByteArrayView input) : at_(input.data()), end_(input.data() + input.size()) {}

    RtfToken next() {
        while (at_ != end_ && isLineEnd(*at_)) ++at_;
        if (at_ == end_) return {};
        const char c = *at_;
        if (c == '{' || c == '}') {
            ++at_;
            return {c == '{' ? RtfToken::Kind::GroupStart : RtfToken::Kind::GroupEnd, false, 0, {}};
        }
        if (c == '\\') {
            ++at_;
            return afterBackslash();
        }
        return text();
    }
    // Consumes the rest of the current group, nested groups and \binN data included, up to its closing
    // brace. False when the input ends first.
    bool skipGroup();

private:
    // What each byte can be, looked up in one table: the loops over letters, digits and text runs
    // are most of the work.
    enum ByteClass : quint8 { Letter = 1, Digit = 2, HexDigit = 4, EndsText = 8, LineEnd = 16 };
    static constexpr std::array<quint8, 256> kClasses = [] {
        std::array<quint8, 256> classes{};
        for (int c = 'a'; c <= 'z'; ++c) classes[c] |= Letter;
        for (int c = 'A'; c <= 'Z'; ++c) classes[c] |= Letter;
        for (int c = '0'; c <= '9'; ++c) classes[c] |= Digit | HexDigit;
        for (const unsigned char c : std::string_view("abcdefABCDEF")) classes[c] |= HexDigit;
        for (const unsigned char c : {'\\', '{', '}', '\r', '\n'}) classes[c] |= EndsText;
        for (const unsigned char c : {'\r', '\n'}) classes[c] |= LineEnd;
        return classes;
    }();

    static bool is(char c, ByteClass byteClass) {
        return kClasses[static_cast<unsigned char>(c)] & byteClass;
    }
    static bool isLetter(char c) { return is(c, Letter); }
    static bool isDigit(char c) { return is(c, Digit); }
    static bool isLineEnd(char c) { return is(c, LineEnd); }

    RtfToken afterBackslash() {
        if (at_ == end_) return {};
        const char c = *at_;
        if (isLetter(c)) return controlWord();
        ++at_;
        if (c == '\'') return hexBytes();
        // A backslash before a line end is an old spelling of \par.
        if (isLineEnd(c)) return {RtfToken::Kind::ControlWord, false, 0, QByteArrayView("par")};
        return {RtfToken::Kind::ControlSymbol, false, static_cast<unsigned char>(c), {}};
    }

    RtfToken controlWord() {
        const char* const start = at_;
        const char* end = start;
        while (end != end_ && isLetter(*end)) ++end;
        at_ = end;
        const QByteArrayView word(start, end - start);
        bool present = false;
        const int value = parameter(present);
        if (at_ != end_ && *at_ == ' ') ++at_;
        if (word.size() == 3 && start[0] == 'b' && start[1] == 'i' && start[2] == 'n')
            return binaryData(present ? value : 0);
        return {RtfToken::Kind::ControlWord, present, value, word};
    }

    // Digits beyond the int range saturate instead of overflowing; all of them are consumed.
    int parameter(bool& present) {
        const char* at = at_;
        const bool negative = end_ - at >= 2 && at[0] == '-' && isDigit(at[1]);
        if (negative) ++at;
        present = at != end_ && isDigit(*at);
        long long value = 0;
        constexpr long long limit = std::numeric_limits<int>::max();
        for (; at != end_ && isDigit(*at); ++at) value = std::min(limit, value * 10 + (*at - '0'));
        at_ = at;
        return static_cast<int>(negative ? -value : value);
    }

    // Text in a single-byte code page is mostly \'xx escapes in a row; they make one token.
    RtfToken hexBytes() {
        const char* const start = at_;
        int count = 0;
        while (isHexPair(at_)) {
            at_ += 2;
            ++count;
            const bool escapeFollows = end_ - at_ >= 2 && at_[0] == '\\' && at_[1] == '\'';
            if (!escapeFollows || !isHexPair(at_ + 2)) break;
            at_ += 2;
        }
        if (count > 0) return {RtfToken::Kind::HexBytes, false, count, QByteArrayView(start, at_ - start)};
        return malformedEscape();
    }

    bool isHexPair(const char* at) const {
        return end_ - at >= 2 && is(at[0], HexDigit) && is(at[1], HexDigit);
    }

    // Text runs are most of the input (picture data above all), so their end is looked up in a table.
    RtfToken text() {
        const char* const start = at_;
        const char* end = start;
        while (end != end_ && !is(*end, EndsText)) ++end;
        at_ = end;
        return {RtfToken::Kind::Text, false, 0, QByteArrayView(start, end - start)};
    }

    RtfToken malformedEscape();
    RtfToken binaryData(int length);

    const char* at_;
    const char* end_;
};

}  // namespace scrivora::rtf
