#include "search/RecordReplace.h"

#include "editor/RecordEditor.h"
#include "search/ReplaceDialog.h"

namespace scrivora {

// The dialog is the editor's: made on first use, then the same one with its texts and options.
void RecordReplace::ReplaceButtonClick() {
    if (!editor_.isEditable()) return;
    // A find text is one line: a selection over several paragraphs gives its first.
    const QString selected = editor_.textCursor().selectedText().section(QChar::ParagraphSeparator, 0, 0);
    auto* dialog = editor_.findChild<ReplaceDialog*>(QString(), Qt::FindDirectChildrenOnly);
    if (!dialog) dialog = new ReplaceDialog(editor_, dialogs_);
    dialog->showFor(selected);
    QTextCursor caret = editor_.textCursor();
    caret.setPosition(0);
    editor_.setTextCursor(caret);
}

}  // namespace scrivora
