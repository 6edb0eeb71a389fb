#pragma once

#include "document/NodeList.h"

#include <QHash>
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
        std::vector<int> words;  // in the vocabulary
        int ownWords = 0;        // how many of the last words are the node's own title
    };
    // What one typed word scores against each word of the vocabulary, reckoned when first needed:
    // paths share most of their words, so each is compared once per typed word, not once per path.
    struct WordScores {
        QString typed;
        std::vector<signed char> points;  // -1 until reckoned
    };
    int score(const Path& path, std::vector<WordScores>& typed) const;
    int wordId(const QString& word);

    std::vector<Path> paths_;
    std::vector<QString> vocabulary_;  // every folded word of the paths, once
    QHash<QString, int> wordIds_;
    QString lastText_;
    std::vector<int> lastMatches_;
};

}  // namespace scrivora
