/*
 * Keeps, per DOM element, an unchanging entry of folded title, tags and reader text, keyed by the
 * element's internal pointer. Indexing reads titles and tags at once and marks each readable
 * record as waiting with a fresh ticket; its stored text is copied into batches on this thread and
 * made plain on pool threads. Results come back under a mutex and are taken here by a queued call,
 * which keeps a text only if its ticket is still current. Small reindexes skip the workers.
 */
#include "search/TextIndex.h"

#include "document/NodeAccess.h"
#include "document/RecordText.h"
#include "document/XmlDocument.h"
#include "rtf/RtfPlainText.h"
#include "search/RecordSearch.h"

#include <QThread>

#include <utility>

namespace scrivora {

namespace {

// A batch is worth a worker's start, and small enough that the first nodes are soon searchable.
constexpr int BatchNodes = 256;
// A batch stops taking nodes once it holds 256 or has reached 4 MiB, so the last text added may
// carry it past that.
constexpr qsizetype BatchBytes = 4 << 20;
// A change of at most this many records (an edit, a paste, an undo) is indexed before the command
// returns; a larger one (a merge) goes to the workers.
constexpr int AtOnceRecords = 64;

const void* keyOf(pugi::xml_node element) {
    return element.internal_object();
}

pugi::xml_node firstElementChild(pugi::xml_node node) {
    pugi::xml_node child = node.first_child();
    while (child && child.type() != pugi::node_element) child = child.next_sibling();
    return child;
}

pugi::xml_node nextElementSibling(pugi::xml_node node) {
    pugi::xml_node next = node.next_sibling();
    while (next && next.type() != pugi::node_element) next = next.next_sibling();
    return next;
}

// The element after `node` in document order within `root`'s subtree; null after the last.
pugi::xml_node nextWithin(pugi::xml_node node, pugi::xml_node root) {
    // Children first, else climb until an ancestor has a next sibling, never past root, so root's
    // own siblings are never visited.
    if (const pugi::xml_node child = firstElementChild(node)) return child;
    while (node != root && !nextElementSibling(node)) node = node.parent();
    return node == root ? pugi::xml_node() : nextElementSibling(node);
}

FoldedText readerText(const QByteArray& stored) {
    return FoldedText(rtf::plainText(recordBytes(QString::fromUtf8(stored))));
}

bool holdsReadableText(const XmlDocument& document, pugi::xml_node element) {
    if (!isRecordElement(element)) return false;
    const pugi::xml_node first = element.first_child();
    // A record counts only when its first child holds non-empty text; an element child or no child
    // means nothing to extract.
    if (!first || first.type() == pugi::node_element || first.value()[0] == '\0') return false;
    // An encrypted record gets no text here; only setShownText can give it one.
    return FindAttributesInXMLData(document, element, QStringLiteral("crypt")) != QLatin1String("true");
}

// Read as the node access reads attributes: an element with nothing inside has none. Straight from
// the DOM, since this runs for every node of a large document on the window's thread.
QString tagsOf(pugi::xml_node element) {
    static const char* const names[] = {"tag1", "tag2", "tag3", "tag4", "tag5", "tag6", "tag7", "tag8"};
    // An element with no children yields seven spaces, the same as eight empty tags joined, so
    // both fold alike.
    if (!element.first_child()) return QString(7, u' ');
    QString tags;
    for (const char* name : names) {
        if (name != names[0]) tags += u' ';
        tags += QString::fromUtf8(element.attribute(name).value());
    }
    return tags;
}

IndexedNodePtr withText(const IndexedNode& node, const FoldedText& text) {
    // Entries are shared and never changed once made, so a copy with the new text replaces the old
    // one.
    auto made = std::make_shared<IndexedNode>(node);
    made->text = text;
    made->textPending = false;
    return made;
}

}  // namespace

// A batch of stored texts copied out of the DOM, turned into plain text on a worker.
struct TextIndex::Job {
    std::vector<Extracted> items;
    std::vector<QByteArray> stored;
};

TextIndex::TextIndex(const XmlDocument& document, QObject* parent) : QObject(parent), document_(document) {
    pool_.setMaxThreadCount(std::max(1, QThread::idealThreadCount()));
}

TextIndex::~TextIndex() {
    // The queue is dropped first so the wait covers only jobs already started, which must end
    // before the members they lock and fill are destroyed.
    queue_.clear();
    pool_.waitForDone();
}

void TextIndex::clear() {
    nodes_.clear();
    waiting_.clear();
    queue_.clear();
    shown_ = pugi::xml_node();
    shownEntry_.reset();
}

void TextIndex::rebuild(const std::vector<pugi::xml_node>& first) {
    clear();
    if (!document_.isActive()) return;
    std::deque<pugi::xml_node> later;
    index(document_.documentElement(), true, later);
    // Waiting nodes of `first` are queued ahead of the document's order; they stay in `later` as
    // well.
    for (const pugi::xml_node element : first)
        if (waiting_.contains(keyOf(element))) queue_.push_back(element);
    queue_.insert(queue_.end(), later.begin(), later.end());
    scheduleJobs();
}

void TextIndex::refresh(pugi::xml_node element) {
    reindex(element, true);
}

void TextIndex::refreshNode(pugi::xml_node element) {
    reindex(element, false);
}

void TextIndex::reindex(pugi::xml_node element, bool withDescendants) {
    if (!element || !document_.isActive()) return;
    std::deque<pugi::xml_node> order;
    index(element, withDescendants, order);
    // Up to 64 records are made plain right here, so a search just after the command sees them;
    // more go to the workers.
    if (order.size() <= size_t(AtOnceRecords)) {
        for (const pugi::xml_node record : order) {
            waiting_.remove(keyOf(record));
            nodes_.insert(keyOf(record), withText(*nodes_.value(keyOf(record)),
                                                  readerText(QByteArray(record.first_child().value()))));
        }
    } else {
        queue_.insert(queue_.end(), order.begin(), order.end());
        scheduleJobs();
    }
    // The shown record keeps its editor text; only its fresh title and tags are taken over.
    if (shown_ && nodes_.contains(keyOf(shown_)) && shownEntry_)
        shownEntry_ = withText(*nodes_.value(keyOf(shown_)), shownEntry_->text);
}

void TextIndex::forget(pugi::xml_node element) {
    for (pugi::xml_node node = element; node; node = nextWithin(node, element)) {
        nodes_.remove(keyOf(node));
        waiting_.remove(keyOf(node));
        if (node == shown_) setShownText({}, {});
    }
}

void TextIndex::setShownText(pugi::xml_node element, const QString& text) {
    shown_ = element;
    const IndexedNodePtr stored = element ? nodes_.value(keyOf(element)) : IndexedNodePtr();
    // An element that is null or not in the index leaves no shown entry.
    shownEntry_ = stored ? withText(*stored, FoldedText(text)) : IndexedNodePtr();
}

// Every element counts, titled or not: a node renamed to an empty title stays in the window's tree.
void TextIndex::index(pugi::xml_node element, bool withDescendants, std::deque<pugi::xml_node>& order) {
    for (pugi::xml_node node = element; node; node = withDescendants ? nextWithin(node, element) : pugi::xml_node()) {
        IndexedNodePtr made = indexed(node);
        if (made->textPending) {
            // A fresh ticket marks any result still owed for this node as stale, so takeFinished
            // drops it.
            waiting_.insert(keyOf(node), nextTicket_++);
            order.push_back(node);
        } else {
            // A node that no longer holds readable text stops waiting, and a late result for it is
            // dropped.
            waiting_.remove(keyOf(node));
        }
        nodes_.insert(keyOf(node), std::move(made));
    }
}

IndexedNodePtr TextIndex::indexed(pugi::xml_node node) {
    auto made = std::make_shared<IndexedNode>();
    made->title = FoldedText(QString::fromUtf8(node.attribute("title").value()));
    made->tags = FoldedText(tagsOf(node));
    made->textPending = holdsReadableText(document_, node);
    return made;
}

void TextIndex::scheduleJobs() {
    while (jobsRunning_ < pool_.maxThreadCount() && !queue_.empty()) startJob();
}

// The DOM is read here, on the document's thread; the worker sees only the copies.
void TextIndex::startJob() {
    auto job = std::make_shared<Job>();
    qsizetype bytes = 0;
    while (!queue_.empty() && int(job->items.size()) < BatchNodes && bytes < BatchBytes) {
        const pugi::xml_node element = queue_.front();
        queue_.pop_front();
        const auto waiting = waiting_.constFind(keyOf(element));
        if (waiting == waiting_.constEnd()) continue;
        job->stored.emplace_back(element.first_child().value());
        bytes += job->stored.back().size();
        // The ticket travels with the key, so takeFinished can tell whether the node was indexed
        // anew meanwhile.
        job->items.push_back({keyOf(element), waiting.value(), FoldedText()});
    }
    // When every node taken was skipped, no job starts and none counts as running.
    if (job->items.empty()) return;
    ++jobsRunning_;
    pool_.start([this, job] {
        for (size_t i = 0; i < job->items.size(); ++i) job->items[i].text = readerText(job->stored[i]);
        const std::lock_guard<std::mutex> hold(finishedLock_);
        for (Extracted& item : job->items) finished_.push_back(std::move(item));
        finished_.push_back({nullptr, 0, FoldedText()});  // the end of one job
        // One queued call takes everything finished before it runs; the flag, set under the same
        // lock, keeps more calls from being queued meanwhile.
        if (!takeScheduled_) {
            takeScheduled_ = true;
            QMetaObject::invokeMethod(this, [this] { takeFinished(); }, Qt::QueuedConnection);
        }
    });
}

void TextIndex::takeFinished() {
    std::vector<Extracted> taken;
    {
        const std::lock_guard<std::mutex> hold(finishedLock_);
        // Swapping under the lock lets workers go on appending while this thread stores.
        taken.swap(finished_);
        takeScheduled_ = false;
    }
    for (Extracted& item : taken) {
        // Each null key closes one job, so jobsRunning_ counts down once per job.
        if (!item.key) {
            --jobsRunning_;
            continue;
        }
        const auto waiting = waiting_.constFind(item.key);
        // A result whose ticket no longer matches belongs to an older reading of the node and is
        // dropped.
        if (waiting != waiting_.constEnd() && waiting.value() == item.ticket) store(item.key, item.text);
    }
    scheduleJobs();
    // Only a call that took something emits, once nothing waits and no job runs.
    if (taken.size() && waiting_.isEmpty() && jobsRunning_ == 0) emit completed();
}

void TextIndex::store(const void* key, const FoldedText& text) {
    waiting_.remove(key);
    const IndexedNodePtr before = nodes_.value(key);
    if (before) nodes_.insert(key, withText(*before, text));
}

void TextIndex::completeNow() {
    do {
        // Each round starts what the pool holds, waits for it and takes the results on this
        // thread.
        scheduleJobs();
        pool_.waitForDone();
        takeFinished();
    } while (!queue_.empty());
}

IndexedNodePtr TextIndex::entry(pugi::xml_node element) const {
    // The editor's entry wins for the shown record, so a search sees its unsaved text.
    if (element && element == shown_ && shownEntry_) return shownEntry_;
    return nodes_.value(keyOf(element));
}

std::vector<IndexedNodePtr> TextIndex::entries(const std::vector<DocumentNode>& nodes) const {
    // One shared empty entry stands for every node outside the index, so the result never holds
    // null.
    static const IndexedNodePtr none = std::make_shared<IndexedNode>();
    std::vector<IndexedNodePtr> found;
    found.reserve(nodes.size());
    for (const DocumentNode& node : nodes) {
        IndexedNodePtr entry = this->entry(node.element);
        found.push_back(entry ? std::move(entry) : none);
    }
    return found;
}

qsizetype TextIndex::textBytes() const {
    qsizetype bytes = 0;
    for (const IndexedNodePtr& node : nodes_) bytes += node->title.bytes() + node->text.bytes() + node->tags.bytes();
    return bytes;
}

}  // namespace scrivora
