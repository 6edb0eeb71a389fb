/*
 * Searches index entries in chunks of 512 on several threads. A shared Scan holds the entries and
 * the per-chunk results; each thread claims the next chunk through an atomic counter and stores
 * its hits by chunk number, so the joined list follows the entries' order whatever order the
 * chunks finish in. The caller scans too, then waits until every chunk is done. LiveSearch runs
 * that search on a pool thread and hands its results to its own thread through a mailbox, and
 * drops them once they are cancelled or the object is gone.
 */
#include "search/IndexSearch.h"

#include <QThread>
#include <QThreadPool>

#include <condition_variable>
#include <mutex>

namespace scrivora {

namespace {

constexpr int EntriesPerChunk = 512;

// A null flag means the search can never be cancelled.
bool isCancelled(const std::shared_ptr<const std::atomic<bool>>& cancelled) {
    return cancelled && cancelled->load(std::memory_order_relaxed);
}

// The entries in chunks, taken one at a time by whichever thread is free: the calling thread works
// too, so the search ends even when every pool thread is busy elsewhere.
struct Scan {
    IndexEntries entries;
    QString searchText;
    MatchOptions options;
    SearchFields fields;
    std::shared_ptr<const std::atomic<bool>> cancelled;
    FirstHits firstHits;
    int chunks = 0;
    // Each increment hands one chunk number to exactly one thread.
    std::atomic<int> next{0};
    // Guarded by lock, like the vectors below.
    int done = 0;
    std::mutex lock;
    std::condition_variable allDone;
    std::vector<std::vector<SearchHit>> hits;
    std::vector<bool> chunkDone;
    int leadingDone = 0;  // the chunks done from the first on

    void work() {
        const TextMatcher matcher(searchText, options);
        for (int chunk = next++; chunk < chunks; chunk = next++) {
            std::vector<SearchHit> found = scanChunk(chunk, matcher);
            const std::lock_guard<std::mutex> hold(lock);
            hits[size_t(chunk)] = std::move(found);
            chunkDone[size_t(chunk)] = true;
            // firstHits is emptied once it has been told, so this stops after the first time.
            if (firstHits) tellFirstHits();
            // Wakes the caller, which may be waiting on chunks the helpers took.
            if (++done == chunks) allDone.notify_all();
        }
    }

    // Told once, as soon as the chunks done from the first on hold a hit; under the lock, so that they
    // are told before the search returns.
    void tellFirstHits() {
        while (leadingDone < chunks && chunkDone[size_t(leadingDone)]) ++leadingDone;
        // Only the unbroken run of finished chunks counts. If chunks 0 and 2 are done but chunk 1
        // is not, leadingDone is 1 and only chunk 0's hits are taken, so the first hits always
        // start the final list.
        std::vector<SearchHit> first;
        for (int chunk = 0; chunk < leadingDone; ++chunk)
            first.insert(first.end(), hits[size_t(chunk)].begin(), hits[size_t(chunk)].end());
        // Nothing is told yet when there are no hits; a later chunk tries again.
        if (first.empty() || isCancelled(cancelled)) return;
        firstHits(first);
        firstHits = {};
    }

    std::vector<SearchHit> scanChunk(int chunk, const TextMatcher& matcher) const {
        std::vector<SearchHit> found;
        // The last chunk may be shorter: with 1300 entries, chunk 2 covers 1024 to 1299.
        const size_t end = std::min(entries->size(), size_t(chunk + 1) * EntriesPerChunk);
        for (size_t at = size_t(chunk) * EntriesPerChunk; at < end && !isCancelled(cancelled); ++at) {
            const IndexedNode& node = *(*entries)[at];
            // Fields are tried in the order title, text, tags, and the first one with a match
            // decides the hit.
            SearchHit hit{int(at), MatchField::Title, {}};
            if (fields.title) hit.found = matcher.find(node.title);
            if (!hit.found.count && fields.text) hit = {int(at), MatchField::Text, matcher.find(node.text)};
            if (!hit.found.count && fields.tags) hit = {int(at), MatchField::Tags, matcher.find(node.tags)};
            if (hit.found.count) found.push_back(hit);
        }
        return found;
    }
};

}  // namespace

std::vector<SearchHit> IndexSearch::run(IndexEntries entries, const QString& searchText, MatchOptions options,
                                        SearchFields fields, std::shared_ptr<const std::atomic<bool>> cancelled,
                                        FirstHits firstHits) {
    // Null entries or an empty search text return at once, without any threads.
    if (!entries || TextMatcher(searchText, options).isEmpty()) return {};
    auto scan = std::make_shared<Scan>();
    scan->entries = std::move(entries);
    scan->searchText = searchText;
    scan->options = options;
    scan->fields = fields;
    scan->cancelled = std::move(cancelled);
    scan->firstHits = std::move(firstHits);
    // Rounds up, so 1300 entries give 3 chunks. With no entries there are 0 chunks: no helpers
    // start, work does nothing and the wait below returns at once.
    scan->chunks = int((scan->entries->size() + EntriesPerChunk - 1) / EntriesPerChunk);
    scan->hits.resize(size_t(scan->chunks));
    scan->chunkDone.resize(size_t(scan->chunks));
    // At most one helper fewer than the ideal thread count, since the caller works too, and never
    // more helpers than the chunks left after the caller's first.
    const int helpers = std::min(QThread::idealThreadCount() - 1, scan->chunks - 1);
    // Each helper holds its own reference to the scan, so it can still finish its loop after run
    // has returned.
    for (int i = 0; i < helpers; ++i) QThreadPool::globalInstance()->start([scan] { scan->work(); });
    scan->work();
    {
        std::unique_lock<std::mutex> hold(scan->lock);
        scan->allDone.wait(hold, [&] { return scan->done == scan->chunks; });
    }
    std::vector<SearchHit> all;
    // A cancelled search gives nothing, even when every chunk has finished.
    if (isCancelled(scan->cancelled)) return all;
    for (std::vector<SearchHit>& part : scan->hits) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The worker hands its results over only while the search object is there to take them.
struct LiveSearch::Mailbox {
    // Shared by the search object and every worker; owner may only be read or cleared while lock
    // is held.
    std::mutex lock;
    LiveSearch* owner = nullptr;
};

LiveSearch::LiveSearch(QObject* parent) : QObject(parent), mailbox_(std::make_shared<Mailbox>()) {
    mailbox_->owner = this;
}

// After owner is cleared under the lock, no new delivery can start, and one already holding the
// lock finishes before this returns.
LiveSearch::~LiveSearch() {
    cancel();
    const std::lock_guard<std::mutex> hold(mailbox_->lock);
    mailbox_->owner = nullptr;
}

void LiveSearch::cancel() {
    // The flag is set for the running search and then dropped, so a later start creates a new flag
    // and the old search's flag stays true.
    if (cancelled_) cancelled_->store(true);
    cancelled_.reset();
}

void LiveSearch::start(IndexEntries entries, const QString& searchText, MatchOptions options,
                       SearchFields fields) {
    cancel();
    auto cancelled = std::make_shared<std::atomic<bool>>(false);
    cancelled_ = cancelled;
    QThreadPool::globalInstance()->start([mailbox = mailbox_, cancelled, entries = std::move(entries), searchText,
                                          options, fields] {
        // First hits go out with complete false and become firstFound.
        const auto first = [mailbox, cancelled](const std::vector<SearchHit>& hits) {
            deliver(mailbox, cancelled, hits, false);
        };
        deliver(mailbox, cancelled, IndexSearch::run(entries, searchText, options, fields, cancelled, first), true);
    });
}

void LiveSearch::deliver(const std::shared_ptr<Mailbox>& mailbox, const std::shared_ptr<std::atomic<bool>>& cancelled,
                         std::vector<SearchHit> hits, bool complete) {
    const std::lock_guard<std::mutex> hold(mailbox->lock);
    // Checked under the lock so that the owner cannot be destroyed while the call is being posted.
    if (!mailbox->owner || cancelled->load()) return;
    LiveSearch* owner = mailbox->owner;
    // Queued, so the signals are emitted on the owner's thread rather than the worker's.
    QMetaObject::invokeMethod(
        owner,
        [owner, cancelled, complete, hits = std::move(hits)] {
            // Checked again, because cancel can run between posting and delivery; results of a
            // search that has been replaced are never emitted.
            if (cancelled->load()) return;
            if (complete)
                emit owner->finished(hits);
            else
                emit owner->firstFound(hits);
        },
        Qt::QueuedConnection);
}

}  // namespace scrivora
