#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

namespace scrivora {
class CodePage;
}

namespace scrivora::rtf {

struct RtfFont {
    QString name;
    int charset = -1;
    int codePage = 0;
};

// The fonts of \fonttbl as they arrive: a font's name ends at ';' or with its group, and a
// {\*\fname ...} name wins over the name the writer gave for old systems.
class RtfFontTable {
public:
    void begin(int number);
    void setCharset(int charset) { pending_.charset = charset; }
    void setCodePage(int codePage) { pending_.codePage = codePage; }
    void addName(QStringView text);
    void addAltName(QStringView text);
    void finish();

    const RtfFont* font(int number) const;
    // The code page of \'xx bytes in `font`; `ansi` for a font that is unknown or names none.
    static const CodePage* codePageOf(const RtfFont* font, const CodePage* ansi);
    const RtfFont* pending() const { return &pending_; }
    // Bumped whenever a font is added, so callers can cache look-ups.
    int generation() const { return generation_; }

private:
    QHash<int, RtfFont> fonts_;
    RtfFont pending_;
    QString altName_;
    int pendingNumber_ = -1;
    int generation_ = 0;
};

}  // namespace scrivora::rtf
