#pragma once

#include <QString>
#include <QStringView>

namespace scrivora {

// Text from a document made safe to show where control characters act instead of showing: a terminal
// takes ESC sequences as commands (a title could retitle or recolour it), and bidirectional overrides
// make a name read as another one ("photo\u202Egpj.exe" reads "photoexe.jpg"). Each such character
// becomes a visible escape: "\x1b" below U+0100, "\u202e" above.
class VisibleText {
public:
    // A title or a name on one line: every control character is escaped, tab and line end too.
    static QString ofLine(QStringView text);
    // Record text keeps its layout: tabs, line feeds and a carriage return right before a line feed.
    static QString ofText(QStringView text);
    // A C0 or C1 control character, DEL, or a mark or override of writing direction.
    static bool actsOnDisplay(char16_t ch);

private:
    static QString escaped(QStringView text, bool keepLayout);
};

}  // namespace scrivora
