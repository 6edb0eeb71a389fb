#pragma once

#include "crypto/SecretText.h"
#include "document/XmlDocument.h"

#include <QObject>
#include <QString>
#include <QUndoStack>
#include <QVariant>

#include <pugixml.hpp>

#include <functional>

namespace scrivora {

// The one way to change an open document. Every change of the tree, of an element's attributes or
// text, and of the document password is a step on the undo stack that can take itself back; whoever
// shows the document follows the signals, so nothing else has to keep a view in step with the XML.
// Each step's text is the language key of its name ("sStepDelete", ...): the window shows the name in
// the language in force, which the model knows nothing of.
class DocumentModel : public QObject {
    Q_OBJECT

public:
    // Steps kept for taking back: each stored record keeps its text before and after, so a long
    // session of editing large records must not hold every version it ever had.
    static constexpr int HistoryLimit = 100;

    // `xml` and `password` are the open document's and outlive the model.
    DocumentModel(XmlDocument& xml, SecretText& password, QObject* parent = nullptr);

    XmlDocument& xml() { return xml_; }
    const XmlDocument& xml() const { return xml_; }
    QUndoStack& undoStack() { return steps_; }

    // Forgets every step: the document as it is now is the one on disk (opened, created or closed).
    void startHistory();
    // The document as it is now was written to its file.
    void markSaved() { steps_.setClean(); }
    // No step was made, or every step since the last save was taken back.
    bool isAtSavedState() const { return steps_.isClean(); }

    // A new child element at the end of `parent` with a `title` and, unless null, a first text.
    pugi::xml_node appendElement(pugi::xml_node parent, const QString& name, const QString& title,
                                 const QString* text);
    // Removes `element` with everything inside it.
    void removeElement(pugi::xml_node element);
    // Takes `node` out of its place and puts it just before `destination`, among its siblings; nothing
    // happens when `destination` is `node` or inside it.
    void moveBefore(pugi::xml_node node, pugi::xml_node destination);
    // Takes `node` out of its place and makes it the last child of `parent`; nothing happens when
    // `parent` is `node` or inside it.
    void moveToEnd(pugi::xml_node node, pugi::xml_node parent);
    // Puts a copy of `node` with everything inside it just before `before` among the children of
    // `parent`, or last when `before` is null, and returns it. The copy and its descendants carry no
    // `uid`: an identity belongs to one element only.
    pugi::xml_node copyTo(pugi::xml_node node, pugi::xml_node parent, pugi::xml_node before);
    // Puts a copy of `subtree`, made elsewhere (an import), as the last child of `parent` in one step
    // named `stepName` (a language key), and returns it.
    pugi::xml_node insertSubtree(pugi::xml_node subtree, pugi::xml_node parent, const QString& stepName);
    // Runs `change` on `element`; what it did to the element's attributes and first text becomes one
    // step named `stepName` (a language key). A change that leaves the element as it was makes no step.
    void changeElement(pugi::xml_node element, const std::function<void(pugi::xml_node)>& change,
                       const QString& stepName = QStringLiteral("sStepChange"));
    // Makes the document element's attributes and everything inside it those of `replacement`'s, as one
    // step named `stepName` (a language key; a merge of another version of the document).
    void replaceContent(pugi::xml_node replacement, const QString& stepName);
    // Whole-document encryption: an empty password makes the document plain.
    void setDocumentPassword(QStringView password);

signals:
    // `element` and the nodes inside it now stand in the document.
    void nodeInserted(pugi::xml_node element);
    // `element` and the nodes inside it are about to leave the document; their handles still work.
    void nodeRemoving(pugi::xml_node element);
    // `element` now stands at another place, with everything inside it.
    void nodeMoved(pugi::xml_node element);
    // `element`'s attributes or text changed.
    void nodeChanged(pugi::xml_node element);
    // Heard before `nodeRemoving` when a step takes `element` out: a view may leave in `note` what it
    // wants back should the same step put the subtree back (an undone delete, a redone add).
    void subtreeLeaving(pugi::xml_node element, QVariant& note);
    // Heard after `nodeInserted`, with the note left when the subtree last went; empty the first time.
    void subtreeReturned(pugi::xml_node element, const QVariant& note);

private:
    void moveTo(pugi::xml_node node, pugi::xml_node parent, int index);

    XmlDocument& xml_;
    SecretText& password_;
    QUndoStack steps_;
};

}  // namespace scrivora
