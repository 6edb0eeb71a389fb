#pragma once

#include <QByteArray>
#include <QTextEdit>

namespace scrivora {

// The record editor. A record's text passes in and out as Windows-1251 bytes: it is read as RTF when
// it is RTF and as plain text otherwise, and always written back as RTF.
class RecordEditor : public QTextEdit {
    Q_OBJECT

public:
    explicit RecordEditor(QWidget* parent = nullptr);

    void setRecordBytes(const QByteArray& bytes);
    QByteArray recordBytes() const;

    // The digest of the text as it would be stored, to notice that the text was edited.
    QString contentDigest() const;
    // The same digest of bytes already taken from the editor, sparing a second write of a large text.
    static QString digestOf(const QByteArray& recordBytes);
};

}  // namespace scrivora
