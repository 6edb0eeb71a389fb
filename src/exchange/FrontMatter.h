#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace scrivora {

// The YAML block between two "---" lines that opens many Markdown notes: the few fields a record
// keeps (title, tags, date) and the text after it.
struct FrontMatter {
    QString title;
    QStringList tags;
    QDateTime date;
    QString body;

    static FrontMatter split(const QString& text);
};

}  // namespace scrivora
