#pragma once

#include <vector>

#include "editor/rtf/RtfListSpec.h"

namespace scrivora::rtf {

class RtfOutput;

// The word processors' list tables of the RTF being written: one list for each list of the document, in
// order, which its paragraphs select with \lsN and \ilvlN. Readers that know them (Word, LibreOffice)
// take the number kind, start and text around the number from here rather than from the rich-edit
// {\*\pn} group written beside them.
class RtfListTable {
public:
    // The \ls number of a new list.
    int add(const RtfListSpec& listFormat);
    void write(RtfOutput& out) const;

private:
    void writeList(const RtfListSpec& listFormat, int id, RtfOutput& out) const;
    void writeLevel(const RtfListSpec& listFormat, int index, RtfOutput& out) const;

    std::vector<RtfListSpec> lists_;
};

}  // namespace scrivora::rtf
