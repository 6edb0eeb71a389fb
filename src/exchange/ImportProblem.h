#pragma once

#include <QString>
#include <QStringList>

namespace scrivora {

// Something an import met that it could not take over, with the file it was in. A refusal stops the
// whole import, so that nothing is half-imported; a skip leaves out one part and the import goes on.
struct ImportProblem {
    enum class Kind {
        Unreadable,    // refusal: the file or folder cannot be read
        Damaged,       // refusal: not well-formed in its format
        Encrypted,     // refusal: password-protected
        UnknownFormat, // refusal: no reader for it
        Cancelled,     // refusal: the user stopped it
        Skipped,       // skip: `detail` names what was left out
    };

    Kind kind;
    QString file;
    QString detail;

    bool refuses() const { return kind != Kind::Skipped; }
    // For the command line and the log: the sentence in English.
    QString englishText() const;
};

// The English sentences of `problems`, one per line.
QString englishTexts(const QList<ImportProblem>& problems);

}  // namespace scrivora
