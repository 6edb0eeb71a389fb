#include "rtf/RtfTokenizer.h"

#include <cstring>

namespace scrivora::rtf {

RtfToken RtfTokenizer::malformedEscape() {
    if (end_ - at_ < 2) {
        at_ = end_;
        return {};
    }
    // A malformed escape yields nothing; the digits that follow are read as text.
    return {RtfToken::Kind::Text, false, 0, {}};
}

// Skipped groups are mostly picture data, with no braces or backslashes at all, so memchr finds the
// next of each. A found position is kept until passed, so no byte is searched twice.
bool RtfTokenizer::skipGroup() {
    const char* found[3] = {nullptr, nullptr, nullptr};
    const auto next = [&](int which, char c) {
        if (found[which] < at_) {
            const void* hit = std::memchr(at_, c, static_cast<size_t>(end_ - at_));
            found[which] = hit ? static_cast<const char*>(hit) : end_;
        }
        return found[which];
    };
    int depth = 0;
    while (at_ != end_) {
        const char* special = std::min({next(0, '{'), next(1, '}'), next(2, '\\')});
        if (special == end_) break;
        at_ = special + 1;
        if (*special == '{') {
            ++depth;
        } else if (*special == '}') {
            if (depth-- == 0) return true;
        } else if (at_ != end_ && isLetter(*at_)) {
            controlWord();
        } else if (at_ != end_) {
            ++at_;
        }
    }
    at_ = end_;
    return false;
}

RtfToken RtfTokenizer::binaryData(int length) {
    const qsizetype size = std::clamp<qsizetype>(length, 0, end_ - at_);
    RtfToken token{RtfToken::Kind::Binary, false, 0, QByteArrayView(at_, size)};
    at_ += size;
    return token;
}

}  // namespace scrivora::rtf
