#include "app/ProgramWindows.h"

#include "help/TAboutBox.h"
#include "app/TMainForm.h"
#include "config/TDialogSettings.h"
#include "editor/ParagraphAttributes.h"
#include "editor/RecordEditor.h"
#include "editor/TParagraphSettings.h"
#include "localization/WindowTexts.h"
#include "records/RecordTree.h"
#include "search/TSearchForm.h"

namespace scrivora {

ProgramWindows::ProgramWindows(UserDialogs& dialogs, const QStringList& arguments, const QString& stateFile)
    : mainForm_(std::make_unique<TMainForm>(dialogs, arguments, stateFile)),
      paragraphAttributes_(std::make_unique<ParagraphAttributes>(*mainForm_->widgets().RichEdit_Content)),
      aboutBox_(new TAboutBox(dialogs, mainForm_.get())),
      searchForm_(new TSearchForm(mainForm_->document(), *mainForm_->widgets().TreeView1, mainForm_.get())),
      dialogSettings_(mainForm_->makeDialogSettings()),
      paragraphSettings_(new TParagraphSettings(*paragraphAttributes_, mainForm_.get())) {
    mainForm_->setSearchForm(searchForm_);
    QObject::connect(searchForm_, &TSearchForm::resultChosen, mainForm_.get(), &TMainForm::showSearchResult);
    localizeWindow(*searchForm_, searchFormTexts());
    localizeWindow(*paragraphSettings_, paragraphSettingsTexts());
}

ProgramWindows::~ProgramWindows() = default;

}  // namespace scrivora
