/*
 * text_ is kept larger than its content. data_ points into its storage and size_ is the length in
 * use; take() cuts text_ to size_ and hands it out. Cell tabs and line breaks are only flags until
 * a committed character or flushSeparators() writes them, which is why every reserve leaves two
 * spare slots.
 */
#include "rtf/RtfTextBuffer.h"

#include <algorithm>

namespace scrivora::rtf {

RtfTextBuffer::RtfTextBuffer(qsizetype expectedSize) {
    grow(expectedSize);
}

void RtfTextBuffer::showPage(const CodePage& page) {
    for (int byte = 0; byte < 256; ++byte) {
        const char16_t ch = page.toUnicode(static_cast<unsigned char>(byte));
        // Control characters map to 0, which put() then overwrites.
        shown_[byte] = isText(ch) ? ch : 0;
    }
    shownPage_ = &page;
}

// A line break inside a paragraph is a line end in plain text too.
void RtfTextBuffer::append(char16_t ch) {
    if (!isText(ch)) return;
    commit(put(reserve(1), ch == u'\x2028' ? u'\n' : ch));
}

void RtfTextBuffer::breakLine() {
    flushSeparators();
    lineBreakPending_ = true;
}

void RtfTextBuffer::endCell() {
    flushSeparators();
    cellSeparatorPending_ = true;
}

void RtfTextBuffer::endRow() {
    // A pending cell tab is dropped, so the last \cell of a row adds no trailing tab.
    cellSeparatorPending_ = false;
    lineBreakPending_ = true;
}

QString RtfTextBuffer::take() {
    text_.truncate(size_);
    data_ = nullptr;
    size_ = 0;
    capacity_ = 0;
    return std::move(text_);
}

// Room for the separators too, whatever is pending.
void RtfTextBuffer::grow(qsizetype count) {
    // With size_ 100, count 5 and text_ at 64: max(107, 128, 16) = 128.
    capacity_ = std::max({size_ + 2 + count, text_.size() * 2, qsizetype(16)});
    text_.resize(capacity_);
    data_ = text_.data();
}

void RtfTextBuffer::flushSeparators() {
    reserve(0);
    // A second break writes the first: "\par\par" gives one '\n' plus one still pending, which is
    // written only if text follows.
    size_ = writeSeparators(data_ + size_) - data_;
}

QChar* RtfTextBuffer::writeSeparators(QChar* at) {
    // A tab comes before a newline when both are pending.
    if (cellSeparatorPending_) *at++ = QChar(u'\t');
    if (lineBreakPending_) *at++ = QChar(u'\n');
    cellSeparatorPending_ = false;
    lineBreakPending_ = false;
    return at;
}

}  // namespace scrivora::rtf
