#pragma once

#include <QColor>
#include <QList>

class QTextBlock;

namespace scrivora {

// The colours a paragraph's text is drawn in. Records carry colours chosen for a white page (black text,
// white or yellow backgrounds, navy links); on a dark page many of them cannot be read. A run's colour,
// or the page's text colour for a run without one, is drawn as it is where it reads against what it is
// shown on: its own background, else its paragraph's, else its table cell's or frame's, else the page.
// Where it would not read, it is drawn lighter or darker (ReadableColour::on). The text keeps its
// colours: this only says how they are drawn.
class ShownColours {
public:
    struct Run {
        int start;  // in the paragraph
        int length;
        QColor background;  // what the run is shown on
        QColor colour;      // the run's own colour, or the page's text colour
        QColor shown;       // the colour to draw it in
    };

    ShownColours(const QColor& page, const QColor& text) : page_(page), text_(text) {}

    const QColor& page() const { return page_; }
    const QColor& text() const { return text_; }

    QList<Run> runsOf(const QTextBlock& block) const;

    bool operator==(const ShownColours&) const = default;

private:
    QColor behind(const QTextBlock& block) const;

    QColor page_;
    QColor text_;
};

}  // namespace scrivora
