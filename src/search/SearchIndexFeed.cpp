#include "search/SearchIndexFeed.h"

#include "document/NodeList.h"
#include "window/DocumentState.h"

#include <QTextDocument>
#include <QTextEdit>

namespace scrivora {

namespace {

// How soon after a document is read its index starts to be built; the model tells of no open.
constexpr int DocumentWatchMs = 250;

}  // namespace

SearchIndexFeed::SearchIndexFeed(const DocumentState& document, QObject* parent)
    : QObject(parent), document_(document), index_(document.XMLData) {
    const DocumentModel& model = document.model;
    connect(&model, &DocumentModel::nodeInserted, this, [this](pugi::xml_node element) {
        ++changes_;
        index_.refresh(element);
    });
    connect(&model, &DocumentModel::nodeRemoving, this, [this](pugi::xml_node element) {
        ++changes_;
        index_.forget(element);
    });
    connect(&model, &DocumentModel::nodeChanged, this, [this](pugi::xml_node element) {
        ++changes_;
        index_.refreshNode(element);
    });
    connect(&model, &DocumentModel::nodeMoved, this, [this] { ++changes_; });
    connect(&index_, &TextIndex::completed, this, &SearchIndexFeed::indexChanged);
    connect(&documentWatch_, &QTimer::timeout, this, &SearchIndexFeed::catchUpWithDocument);
    documentWatch_.start(DocumentWatchMs);
}

void SearchIndexFeed::watchEditor(QTextEdit& editor, std::function<pugi::xml_node()> shownRecord) {
    editor_ = &editor;
    shownRecord_ = std::move(shownRecord);
}

TextIndex& SearchIndexFeed::index() {
    catchUpWithDocument();
    catchUpWithEditor();
    return index_;
}

TextIndex& SearchIndexFeed::completeIndex() {
    index().completeNow();
    return index_;
}

quint64 SearchIndexFeed::changes() {
    catchUpWithDocument();
    return changes_;
}

void SearchIndexFeed::catchUpWithDocument() {
    if (document_.XMLData.generation() == generation_) return;
    generation_ = document_.XMLData.generation();
    ++changes_;
    shownElement_ = pugi::xml_node();
    shownRevision_ = -1;
    if (document_.isOpen())
        index_.rebuild();
    else
        index_.clear();
    emit indexChanged();
}

// The shown record is searched as it stands on screen; the editor's text is read again only when it
// changed, and an encrypted record's text stays only while it is shown.
void SearchIndexFeed::catchUpWithEditor() {
    if (!editor_ || !shownRecord_) return;
    pugi::xml_node shown = shownRecord_();
    if (shown && !isRecordElement(shown)) shown = pugi::xml_node();
    const int revision = editor_->document()->revision();
    if (shown == shownElement_ && revision == shownRevision_) return;
    shownElement_ = shown;
    shownRevision_ = revision;
    index_.setShownText(shown, shown ? editor_->toPlainText() : QString());
}

}  // namespace scrivora
