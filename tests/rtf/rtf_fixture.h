#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTextCharFormat>
#include <QTextDocument>

#include <memory>

namespace scrivora::rtf::testing {

// A file of tests/data/rtf.
QByteArray rtfFixture(const QString& name);

// A new document holding `bytes` as a record's text.
std::unique_ptr<QTextDocument> loadedDocument(QByteArrayView bytes);

// The texts of all blocks, table cells included, in document order.
QStringList blockTexts(const QTextDocument& document);

// The character format of the first fragment whose text contains `text`; an invalid format if none.
QTextCharFormat formatOf(const QTextDocument& document, const QString& text);

// The block whose text is `text`; an invalid block if none.
QTextBlock blockOf(const QTextDocument& document, const QString& text);

}  // namespace scrivora::rtf::testing
