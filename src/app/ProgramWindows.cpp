/*
 * Creates the program's windows and links them once the main window exists: the search index and
 * the search window read the main window's document, tree and editor. The main window is held by a
 * unique_ptr. The other windows are parented to it and so die with it. Besides the constructor's
 * links, connectSearchKeys feeds the shown record to the search parts and installs Ctrl+G, F3 and
 * Shift+F3.
 */
#include "app/ProgramWindows.h"

#include "help/TAboutBox.h"
#include "app/TMainForm.h"
#include "config/TDialogSettings.h"
#include "editor/ParagraphAttributes.h"
#include "editor/RecordEditor.h"
#include "editor/TParagraphSettings.h"
#include "localization/WindowTexts.h"
#include "records/RecordTree.h"
#include "search/GoToRecordBox.h"
#include "search/SearchIndexFeed.h"
#include "search/TSearchForm.h"

#include <QShortcut>

namespace scrivora {

// Members are initialised in declaration order, which is also the order of this list. Each entry
// can therefore use the ones above it: paragraphAttributes_ uses the editor, and searchForm_ uses
// searchIndex_.
ProgramWindows::ProgramWindows(UserDialogs& dialogs, const QStringList& arguments, const QString& stateFile)
    : mainForm_(std::make_unique<TMainForm>(dialogs, arguments, stateFile)),
      paragraphAttributes_(std::make_unique<ParagraphAttributes>(*mainForm_->widgets().RichEdit_Content)),
      aboutBox_(new TAboutBox(dialogs, mainForm_.get())),
      searchIndex_(new SearchIndexFeed(mainForm_->document(), mainForm_.get())),
      searchForm_(new TSearchForm(mainForm_->document(), *mainForm_->widgets().TreeView1, *searchIndex_,
                                  mainForm_.get())),
      dialogSettings_(mainForm_->makeDialogSettings()),
      paragraphSettings_(new TParagraphSettings(*paragraphAttributes_, mainForm_.get())),
      goToRecordBox_(new GoToRecordBox(*mainForm_->widgets().TreeView1, mainForm_.get())) {
    mainForm_->setSearchForm(searchForm_);
    QObject::connect(searchForm_, &TSearchForm::resultChosen, mainForm_.get(), &TMainForm::showSearchResult);
    localizeWindow(*searchForm_, searchFormTexts());
    localizeWindow(*paragraphSettings_, paragraphSettingsTexts());
    connectSearchKeys();
}

// The record the editor shows, for the search index and for selecting a match in it.
void ProgramWindows::connectSearchKeys() {
    const DocumentState& document = mainForm_->document();
    // The lambda captures the document by reference and reads currentNode on every call. It
    // therefore reports the record shown at the time it is asked, and a null xml_node when no
    // record is shown.
    const auto shownRecord = [&document] {
        return document.currentNode ? document.currentNode->element() : pugi::xml_node();
    };
    searchIndex_->watchEditor(*mainForm_->widgets().RichEdit_Content, shownRecord);
    searchForm_->watchEditor(*mainForm_->widgets().RichEdit_Content, shownRecord);
    QObject::connect(goToRecordBox_, &GoToRecordBox::recordChosen, mainForm_.get(), &TMainForm::showSearchResult);
    auto* goTo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_G), mainForm_.get());
    QObject::connect(goTo, &QShortcut::activated, goToRecordBox_, &GoToRecordBox::open);
    // Builds two keys from one loop: F3 with backward = false and Shift+F3 with backward = true.
    // ApplicationShortcut makes them fire in any window of the program, including the search
    // window itself.
    for (const bool backward : {false, true}) {
        auto* key = new QShortcut(QKeySequence(backward ? Qt::SHIFT | Qt::Key_F3 : QKeyCombination(Qt::Key_F3)),
                                  mainForm_.get());
        key->setContext(Qt::ApplicationShortcut);
        QObject::connect(key, &QShortcut::activated, searchForm_,
                         [this, backward] { searchForm_->goToMatch(backward); });
    }
}

// Defined here, where the owned types are complete, so that the unique_ptr members can delete
// them.
ProgramWindows::~ProgramWindows() = default;

}  // namespace scrivora
