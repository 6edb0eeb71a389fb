#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <optional>

namespace scrivora {

// The YAML block between two "---" lines that opens many Markdown notes: the few fields a record
// keeps (title, tags, date), its place among its siblings and the text after it.
struct FrontMatter {
    QString title;
    QStringList tags;
    QDateTime date;
    // The note's place among its siblings (as Hugo's "weight"); none when not given.
    std::optional<int> weight;
    QString body;

    static FrontMatter split(const QString& text);
};

}  // namespace scrivora
