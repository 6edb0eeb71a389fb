#pragma once

#include <QColor>
#include <QString>
#include <QTextCharFormat>

class QTextEdit;

namespace scrivora {

// A character format as the user sees it: what the format leaves unset is the editor's own default.
class CharacterFormatReading {
public:
    explicit CharacterFormatReading(const QTextEdit& editor) : editor_(editor) {}

    QString fontName(const QTextCharFormat& format) const;
    // Whole points.
    int fontSize(const QTextCharFormat& format) const;
    QColor textColor(const QTextCharFormat& format) const;

private:
    const QTextEdit& editor_;
};

}  // namespace scrivora
