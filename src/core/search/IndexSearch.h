#pragma once

#include "search/IndexedNode.h"
#include "search/RecordSearch.h"
#include "search/TextMatcher.h"

#include <QObject>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace scrivora {

enum class MatchField { Title, Text, Tags };

// A node that holds the search text, by the first of its fields that does.
struct SearchHit {
    int node = 0;  // its position among the entries searched
    MatchField field = MatchField::Title;
    Occurrences found;
};

using IndexEntries = std::shared_ptr<const std::vector<IndexedNodePtr>>;
// The first hits of a search, in the entries' order, told while the search goes on; the whole list
// starts with them.
using FirstHits = std::function<void(const std::vector<SearchHit>& hits)>;

// A search over index entries, parted among all cores. A search that is cancelled stops within a few
// hundred entries and gives nothing.
class IndexSearch {
public:
    static std::vector<SearchHit> run(IndexEntries entries, const QString& searchText, MatchOptions options,
                                      SearchFields fields,
                                      std::shared_ptr<const std::atomic<bool>> cancelled = {},
                                      FirstHits firstHits = {});
};

// Searches on worker threads, one search at a time: each new one cancels the one before, whose
// results are never reported. The caller's thread never waits.
class LiveSearch : public QObject {
    Q_OBJECT

public:
    explicit LiveSearch(QObject* parent = nullptr);
    ~LiveSearch() override;

    void start(IndexEntries entries, const QString& searchText, MatchOptions options, SearchFields fields);
    void cancel();

signals:
    // The first hits of the latest search, as soon as they are known; `finished` follows.
    void firstFound(const std::vector<scrivora::SearchHit>& hits);
    // The hits of the latest search, in the entries' order.
    void finished(const std::vector<scrivora::SearchHit>& hits);

private:
    struct Mailbox;
    static void deliver(const std::shared_ptr<Mailbox>& mailbox, const std::shared_ptr<std::atomic<bool>>& cancelled,
                        std::vector<SearchHit> hits, bool complete);
    std::shared_ptr<Mailbox> mailbox_;
    std::shared_ptr<std::atomic<bool>> cancelled_;
};

}  // namespace scrivora
