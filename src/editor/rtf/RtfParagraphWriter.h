#pragma once

#include <QByteArray>
#include <QTextBlock>

#include "editor/rtf/RtfListSpec.h"
#include "editor/rtf/RtfListTracker.h"

namespace scrivora::rtf {

class RtfOutput;
class RtfWriterTables;

// Writes what starts a paragraph: \pard and its properties when they differ from the paragraph
// before (as the rich-edit control does), the {\*\pn} group and \ls list of a list paragraph and its
// {\pntext} number.
class RtfParagraphWriter {
public:
    RtfParagraphWriter(RtfWriterTables& tables, qreal indentWidth);

    void begin(const QTextBlock& block, bool inTable, RtfOutput& out);
    // Lists do not run across table cells.
    void breakLists() { lists_.reset(); }

private:
    QByteArray properties(const QTextBlockFormat& format, const RtfListSpec& list) const;
    void writeIndents(const QTextBlockFormat& format, const RtfListSpec& list, RtfOutput& out) const;
    void writeSpacing(const QTextBlockFormat& format, RtfOutput& out) const;
    void writeTabs(const QTextBlockFormat& format, RtfOutput& out) const;
    QByteArray numberingGroup(const RtfListSpec& list, int listOverride);
    void writeNumber(const RtfListSpec& list, RtfListTracker::Placement placement, RtfOutput& out);

    RtfWriterTables& tables_;
    qreal indentWidth_;
    RtfListTracker lists_;
    QByteArray last_;
};

}  // namespace scrivora::rtf
