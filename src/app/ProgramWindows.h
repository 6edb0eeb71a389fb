#pragma once

#include <QStringList>

#include <memory>

namespace scrivora {

class GoToRecordBox;
class ParagraphAttributes;
class SearchIndexFeed;
class TAboutBox;
class TDialogSettings;
class TMainForm;
class TParagraphSettings;
class TSearchForm;
class UserDialogs;

// The program's windows, made in a fixed order: the main window first, so that its creation (settings,
// language, the command-line document) runs before any other window exists and each of them can take
// its texts from the language already chosen.
class ProgramWindows {
public:
    // `stateFile`: see TMainForm.
    ProgramWindows(UserDialogs& dialogs, const QStringList& arguments, const QString& stateFile = QString());
    ~ProgramWindows();

    TMainForm& mainForm() const { return *mainForm_; }
    TAboutBox& aboutBox() const { return *aboutBox_; }
    TSearchForm& searchForm() const { return *searchForm_; }
    GoToRecordBox& goToRecordBox() const { return *goToRecordBox_; }
    TDialogSettings& dialogSettings() const { return *dialogSettings_; }
    TParagraphSettings& paragraphSettings() const { return *paragraphSettings_; }

private:
    void connectSearchKeys();

    std::unique_ptr<TMainForm> mainForm_;
    // The paragraphs of the main window's editor, as the paragraph dialog reads and writes them.
    std::unique_ptr<ParagraphAttributes> paragraphAttributes_;
    // Owned by the main window.
    TAboutBox* aboutBox_;
    // The open document's text in memory for the search window.
    SearchIndexFeed* searchIndex_;
    TSearchForm* searchForm_;
    TDialogSettings* dialogSettings_;
    TParagraphSettings* paragraphSettings_;
    GoToRecordBox* goToRecordBox_;
};

}  // namespace scrivora
