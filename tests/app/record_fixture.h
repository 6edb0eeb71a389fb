#pragma once

#include "main_form_fixture.h"

#include "records/TreeNode.h"

#include <QByteArray>
#include <QString>

namespace scrivora {

}

namespace scrivora::testing {

// A document of one section, "Раздел", holding `items` (the XML of its child elements).
QByteArray sectionDocument(const QString& items);

// An `item` element; `text` goes in as its content, encrypted under `password` when one is given.
QString itemXml(const QString& title, const QString& attributes, const QByteArray& text,
                const QString& password = QString());

// A record text as the editor writes it: RTF.
QByteArray rtfText(const QString& words);
// The words of a stored record text, without its formatting.
QString storedWords(const QString& stored);

// A main window with a document of one section open, driven as a user drives it.
class RecordHarness : public MainFormHarness {
public:
    // Makes the window and shows it on the screen.
    bool showForm();
    // Opens sectionDocument(items) from a file in a window on the screen.
    bool openSection(const QString& items);

    TreeNode section() const;
    // The record at `index` in the section.
    TreeNode record(int index) const;
    // A mouse click on the node, its folders opened first: the tree moves its selection (committing
    // the record left), then shows the clicked record.
    void click(TreeNode node);
    // Clicks the node and switches the editor to editing mode.
    void clickAndEdit(TreeNode node);
    // Types at the end of the editor's text, as keys.
    void typeInEditor(const QString& text);
    void typeTag(int field, const QString& text);

    QString content(TreeNode node) const;
    QString attribute(TreeNode node, const QString& name) const;
};

}  // namespace scrivora::testing
