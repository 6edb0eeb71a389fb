/*
 * Adds an outline and in-file jumps to a PDF already in memory, using qpdf, and returns the
 * rewritten file. addTo parses the bytes and collects the pages. If there are no pages it hands
 * back the input unchanged; otherwise addBookmarks builds one outline item per entry, and
 * makeJumps rewrites matching link annotations. Both steps point at a heading through
 * destination(), which clamps the page index into the file's range. Entries must come in tree
 * order with parents first, because children are linked to items that were already made.
 */
#include "exchange/PdfOutline.h"

// The headers warn unless told which of their smart pointers this code expects: the standard ones.
#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

namespace scrivora::exchange {

namespace {

using Handle = QPDFObjectHandle;

// Builds an /XYZ destination array of page, left, top and zoom, where the nulls keep the viewer's
// current left and zoom. The page is clamped: -3 becomes 0, and 7 in a 5-page file becomes 4.
// pages.size() - 1 needs at least one page, which addTo checks before any call. The top is written
// with 2 decimals.
Handle destination(const std::vector<QPDFPageObjectHelper>& pages, const PdfOutline::Place& place) {
    Handle array = Handle::newArray();
    const size_t page = std::min(static_cast<size_t>(std::max(place.page, 0)), pages.size() - 1);
    array.appendItem(pages[page].getObjectHandle());
    array.appendItem(Handle::newName("/XYZ"));
    array.appendItem(Handle::newNull());
    array.appendItem(Handle::newReal(place.top, 2));
    array.appendItem(Handle::newNull());
    return array;
}

// How many entries lie below each one: all open, so all of them show.
std::vector<int> descendantCounts(const std::vector<PdfOutline::Entry>& entries) {
    // Walking from the last entry back works because every child comes after its parent, so a
    // child's total is complete before it is added to the parent's. For A (top), B (under A) and C
    // (under B): C adds 1 to B, then B adds 1 + 1 to A, giving [2, 1, 0].
    std::vector<int> counts(entries.size(), 0);
    for (size_t index = entries.size(); index-- > 0;)
        if (entries[index].parent >= 0) counts[static_cast<size_t>(entries[index].parent)] += 1 + counts[index];
    return counts;
}

// Appends `child` at the end of `parent`'s children. The first child sets /First, and later ones
// are chained both ways through /Next and /Prev. /Last always moves to the newest child, and
// `lastChild` is the caller's slot for this parent, updated in place.
void linkChild(Handle& parent, Handle& child, Handle& lastChild) {
    child.replaceKey("/Parent", parent);
    if (lastChild.isNull()) {
        parent.replaceKey("/First", child);
    } else {
        lastChild.replaceKey("/Next", child);
        child.replaceKey("/Prev", lastChild);
    }
    parent.replaceKey("/Last", child);
    lastChild = child;
}

void addBookmarks(QPDF& pdf, const std::vector<QPDFPageObjectHelper>& pages,
                  const std::vector<PdfOutline::Entry>& entries) {
    Handle outlines = pdf.makeIndirectObject(Handle::parse("<< /Type /Outlines >>"));
    std::vector<Handle> items;
    // Slot parent + 1 keeps one last-child slot per parent, with slot 0 serving the top-level
    // entries whose parent is -1.
    std::vector<Handle> lastChildren(entries.size() + 1, Handle::newNull());  // by entry + 1
    const std::vector<int> counts = descendantCounts(entries);
    items.reserve(entries.size());
    for (size_t index = 0; index < entries.size(); ++index) {
        const PdfOutline::Entry& entry = entries[index];
        Handle item = pdf.makeIndirectObject(Handle::newDictionary());
        item.replaceKey("/Title", Handle::newUnicodeString(entry.title.toStdString()));
        item.replaceKey("/Dest", destination(pages, entry.place));
        // A positive /Count marks the item open; leaf items get no /Count at all.
        if (counts[index] > 0) item.replaceKey("/Count", Handle::newInteger(counts[index]));
        // An entry's parent must be an earlier index, so its item already exists in `items`.
        Handle& parent = entry.parent < 0 ? outlines : items[static_cast<size_t>(entry.parent)];
        linkChild(parent, item, lastChildren[static_cast<size_t>(entry.parent + 1)]);
        items.push_back(item);
    }
    // Because every item is open, the root counts every entry as visible.
    outlines.replaceKey("/Count", Handle::newInteger(static_cast<long long>(entries.size())));
    pdf.getRoot().replaceKey("/Outlines", outlines);
    // Viewers then open the file with the bookmark panel showing.
    pdf.getRoot().replaceKey("/PageMode", Handle::newName("/UseOutlines"));
}

// The entry a link annotation leads to, or -1 for a link that leaves the file.
int linkedEntry(Handle annotation, const std::string& prefix, size_t entryCount) {
    // Only a link whose /A dictionary holds a string /URI can qualify.
    Handle action = annotation.getKey("/A");
    if (!action.isDictionary() || !action.getKey("/URI").isString()) return -1;
    const std::string uri = action.getKey("/URI").getStringValue();
    // rfind at position 0 tests whether the address starts with the prefix.
    if (uri.rfind(prefix, 0) != 0) return -1;
    bool ok = false;
    // Whatever follows the prefix must be a whole integer below entryCount. With 20 entries,
    // prefix + "12" gives 12, while prefix + "12x" and prefix + "25" both give -1.
    const int entry = QString::fromStdString(uri.substr(prefix.size())).toInt(&ok);
    return ok && entry >= 0 && static_cast<size_t>(entry) < entryCount ? entry : -1;
}

void makeJumps(const std::vector<QPDFPageObjectHelper>& pages, const std::vector<PdfOutline::Entry>& entries,
               const std::string& prefix) {
    for (const QPDFPageObjectHelper& page : pages) {
        // A copy is made because `page` is const. The annotation handles refer to objects of the
        // document, so changing them changes the file.
        Handle annotations = QPDFPageObjectHelper(page).getObjectHandle().getKey("/Annots");
        if (!annotations.isArray()) continue;
        for (Handle annotation : annotations.aitems()) {
            const int entry = linkedEntry(annotation, prefix, entries.size());
            if (entry < 0) continue;
            // Dropping the URI action and setting /Dest turns the external link into a jump to the
            // entry's heading.
            annotation.removeKey("/A");
            annotation.replaceKey("/Dest", destination(pages, entries[static_cast<size_t>(entry)].place));
        }
    }
}

}  // namespace

QByteArray PdfOutline::addTo(const QByteArray& pdf, const std::vector<Entry>& entries, const QString& hrefPrefix) {
    QPDF document;
    document.processMemoryFile("export.pdf", pdf.constData(), static_cast<size_t>(pdf.size()));
    const std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(document).getAllPages();
    // With no pages there is nothing for a destination to point at, so the original bytes are
    // returned untouched.
    if (pages.empty()) return pdf;
    addBookmarks(document, pages, entries);
    // The "#" is added here because link addresses in the file carry it in front of the prefix.
    makeJumps(pages, entries, (u'#' + hrefPrefix).toStdString());
    QPDFWriter writer(document);
    writer.setOutputMemory();
    writer.write();
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    // The bytes are copied out while `buffer` still holds them.
    return QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), static_cast<qsizetype>(buffer->getSize()));
}

}  // namespace scrivora::exchange
