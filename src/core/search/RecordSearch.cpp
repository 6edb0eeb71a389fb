/*
 * Runs one search over a whole document without a window: it builds a text index, makes every
 * record text at once on this thread, and passes the entries to IndexSearch::run, keeping the node
 * positions of its hits.
 */
#include "search/RecordSearch.h"

#include "document/XmlDocument.h"
#include "search/IndexSearch.h"
#include "search/TextIndex.h"

namespace scrivora {

namespace {

bool isBlankOrControl(QChar ch) {
    // Every code unit up to the space counts, so tabs, line breaks and other control characters
    // are trimmed too.
    return ch.unicode() <= 32;
}

}  // namespace

QString RecordSearch::normalizedSearchText(const QString& text) {
    return trimmedSearchText(text).toLower();
}

QString RecordSearch::trimmedSearchText(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && isBlankOrControl(text.at(start))) ++start;
    while (end > start && isBlankOrControl(text.at(end - 1))) --end;
    return text.mid(start, end - start);
}

std::vector<int> RecordSearch::find(const std::vector<DocumentNode>& nodes, const QString& searchText) const {
    std::vector<int> found;
    if (!document_.isActive()) return found;
    TextIndex index(document_);
    index.rebuild();
    index.completeNow();
    const auto entries = std::make_shared<const std::vector<IndexedNodePtr>>(index.entries(nodes));
    for (const SearchHit& hit : IndexSearch::run(entries, searchText, options_, fields_))
        found.push_back(hit.node);
    return found;
}

}  // namespace scrivora
