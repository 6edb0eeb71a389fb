#pragma once

#include "dialogs/UserDialogs.h"
#include "editor/PictureFile.h"

#include <QByteArray>
#include <QFont>

namespace scrivora {

class RecordEditor;

// Puts tables, hyperlinks, links to files, RTF and picture files and unformatted text into the record
// editor. Everything lands at the selection, replacing it where the command replaces, whatever text the
// record already holds; the clipboard is only read, by the unformatted paste. Nothing happens while the
// editor is read-only.
class ContentInsertion {
public:
    // `openDialog` is the document open dialog, whose settings the file commands start from; `baseFont`
    // is the configured default font, that of an inserted file link.
    ContentInsertion(RecordEditor& editor, UserDialogs& dialogs, const FileDialogRequest& openDialog,
                     const QFont& baseFont)
        : editor_(editor), dialogs_(dialogs), openDialog_(openDialog), baseFont_(baseFont) {}

    // A table of `columns` columns (2 to 10) and ten rows.
    void TableInsertClick(int columns);
    void InsertRTFResource(const QString& resourceName);
    void mnu_InsertHyperLinkOnTextClick();
    void InsertHyperLinkField(const QString& url, const QString& displayText);
    void mnu_LinkToFileClick();
    void mnu_ImportFileClick();
    void mnu_PasteNoneFormatClick();

    // The open dialog of the two file commands.
    FileDialogRequest linkToFileDialog() const;
    FileDialogRequest importFileDialog() const;

private:
    static QString withAllSupportedFirst(const QString& filter);
    void insertFragment(const QByteArray& fragment);
    void importFile(const QString& fileName);
    void appendRtfFile(const QString& fileName);
    void insertPictureFile(const QString& fileName, PictureFile::Format format);

    RecordEditor& editor_;
    UserDialogs& dialogs_;
    FileDialogRequest openDialog_;
    QFont baseFont_;
};

}  // namespace scrivora
