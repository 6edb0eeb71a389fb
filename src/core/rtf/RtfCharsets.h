#pragma once

#include "rtf/RtfFontTable.h"

namespace scrivora {
class CodePage;
}

namespace scrivora::rtf {

// Which code page \'xx bytes are in: the one of the current font's charset, else the document's
// \ansicpgN (or \mac, \pc, \pca), else Windows-1252.
class RtfCharsets {
public:
    static constexpr int MacRoman = 10000;
    static constexpr int DosLatinUs = 437;  // \pc
    static constexpr int DosLatin1 = 850;   // \pca

    RtfCharsets();

    RtfFontTable& fonts() { return fonts_; }
    const RtfFontTable& fonts() const { return fonts_; }
    void setAnsiCodePage(int number);
    void setDefaultFont(int font) { defaultFont_ = font; }

    // `font` is -1 for the default font. Fonts change far less often than text arrives, so the last
    // look-up is kept, and checked inline.
    const CodePage* ofFont(int font) {
        if (font < 0) font = defaultFont_;
        if (cacheValid_ && font == cachedFont_ && fonts_.generation() == cachedGeneration_)
            return cachedPage_;
        return lookUp(font);
    }
    // For the name of the font being defined in the font table.
    const CodePage* ofPendingFont() const;

private:
    const CodePage* lookUp(int font);

    RtfFontTable fonts_;
    const CodePage* ansi_;
    const CodePage* cachedPage_ = nullptr;
    int cachedFont_ = 0;
    int cachedGeneration_ = 0;
    int defaultFont_ = 0;
    bool cacheValid_ = false;
};

}  // namespace scrivora::rtf
