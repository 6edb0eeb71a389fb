#include "search/FoldedText.h"

#include <optional>
#include <utility>

namespace scrivora {

namespace {

// The bits marking the characters of `text` that `lower` holds in lower case, empty when there are
// none; nothing when upper-casing those characters would not give `text` back.
std::optional<QByteArray> upperMarks(const QString& text, const QString& lower) {
    if (lower.size() != text.size()) return std::nullopt;
    QByteArray marks((text.size() + 7) / 8, '\0');
    bool any = false;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (text.at(at) == lower.at(at)) continue;
        if (lower.at(at).toUpper() != text.at(at)) return std::nullopt;
        marks[at / 8] = char(marks.at(at / 8) | (1 << (at % 8)));
        any = true;
    }
    return any ? marks : QByteArray();
}

}  // namespace

FoldedText::FoldedText(const QString& text) {
    const QString lower = text.toLower();
    folded_ = lower.toUtf8();
    folded_.squeeze();
    std::optional<QByteArray> marks = upperMarks(text, lower);
    if (marks) {
        upper_ = std::move(*marks);
    } else {
        written_ = text;
        written_.squeeze();
    }
}

QString FoldedText::original() const {
    if (!written_.isNull()) return written_;
    QString text = QString::fromUtf8(folded_);
    for (qsizetype at = 0; at < upper_.size() * 8 && at < text.size(); ++at)
        if (upper_.at(at / 8) & (1 << (at % 8))) text[at] = text.at(at).toUpper();
    return text;
}

qsizetype FoldedText::bytes() const {
    return folded_.capacity() + upper_.capacity() + written_.capacity() * qsizetype(sizeof(QChar));
}

}  // namespace scrivora
