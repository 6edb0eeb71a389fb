#pragma once

#include <QByteArray>
#include <QString>

namespace scrivora {

// A text kept for searching: one case-folded copy in UTF-8, which a plain search scans as bytes, and
// a bit for each character written in upper case, from which the text as written comes back when it
// is shown or its case must match. The text as written is kept whole only where folding changed more
// than the case of single characters, which is rare.
class FoldedText {
public:
    FoldedText() = default;
    explicit FoldedText(const QString& text);

    bool isEmpty() const { return folded_.isEmpty(); }
    const QByteArray& folded() const { return folded_; }
    QString foldedString() const { return QString::fromUtf8(folded_); }
    QString original() const;
    // The memory the text takes, in bytes.
    qsizetype bytes() const;

private:
    QByteArray folded_;
    QByteArray upper_;  // a bit for each UTF-16 unit of the folded text; empty when none is set
    QString written_;   // null unless the bits cannot give the text back
};

}  // namespace scrivora
