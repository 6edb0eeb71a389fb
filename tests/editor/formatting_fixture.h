#pragma once

#include "app/scripted_dialogs_fixture.h"
#include "editor/CharacterFormatCommands.h"
#include "editor/FormatControls.h"
#include "editor/FormatToolBarSync.h"
#include "editor/ParagraphCommands.h"
#include "editor/RecordEditor.h"

#include <QToolBar>

namespace scrivora::testing {

// An editor in editing mode with the two formatting tool bars beside it and scripted dialogs; the tool
// bars follow the caret.
// The text is "Alpha beta\nGamma\nDelta", 10-point Tahoma as the program's default font.
class FormattingHarness {
public:
    FormattingHarness();

    RecordEditor editor;
    QToolBar characterBar;
    QToolBar paragraphBar;
    FormatControls controls;
    ScriptedUserDialogs dialogs;

    CharacterFormatCommands characters() { return CharacterFormatCommands(editor, controls, dialogs); }
    ParagraphCommands paragraphs() { return ParagraphCommands(editor, controls, dialogs); }
    void sync() { FormatToolBarSync(editor, controls).RichEdit_ContentSelectionChange(); }

    // Selects characters [from, to) of the text; from == to puts the caret there.
    void select(int from, int to);
    // Clicks a tool button as a user would: a toggle button changes its pressed look first.
    void click(QToolButton* button, void (CharacterFormatCommands::*handler)());
    // The character format of the character at `position`.
    QTextCharFormat formatAt(int position) const;
    // Selects the first occurrence of `text`.
    void selectText(const QString& text);
    void clickParagraphButton(QToolButton* button, void (ParagraphCommands::*handler)());
};

// The words and paragraphs of a note formatted with every formatting command: each character
// command on its own word (named after it) and each paragraph kind on its own paragraph.
void formatWithEveryCommand(FormattingHarness& h);
// The note's lines, each named after what formats it.
QStringList everyCommandLines();

}  // namespace scrivora::testing
