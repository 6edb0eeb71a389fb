#include "rtf/RtfTokenizer.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>

namespace scrivora::rtf {

namespace {

bool isLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isLineEnd(char c) {
    return c == '\r' || c == '\n';
}
// Text runs are most of the input (picture data above all), so their end is looked up in a table.
constexpr std::array<bool, 256> kEndsText = [] {
    std::array<bool, 256> ends{};
    for (const unsigned char c : {'\\', '{', '}', '\r', '\n'}) ends[c] = true;
    return ends;
}();

int hexValue(char c) {
    if (isDigit(c)) return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

RtfToken RtfTokenizer::next() {
    while (pos_ < input_.size() && isLineEnd(input_[pos_])) ++pos_;
    if (pos_ >= input_.size()) return {};
    const char c = input_[pos_];
    if (c == '{' || c == '}') {
        ++pos_;
        return {c == '{' ? RtfToken::Kind::GroupStart : RtfToken::Kind::GroupEnd, false, 0, {}};
    }
    if (c == '\\') {
        ++pos_;
        return afterBackslash();
    }
    return text();
}

RtfToken RtfTokenizer::afterBackslash() {
    if (pos_ >= input_.size()) return {};
    const char c = input_[pos_];
    if (isLetter(c)) return controlWord();
    ++pos_;
    if (c == '\'') return hexBytes();
    // A backslash before a line end is an old spelling of \par.
    if (isLineEnd(c)) return {RtfToken::Kind::ControlWord, false, 0, QByteArrayView("par")};
    return {RtfToken::Kind::ControlSymbol, false, static_cast<unsigned char>(c), {}};
}

RtfToken RtfTokenizer::controlWord() {
    const qsizetype start = pos_;
    while (pos_ < input_.size() && isLetter(input_[pos_])) ++pos_;
    RtfToken token{RtfToken::Kind::ControlWord, false, 0, input_.sliced(start, pos_ - start)};
    token.parameter = parameter(token.hasParameter);
    if (pos_ < input_.size() && input_[pos_] == ' ') ++pos_;
    if (token.bytes == "bin") return binaryData(token.hasParameter ? token.parameter : 0);
    return token;
}

// Digits beyond the int range saturate instead of overflowing; all of them are consumed.
int RtfTokenizer::parameter(bool& present) {
    const bool negative = pos_ + 1 < input_.size() && input_[pos_] == '-' && isDigit(input_[pos_ + 1]);
    if (negative) ++pos_;
    present = pos_ < input_.size() && isDigit(input_[pos_]);
    long long value = 0;
    constexpr long long limit = std::numeric_limits<int>::max();
    while (pos_ < input_.size() && isDigit(input_[pos_])) {
        value = std::min(limit, value * 10 + (input_[pos_] - '0'));
        ++pos_;
    }
    return static_cast<int>(negative ? -value : value);
}

// Text in a single-byte code page is mostly \'xx escapes in a row; they make one token.
RtfToken RtfTokenizer::hexBytes() {
    const qsizetype start = pos_;
    int count = 0;
    while (isHexPair(pos_)) {
        pos_ += 2;
        ++count;
        const bool escapeFollows =
            pos_ + 1 < input_.size() && input_[pos_] == '\\' && input_[pos_ + 1] == '\'';
        if (!escapeFollows || !isHexPair(pos_ + 2)) break;
        pos_ += 2;
    }
    if (count > 0) return {RtfToken::Kind::HexBytes, false, count, input_.sliced(start, pos_ - start)};
    if (pos_ + 2 > input_.size()) {
        pos_ = input_.size();
        return {};
    }
    // A malformed escape yields nothing; the digits that follow are read as text.
    return {RtfToken::Kind::Text, false, 0, {}};
}

bool RtfTokenizer::isHexPair(qsizetype at) const {
    return at + 2 <= input_.size() && hexValue(input_[at]) >= 0 && hexValue(input_[at + 1]) >= 0;
}

// Skipped groups are mostly picture data, with no braces or backslashes at all, so memchr finds the
// next of each. A found position is kept until passed, so no byte is searched twice.
bool RtfTokenizer::skipGroup() {
    const char* const end = input_.data() + input_.size();
    const char* found[3] = {nullptr, nullptr, nullptr};
    const auto next = [&](int which, char c) {
        const char* at = input_.data() + pos_;
        if (found[which] < at) {
            const void* hit = std::memchr(at, c, static_cast<size_t>(end - at));
            found[which] = hit ? static_cast<const char*>(hit) : end;
        }
        return found[which];
    };
    int depth = 0;
    while (pos_ < input_.size()) {
        const char* special = std::min({next(0, '{'), next(1, '}'), next(2, '\\')});
        if (special == end) break;
        pos_ = special - input_.data() + 1;
        if (*special == '{') {
            ++depth;
        } else if (*special == '}') {
            if (depth-- == 0) return true;
        } else if (pos_ < input_.size() && isLetter(input_[pos_])) {
            controlWord();
        } else {
            ++pos_;
        }
    }
    pos_ = input_.size();
    return false;
}

RtfToken RtfTokenizer::binaryData(int length) {
    const qsizetype size = std::clamp<qsizetype>(length, 0, input_.size() - pos_);
    RtfToken token{RtfToken::Kind::Binary, false, 0, input_.sliced(pos_, size)};
    pos_ += size;
    return token;
}

RtfToken RtfTokenizer::text() {
    const qsizetype start = pos_;
    const auto end = std::find_if(input_.begin() + pos_, input_.end(),
                                  [](char c) { return kEndsText[static_cast<unsigned char>(c)]; });
    pos_ = end - input_.begin();
    return {RtfToken::Kind::Text, false, 0, input_.sliced(start, pos_ - start)};
}

}  // namespace scrivora::rtf
