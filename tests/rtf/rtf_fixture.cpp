/*
 * Test helpers for the rtf tests: they read fixture bytes from the test data folder, load them
 * into a QTextDocument the way the program loads record text, and find blocks and character
 * formats by their text.
 */
#include "rtf/rtf_fixture.h"

#include "editor/rtf/RecordRtf.h"

#include <QFile>
#include <QTextBlock>

namespace scrivora::rtf::testing {

QByteArray rtfFixture(const QString& name) {
    QFile file(QStringLiteral(SCRIVORA_TEST_DATA "/rtf/") + name);
    // qFatal stops the whole test run, so a missing fixture fails loudly instead of loading empty
    // bytes.
    if (!file.open(QIODevice::ReadOnly)) qFatal("missing test file %s", qPrintable(name));
    return file.readAll();
}

std::unique_ptr<QTextDocument> loadedDocument(QByteArrayView bytes) {
    auto document = std::make_unique<QTextDocument>();
    loadRecordText(*document, bytes);
    return document;
}

QStringList blockTexts(const QTextDocument& document) {
    QStringList texts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        texts.append(block.text());
    return texts;
}

// Returns the format of the first fragment that contains the text, searching in document order. If
// nothing matches, it returns a default format.
QTextCharFormat formatOf(const QTextDocument& document, const QString& text) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().text().contains(text)) return it.fragment().charFormat();
        }
    }
    return {};
}

// A block must match the whole text exactly. If none does, an invalid QTextBlock is returned.
QTextBlock blockOf(const QTextDocument& document, const QString& text) {
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.text() == text) return block;
    }
    return {};
}

}  // namespace scrivora::rtf::testing
