/*
 * Picks the code page of a font's charset, falling back to the ANSI page, which starts as 1252.
 * The last result is cached by font number and font table generation.
 */
#include "rtf/RtfCharsets.h"

#include "codepage/CodePage.h"

namespace scrivora::rtf {

RtfCharsets::RtfCharsets() : ansi_(CodePage::byNumber(1252)) {}

void RtfCharsets::setAnsiCodePage(int number) {
    if (const CodePage* page = CodePage::byNumber(number)) ansi_ = page;
    // The cache is dropped even when `number` is unknown and ansi_ stays as it was.
    cacheValid_ = false;
}

const CodePage* RtfCharsets::lookUp(int font) {
    cachedPage_ = RtfFontTable::codePageOf(fonts_.font(font), ansi_);
    cachedFont_ = font;
    cachedGeneration_ = fonts_.generation();
    cacheValid_ = true;
    return cachedPage_;
}

const CodePage* RtfCharsets::ofPendingFont() const {
    return RtfFontTable::codePageOf(fonts_.pending(), ansi_);
}

}  // namespace scrivora::rtf
