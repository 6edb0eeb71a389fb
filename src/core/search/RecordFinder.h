#pragma once

#include "document/NodeList.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace scrivora {

// Finds nodes by words of their title path as the user types them: each word typed must start a word
// of the path or be spelt, letter by letter, within one ("kbd hot" finds "Keyboard › Hot keys").
// The best come first: whole words over abbreviations, the node's own title over those above it,
// short paths over long ones. A text that extends the last one searches only what that one found.
class RecordFinder {
public:
    struct Found {
        int node;  // position among the nodes given
        int score;
    };

    explicit RecordFinder(const std::vector<DocumentNode>& nodes);

    std::vector<Found> find(const QString& text, size_t limit);
    const QString& path(int node) const { return paths_[size_t(node)].path; }

private:
    struct Path {
        QString path;
        QStringList words;  // folded
        int ownWords = 0;   // how many of the last words are the node's own title
    };
    int score(const Path& path, const QStringList& typed) const;

    std::vector<Path> paths_;
    QString lastText_;
    std::vector<int> lastMatches_;
};

}  // namespace scrivora
