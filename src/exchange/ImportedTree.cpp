/*
 * Builds the imported tree in its own pugixml document, starting from one titled subsection and
 * adding subsection containers and item records below it. Every title passes through oneLine, and
 * a container nested past DeepestNesting refuses the file. Each record asks keepGoing before it is
 * added and is counted once it is. Parts left out gather as Skipped problems.
 */
#include "exchange/ImportedTree.h"

#include "exchange/ImportFailure.h"

namespace scrivora {

namespace {

constexpr int kMostTags = 8;

// A title is one line: a node's label shows no line ends, and an empty title would hide the node.
QString oneLine(const QString& title) {
    // simplified() turns line ends into single spaces and trims the ends; a blank title becomes
    // "-".
    QString line = title.simplified();
    return line.isEmpty() ? QStringLiteral("-") : line;
}

void setText(pugi::xml_node element, const char* name, const QString& value) {
    element.append_attribute(name).set_value(value.toUtf8().constData());
}

}  // namespace

ImportedTree::ImportedTree(const QString& title, std::function<bool()> keepGoing)
    : keepGoing_(std::move(keepGoing)) {
    setText(dom_.append_child("subsection"), "title", oneLine(title));
}

pugi::xml_node ImportedTree::addContainer(pugi::xml_node parent, const QString& title) {
    int depth = 0;
    // Counts the parent and every node above it, the document node included. Past DeepestNesting
    // the file is refused before anything is appended.
    for (pugi::xml_node above = parent; above; above = above.parent()) ++depth;
    if (depth > DeepestNesting)
        throw ImportFailure{{ImportProblem::Kind::Damaged, currentFile_,
                             QStringLiteral("nested deeper than %1 levels").arg(DeepestNesting)}};
    pugi::xml_node element = parent.append_child("subsection");
    setText(element, "title", oneLine(title));
    return element;
}

pugi::xml_node ImportedTree::addRecord(pugi::xml_node parent, const QString& title, const QString& storedText,
                                       const QDateTime& date, const QStringList& tags) {
    if (keepGoing_ && !keepGoing_())
        throw ImportFailure{{ImportProblem::Kind::Cancelled, currentFile_, {}}};
    pugi::xml_node element = parent.append_child("item");
    setText(element, "title", oneLine(title));
    const QDateTime when = date.isValid() ? date : QDateTime::currentDateTime();
    setText(element, "date", when.toLocalTime().toString(QStringLiteral("dd.MM.yyyy hh:mm:ss")));
    setTags(element, tags);
    // An empty text adds no text child at all.
    if (!storedText.isEmpty()) element.append_child(pugi::node_pcdata).set_value(storedText.toUtf8().constData());
    ++records_;
    return element;
}

void ImportedTree::setTags(pugi::xml_node element, const QStringList& tags) {
    int count = 0;
    for (const QString& tag : tags) {
        const QString trimmed = tag.simplified();
        if (trimmed.isEmpty()) continue;
        // Only non-blank tags count, so {"a", " ", "b"} gives tag1=a and tag2=b, and the ninth
        // non-blank tag ends the loop.
        if (++count > kMostTags) break;
        setText(element, QStringLiteral("tag%1").arg(count).toLatin1().constData(), trimmed);
    }
}

void ImportedTree::skip(const QString& file, const QString& what) {
    skipped_.append({ImportProblem::Kind::Skipped, file, what});
}

}  // namespace scrivora
