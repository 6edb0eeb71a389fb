#pragma once

#include <QString>
#include <QStringView>

namespace scrivora::rtf {

// The target of a HYPERLINK field instruction ("HYPERLINK \"url\"", "HYPERLINK \\l \"mark\"" for a
// place in the same document); empty for other fields.
QString hyperlinkTarget(QStringView instruction);

// The instruction that hyperlinkTarget() reads back as `target`.
QString hyperlinkInstruction(const QString& target);

}  // namespace scrivora::rtf
