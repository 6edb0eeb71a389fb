#pragma once

#include <QTextCharFormat>

namespace scrivora::rtf {

class RtfOutput;
class RtfWriterTables;

// Writes character formatting as the changes from what was written before, the way the rich-edit
// control does (\b bold\b0 plain). The first text carries its font and size even when they are the
// document's defaults, which other readers would otherwise take as theirs (12 points); a property the
// document leaves unset is the document's default.
class RtfCharacterWriter {
public:
    struct State {
        int font = -1;
        int halfPoints = 0;
        bool bold = false;
        bool italic = false;
        bool strike = false;
        QTextCharFormat::UnderlineStyle underline = QTextCharFormat::NoUnderline;
        QTextCharFormat::VerticalAlignment alignment = QTextCharFormat::AlignNormal;
        int foreground = 0;
        int background = 0;
    };

    RtfCharacterWriter(RtfWriterTables& tables, int defaultHalfPoints);

    void write(const QTextCharFormat& format, RtfOutput& out);
    // Before a paragraph or cell mark: LibreOffice loses raised text that a \super left open across
    // the mark, and the paragraph with it.
    void endParagraph(RtfOutput& out);
    // What a group's end restores.
    State state() const { return state_; }
    void restore(const State& state) { state_ = state; }

private:
    State wanted(const QTextCharFormat& format);
    void writeFont(const State& next, RtfOutput& out) const;
    void writeEmphasis(const State& next, RtfOutput& out) const;
    void writeColors(const State& next, RtfOutput& out) const;

    RtfWriterTables& tables_;
    int defaultHalfPoints_;
    State state_;
};

}  // namespace scrivora::rtf
