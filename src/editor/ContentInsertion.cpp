#include "editor/ContentInsertion.h"

#include "document/DocumentError.h"
#include "document/SafeFile.h"
#include "editor/PictureFile.h"
#include "editor/RecordEditor.h"
#include "editor/rtf/RecordRtf.h"
#include "editor/rtf/RtfPictureStore.h"
#include "localization/Messages.h"
#include "rtf/RtfFragments.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocumentFragment>
#include <QTextImageFormat>

namespace scrivora {

namespace {

// The picture formats by the last four characters of a file's name, lower-cased; ".jpeg" is none.
std::optional<PictureFile::Format> pictureFormat(const QString& ending) {
    using Format = PictureFile::Format;
    if (ending == u".jpg") return Format::Jpeg;
    if (ending == u".png") return Format::Png;
    if (ending == u".bmp") return Format::Bmp;
    if (ending == u".emf") return Format::EnhancedMetafile;
    if (ending == u".wmf") return Format::WindowsMetafile;
    return std::nullopt;
}

}  // namespace

// ---- Tables and hyperlinks ----

void ContentInsertion::TableInsertClick(int columns) {
    if (columns < rtf::MinTableColumns || columns > rtf::MaxTableColumns) return;
    InsertRTFResource(rtf::tableResourceName(columns));
}

void ContentInsertion::InsertRTFResource(const QString& resourceName) {
    if (!editor_.isEditable()) return;
    const QByteArray fragment = rtf::tableFragment(resourceName);
    if (!fragment.isEmpty()) insertFragment(fragment);
}

void ContentInsertion::mnu_InsertHyperLinkOnTextClick() {
    if (!editor_.isEditable()) return;
    const std::optional<QString> url =
        dialogs_.promptForText({Messages::text(QStringLiteral("string0066")),
                                Messages::text(QStringLiteral("string0067")), QString()});
    if (!url || url->isEmpty()) return;
    const QString selected = editor_.textCursor().selection().toPlainText();
    InsertHyperLinkField(*url, selected.isEmpty() ? *url : selected);
}

void ContentInsertion::InsertHyperLinkField(const QString& url, const QString& displayText) {
    if (!editor_.isEditable()) return;
    insertFragment(rtf::hyperlinkField(url, displayText));
}

// The fragment is read in at the selection itself rather than through a marker typed into the text and
// looked for in the whole record, which would hit a marker text the record already held.
void ContentInsertion::insertFragment(const QByteArray& fragment) {
    QTextCursor cursor = editor_.textCursor();
    cursor.beginEditBlock();
    cursor.removeSelectedText();
    rtf::insertFragment(cursor, rtf::fragmentDocument(fragment));
    cursor.endEditBlock();
    cursor.clearSelection();
    editor_.setTextCursor(cursor);
}

// ---- Files ----

FileDialogRequest ContentInsertion::linkToFileDialog() const {
    FileDialogRequest request = openDialog_;
    request.title = Messages::text(QStringLiteral("string0065"));
    // Every file: "*.*" would pass over names without a dot (README, Makefile).
    request.filter = Messages::text(QStringLiteral("sAllFiles")) + QStringLiteral("|*");
    request.defaultSuffix = QString();
    return request;
}

FileDialogRequest ContentInsertion::importFileDialog() const {
    FileDialogRequest request = openDialog_;
    request.title = Messages::text(QStringLiteral("string0064"));
    request.filter = withAllSupportedFirst(Messages::text(QStringLiteral("string0063")));
    request.defaultSuffix = QStringLiteral("rtf");
    return request;
}

// One choice that shows every kind at once, before the kinds one by one: a picture is found without
// first picking its kind.
QString ContentInsertion::withAllSupportedFirst(const QString& filter) {
    const QStringList parts = filter.split(u'|');
    QStringList patterns;
    for (qsizetype i = 1; i < parts.size(); i += 2) patterns << parts[i];
    return Messages::text(QStringLiteral("sAllSupportedFiles")) + u'|' + patterns.join(u';') + u'|' + filter;
}

// The link goes in before the selection, in the base font, and the selection stays where it was.
void ContentInsertion::mnu_LinkToFileClick() {
    if (!editor_.isEditable()) return;
    const std::optional<QString> fileName = dialogs_.chooseFileToOpen(linkToFileDialog());
    if (!fileName) return;
    const QTextCursor selection = editor_.textCursor();
    const int start = selection.selectionStart(), length = selection.selectionEnd() - start;
    QTextCursor cursor(editor_.document());
    cursor.setPosition(start);
    QTextCharFormat format;
    format.setFont(baseFont_);
    cursor.insertText(rtf::FileNameToURL(*fileName), format);
    QTextCursor restored(editor_.document());
    restored.setPosition(start);
    restored.setPosition(start + length, QTextCursor::KeepAnchor);
    editor_.setTextCursor(restored);
}

void ContentInsertion::mnu_ImportFileClick() {
    if (!editor_.isEditable()) return;
    const std::optional<QString> fileName = dialogs_.chooseFileToOpen(importFileDialog());
    if (fileName) importFile(*fileName);
    editor_.viewport()->update();
}

void ContentInsertion::importFile(const QString& fileName) {
    const QString ending = fileName.right(4).toLower();
    if (ending == u".rtf")
        appendRtfFile(fileName);
    else if (const std::optional<PictureFile::Format> format = pictureFormat(ending))
        insertPictureFile(fileName, *format);
}

// The record keeps its content, then comes an empty paragraph, then the file's content; the clipboard
// is not used, so whatever the user copied stays there.
void ContentInsertion::appendRtfFile(const QString& fileName) {
    QByteArray bytes;
    try {
        bytes = readWholeFile(fileName);
    } catch (const DocumentError& error) {
        dialogs_.showMessage(MessageKind::Error, error.reason());
        return;
    }
    QTextCursor cursor(editor_.document());
    cursor.beginEditBlock();
    cursor.movePosition(QTextCursor::End);
    cursor.insertBlock();
    cursor.insertBlock();
    rtf::insertRecordText(cursor, bytes);
    cursor.endEditBlock();
    editor_.setTextCursor(cursor);
}

void ContentInsertion::insertPictureFile(const QString& fileName, PictureFile::Format format) {
    const PictureFile file = PictureFile::load(fileName, format);
    if (file.image.isNull()) {
        dialogs_.showMessage(MessageKind::Error, file.error);
        return;
    }
    QTextCursor cursor = editor_.textCursor();
    QTextImageFormat image;
    image.setName(rtf::RtfPictureStore::add(*editor_.document(), file.picture, file.image));
    image.setWidth(file.image.width());
    image.setHeight(file.image.height());
    cursor.insertImage(image);
    editor_.setTextCursor(cursor);
}

// ---- Paste ----

void ContentInsertion::mnu_PasteNoneFormatClick() {
    if (!editor_.isEditable()) return;
    const QString text = QGuiApplication::clipboard()->text();
    if (!text.isEmpty()) editor_.textCursor().insertText(text);
}

}  // namespace scrivora
