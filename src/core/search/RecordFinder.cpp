/*
 * Scores each node's title path against the typed words and keeps the best. The constructor splits
 * every path into lower-case words once and stores them as ids into a shared vocabulary; find
 * builds, per typed word, a score table over that vocabulary, filled as needed, and asks score
 * about each candidate path. The matches of the last text are kept, so a text that extends it
 * rescores only those.
 */
#include "search/RecordFinder.h"

#include "search/TitlePath.h"

#include <algorithm>

namespace scrivora {

namespace {

// The loop runs one past the end so a word reaching the end is still closed: "Hot keys!" gives
// "hot" and "keys".
QStringList wordsOf(const QString& text) {
    QStringList words;
    const QString folded = text.toLower();
    qsizetype start = -1;
    for (qsizetype at = 0; at <= folded.size(); ++at) {
        const bool inWord = at < folded.size() && folded.at(at).isLetterOrNumber();
        if (inWord && start < 0) start = at;
        if (!inWord && start >= 0) {
            words << folded.mid(start, at - start);
            start = -1;
        }
    }
    return words;
}

// The typed letters in order within `word`, the first of them starting it.
bool spelledWithin(const QString& typed, const QString& word) {
    // The first letter must start the word; each later one is looked for after the one before, so
    // "kbd" is within "keyboard" at 0, 3 and 7.
    if (word.isEmpty() || word.at(0) != typed.at(0)) return false;
    qsizetype at = 1;
    for (qsizetype i = 1; i < typed.size(); ++i) {
        at = word.indexOf(typed.at(i), at);
        if (at < 0) return false;
        ++at;
    }
    return true;
}

int wordScore(const QString& typed, const QString& word) {
    if (word == typed) return 100;
    if (word.startsWith(typed)) return 80;
    if (spelledWithin(typed, word)) return 50;
    if (word.contains(typed)) return 30;
    return 0;
}

}  // namespace

RecordFinder::RecordFinder(const std::vector<DocumentNode>& nodes) {
    paths_.reserve(nodes.size());
    for (const DocumentNode& node : nodes) {
        Path path{titlePath(node.element), {}, 0};
        if (path.path.isEmpty()) path.path = node.title;
        for (const QString& word : wordsOf(path.path)) path.words.push_back(wordId(word));
        // The node's own title is taken as the last ownWords words of the path, which score
        // rewards.
        path.ownWords = int(wordsOf(node.title).size());
        paths_.push_back(std::move(path));
    }
}

int RecordFinder::wordId(const QString& word) {
    const auto known = wordIds_.constFind(word);
    if (known != wordIds_.constEnd()) return known.value();
    vocabulary_.push_back(word);
    return wordIds_.insert(word, int(vocabulary_.size() - 1)).value();
}

int RecordFinder::score(const Path& path, std::vector<WordScores>& typed) const {
    int total = 0;
    const int ownFrom = int(path.words.size()) - path.ownWords;
    for (WordScores& word : typed) {
        int best = 0;
        for (int at = 0; at < int(path.words.size()); ++at) {
            const auto id = size_t(path.words[size_t(at)]);
            signed char& points = word.points[id];
            if (points < 0) points = static_cast<signed char>(wordScore(word.typed, vocabulary_[id]));
            if (points) best = std::max(best, points + (at >= ownFrom ? 10 : 0));
        }
        // Every typed word must match some word of the path; one that matches none rejects the
        // node with 0.
        if (best == 0) return 0;
        total += best;
    }
    // A point weighs a hundred, so path length only orders paths that tie in points: "kbd" against
    // a lone "Keyboard" gives (50 + 10) * 100 - 1 = 5999.
    return total * 100 - int(path.words.size());
}

std::vector<RecordFinder::Found> RecordFinder::find(const QString& text, size_t limit) {
    const QStringList typed = wordsOf(text);
    std::vector<Found> found;
    if (typed.isEmpty()) {
        lastText_.clear();
        return found;
    }
    // A node that a longer text finds was found by its beginning too: every rule that lets a typed word
    // match holds for the word's beginning as well, and an added word only narrows.
    const bool narrowing = !lastText_.isEmpty() && text.startsWith(lastText_);
    std::vector<int> candidates;
    if (narrowing) {
        candidates = lastMatches_;
    } else {
        candidates.resize(paths_.size());
        for (size_t i = 0; i < paths_.size(); ++i) candidates[i] = int(i);
    }
    std::vector<WordScores> scores;
    // Each table starts at -1 for every vocabulary word, so a word is compared only once a
    // candidate path holds it.
    for (const QString& word : typed) scores.push_back({word, std::vector<signed char>(vocabulary_.size(), -1)});
    for (const int node : candidates)
        if (const int points = score(paths_[size_t(node)], scores)) found.push_back({node, points});
    // All matches are remembered before the cut to limit, so a narrowing search covers them, not
    // only those shown.
    lastText_ = text;
    lastMatches_.clear();
    for (const Found& one : found) lastMatches_.push_back(one.node);
    const size_t shown = std::min(limit, found.size());
    std::partial_sort(found.begin(), found.begin() + qsizetype(shown), found.end(),
                      [](const Found& a, const Found& b) { return a.score != b.score ? a.score > b.score : a.node < b.node; });
    found.resize(shown);
    return found;
}

}  // namespace scrivora
