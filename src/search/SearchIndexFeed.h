#pragma once

#include "search/TextIndex.h"

#include <QObject>
#include <QTimer>

#include <functional>

class QTextEdit;

namespace scrivora {

struct DocumentState;

// Keeps the search index in step with the open document: rebuilt in the background when another
// document has been read, changed with every step of the document model, and holding the shown
// record's text as the editor has it.
class SearchIndexFeed : public QObject {
    Q_OBJECT

public:
    explicit SearchIndexFeed(const DocumentState& document, QObject* parent = nullptr);

    // `shownRecord` tells which element's text `editor` shows (null for none).
    void watchEditor(QTextEdit& editor, std::function<pugi::xml_node()> shownRecord);
    // The index as the document stands now, texts still in the making aside.
    TextIndex& index();
    // The same, with every text made.
    TextIndex& completeIndex();
    // Counts the document's changes and other documents read: the tree's nodes are as they were while
    // it stays the same.
    quint64 changes();

signals:
    // The index was rebuilt or the last text in the making is made.
    void indexChanged();

private:
    void catchUpWithDocument();
    void catchUpWithEditor();

    const DocumentState& document_;
    TextIndex index_;
    QTimer documentWatch_;
    // The document generation indexed; none at first, since a document may be open already.
    quint64 generation_ = ~quint64(0);
    quint64 changes_ = 0;
    QTextEdit* editor_ = nullptr;
    std::function<pugi::xml_node()> shownRecord_;
    pugi::xml_node shownElement_;
    int shownRevision_ = -1;
};

}  // namespace scrivora
