#pragma once

#include "document/NodeList.h"
#include "search/IndexedNode.h"

#include <QHash>
#include <QObject>
#include <QThreadPool>

#include <pugixml.hpp>

#include <deque>
#include <mutex>
#include <vector>

namespace scrivora {

class XmlDocument;

// The text of every node of a document, as a reader sees it, kept in memory for searching as the user
// types: titles and tags are read at once, record texts are turned from RTF into plain text on worker
// threads. Only what the document's own thread copied out of the DOM is read there, so the DOM is never
// shared. An encrypted record's text is held only while it is open (setShownText), and nothing of the
// index is ever written anywhere.
class TextIndex : public QObject {
    Q_OBJECT

public:
    explicit TextIndex(const XmlDocument& document, QObject* parent = nullptr);
    ~TextIndex() override;

    // Forgets everything and indexes the document's nodes anew, the texts in the background, those of
    // `first` (the nodes a reader sees now) before the others.
    void rebuild(const std::vector<pugi::xml_node>& first = {});
    // Forgets everything, as when no document is open.
    void clear();
    // `element` and everything inside it are new or changed.
    void refresh(pugi::xml_node element);
    // `element`'s own title, tags or text changed.
    void refreshNode(pugi::xml_node element);
    // `element` and everything inside it are leaving the document.
    void forget(pugi::xml_node element);
    // The record the editor shows, with its text as the editor holds it, typed and not stored, or
    // deciphered; null when it shows none. The record shown before goes back to its stored text.
    void setShownText(pugi::xml_node element, const QString& text);

    bool isComplete() const { return waiting_.isEmpty(); }
    // Turns every text still waiting into plain text on this thread, and takes what the workers made.
    void completeNow();
    // What the search reads of `element`; null when it is not in the index.
    IndexedNodePtr entry(pugi::xml_node element) const;
    // The entries of `nodes` in that order; a node outside the index has an empty one.
    std::vector<IndexedNodePtr> entries(const std::vector<DocumentNode>& nodes) const;
    // The memory the texts take, in bytes.
    qsizetype textBytes() const;

signals:
    // Every text waiting has been made.
    void completed();

private:
    struct Extracted {
        const void* key;
        quint64 ticket;
        FoldedText text;
    };
    struct Job;

    void index(pugi::xml_node element, bool withDescendants, std::deque<pugi::xml_node>& order);
    void reindex(pugi::xml_node element, bool withDescendants);
    IndexedNodePtr indexed(pugi::xml_node node);
    void scheduleJobs();
    void startJob();
    void takeFinished();
    void store(const void* key, const FoldedText& text);

    const XmlDocument& document_;
    QHash<const void*, IndexedNodePtr> nodes_;
    QHash<const void*, quint64> waiting_;  // the nodes whose text is still to be made, by ticket
    std::deque<pugi::xml_node> queue_;     // the same, in the order they are to be made
    quint64 nextTicket_ = 1;
    pugi::xml_node shown_;
    IndexedNodePtr shownEntry_;
    int jobsRunning_ = 0;
    bool takeScheduled_ = false;
    std::mutex finishedLock_;
    std::vector<Extracted> finished_;  // made by the workers and not taken yet, under finishedLock_
    QThreadPool pool_;
};

}  // namespace scrivora
