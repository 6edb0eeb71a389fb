#include "merge/MergeWriter.h"

#include "document/DocumentFile.h"
#include "document/NodeList.h"
#include "document/RecordLink.h"

#include <algorithm>

namespace scrivora {

namespace {

pugi::xml_node previousElement(pugi::xml_node node) {
    do node = node.previous_sibling();
    while (node && node.type() != pugi::node_element);
    return node;
}

pugi::xml_node nextElement(pugi::xml_node node) {
    do node = node.next_sibling();
    while (node && node.type() != pugi::node_element);
    return node;
}

pugi::xml_node firstElementChild(pugi::xml_node parent) {
    pugi::xml_node child = parent.first_child();
    return child && child.type() != pugi::node_element ? nextElement(child) : child;
}

// Where the element that follows `previous` under `parent` goes: before the element after `previous`
// (so that what follows `previous` up to it stays with it), or before the first element child when it
// is to be the first; null for the end.
pugi::xml_node insertionPoint(pugi::xml_node parent, pugi::xml_node previous) {
    return previous ? nextElement(previous) : firstElementChild(parent);
}

// Moves `element` to follow `previous`, together with what follows it up to the next element (a
// comment, say).
void moveAfter(pugi::xml_node parent, pugi::xml_node element, pugi::xml_node previous) {
    std::vector<pugi::xml_node> followers;
    for (pugi::xml_node next = element.next_sibling(); next && next.type() != pugi::node_element;
         next = next.next_sibling())
        followers.push_back(next);
    const pugi::xml_node before = insertionPoint(parent, previous);
    pugi::xml_node moved = before ? parent.insert_move_before(element, before) : parent.append_move(element);
    for (const pugi::xml_node follower : followers) moved = parent.insert_move_after(follower, moved);
}

// Names are short; this pugixml takes them only as terminated strings.
std::string terminated(std::string_view text) {
    return std::string(text);
}

void setText(pugi::xml_node node, std::string_view text) {
    node.set_value(text.data(), text.size());
}

void writeAttributes(pugi::xml_node element, const NodeFields& fields) {
    while (element.first_attribute()) element.remove_attribute(element.first_attribute());
    for (const auto& [name, value] : fields.attributes)
        element.append_attribute(terminated(name).c_str()).set_value(value.data(), value.size());
}

// Gives an element of ours' copy the merged fields, touching only what differs.
void applyFields(pugi::xml_node element, const NodeFields& fields) {
    const NodeFields current = NodeFields::of(element);
    if (sameFields(current, fields)) return;
    if (current.name != fields.name) element.set_name(terminated(fields.name).c_str());
    if (current.attributes != fields.attributes) writeAttributes(element, fields);
    if (current.text == fields.text) return;
    if (!current.text)
        setText(element.prepend_child(pugi::node_pcdata), *fields.text);
    else if (!fields.text)
        element.remove_child(element.first_child());
    else
        setText(element.first_child(), *fields.text);
}

// Gives a new element `fields`, and what `source` holds before its first child element besides its
// text (a comment, say).
void fillNew(pugi::xml_node element, const NodeFields& fields, pugi::xml_node source) {
    element.set_name(terminated(fields.name).c_str());
    writeAttributes(element, fields);
    if (fields.text) setText(element.append_child(pugi::node_pcdata), *fields.text);
    pugi::xml_node child = source.first_child();
    if (child && child.type() != pugi::node_element) child = child.next_sibling();
    for (; child && child.type() != pugi::node_element; child = child.next_sibling())
        element.append_copy(child);
}

// Tags a node to read and settle. Eight tags already: the mark matters more than the last of them,
// which the other version still shows.
void markConflict(NodeFields& fields) {
    std::vector<std::string_view> tags = fields.tags();
    if (std::find(tags.begin(), tags.end(), ConflictTag) != tags.end()) return;
    if (tags.size() < size_t(MaxTags))
        tags.push_back(ConflictTag);
    else
        tags.back() = ConflictTag;
    fields.setTags(tags);
}

std::string linkTarget(std::string_view uid) {
    return '"' + RecordLink::url(QString::fromUtf8(uid.data(), qsizetype(uid.size()))).toStdString() + '"';
}

// Replaces every `from` in the text of `element` by `to`; an encrypted record cannot be read.
void replaceInText(pugi::xml_node element, const std::string& from, const std::string& to) {
    const pugi::xml_node text = element.first_child();
    if (!text || text.type() == pugi::node_element || isEncryptedRecord(element)) return;
    std::string value = text.value();
    bool changed = false;
    for (size_t at = value.find(from); at != std::string::npos; at = value.find(from, at + to.size())) {
        value.replace(at, from.size(), to);
        changed = true;
    }
    if (changed) setText(text, value);
}

}  // namespace

MergeWriter::MergeWriter(const MergePlan& plan, const MergeOptions& options)
    : plan_(plan), options_(options), written_(plan.entries().size()) {}

MergeResult MergeWriter::write(const XmlDocument& ours) {
    copyOurs(ours);
    // Top-down: an entry's parent stands where it belongs before its children are put under it.
    std::vector<int> pending{plan_.root()};
    while (!pending.empty()) {
        const int entry = pending.back();
        pending.pop_back();
        placeChildren(entry);
        noteChange(entry);
        const std::vector<int>& children = plan_.entries()[size_t(entry)].children;
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    removeDeleted();
    relink();
    noteDeletions();
    count();
    return std::move(result_);
}

void MergeWriter::copyOurs(const XmlDocument& ours) {
    result_.document = std::make_unique<XmlDocument>();
    result_.document->parse(ours.xmlText());
    // The copy has ours' elements in ours' order, so the same walk numbers them alike.
    const MergeTree copy(result_.document->documentElement());
    copyOfOurs_.resize(size_t(copy.size()));
    for (int node = 0; node < copy.size(); ++node) {
        copyOfOurs_[size_t(node)] = copy[node].element;
        const int entry = plan_.entryOf(OursSide, node);
        if (plan_.entries()[size_t(entry)].present) written_[size_t(entry)] = copy[node].element;
    }
    applyFields(written_[size_t(plan_.root())], plan_.entries()[size_t(plan_.root())].fields);
}

void MergeWriter::placeChildren(int parent) {
    const pugi::xml_node element = written_[size_t(parent)];
    pugi::xml_node previous;
    for (const int child : plan_.entries()[size_t(parent)].children) {
        placeChild(child, element, previous);
        previous = written_[size_t(child)];
        if (plan_.entries()[size_t(child)].conflict)
            previous = copies_.emplace_back(writeConflictCopy(child));
    }
}

void MergeWriter::placeChild(int child, pugi::xml_node parent, pugi::xml_node previous) {
    const MergeEntry& merged = plan_.entries()[size_t(child)];
    pugi::xml_node& element = written_[size_t(child)];
    std::string title;
    const NodeFields fields = writtenFields(merged, title);
    if (!element) {
        const pugi::xml_node before = insertionPoint(parent, previous);
        element = before ? parent.insert_child_before(pugi::node_element, before)
                         : parent.append_child(pugi::node_element);
        fillNew(element, fields, plan_.element(merged.source, child));
        return;
    }
    if (element.parent() != parent || previousElement(element) != previous)
        moveAfter(parent, element, previous);
    applyFields(element, fields);
}

// The merged fields, with the mark of a conflict on a node that a conflict keeps or sets apart;
// `title` holds the text of a changed title.
NodeFields MergeWriter::writtenFields(const MergeEntry& merged, std::string& title) const {
    if (!merged.kept && !merged.unpaired) return merged.fields;
    NodeFields fields = merged.fields;
    if (merged.unpaired) {
        title = conflictTitle(fields.attribute(TitleAttribute).value_or(std::string_view()));
        fields.setAttribute(TitleAttribute, title);
    }
    markConflict(fields);
    return fields;
}

pugi::xml_node MergeWriter::writeConflictCopy(int entry) {
    NodeFields fields = NodeFields::of(plan_.element(TheirsSide, entry));
    const std::string title = conflictTitle(fields.attribute(TitleAttribute).value_or(std::string_view()));
    fields.setAttribute(TitleAttribute, title);
    markConflict(fields);
    // A node of its own: the links to the record keep leading to ours.
    fields.setAttribute(RecordLink::UidAttribute, std::nullopt);
    const pugi::xml_node ours = written_[size_t(entry)];
    pugi::xml_node copy = ours.parent().insert_child_after(pugi::node_element, ours);
    fillNew(copy, fields, plan_.element(TheirsSide, entry));
    return copy;
}

std::string MergeWriter::conflictTitle(std::string_view title) const {
    const QString date = options_.nowText.isEmpty() ? dateText(options_.now) : options_.nowText;
    return std::string(title) + " (conflict: " + date.toStdString() + ")";
}

// What the result no longer holds of ours, deepest first: pugixml takes an element out together with
// everything inside it by going down as deep as that goes, which a deep enough tree turns into a stack
// overflow; from the bottom up, each element goes alone. Whatever the result keeps from inside them has
// been moved out already.
void MergeWriter::removeDeleted() {
    for (int node = plan_.tree(OursSide).size() - 1; node >= 0; --node)
        if (!plan_.entries()[size_t(plan_.entryOf(OursSide, node))].present) {
            const pugi::xml_node element = copyOfOurs_[size_t(node)];
            element.parent().remove_child(element);
        }
}

// Where theirs gave a record another identity than ours did, the result keeps ours' (see MergePlan),
// and theirs' links to the record are made to name it.
void MergeWriter::relink() {
    std::vector<std::pair<std::string, std::string>> renamed;
    for (const MergeEntry& merged : plan_.entries()) {
        if (!merged.present || merged.node[OursSide] < 0 || merged.node[TheirsSide] < 0) continue;
        const std::string_view ours =
            plan_.tree(OursSide)[merged.node[OursSide]].element.attribute(RecordLink::UidAttribute).value();
        const std::string_view theirs = plan_.tree(TheirsSide)[merged.node[TheirsSide]]
                                            .element.attribute(RecordLink::UidAttribute)
                                            .value();
        if (!ours.empty() && !theirs.empty() && ours != theirs)
            renamed.emplace_back(linkTarget(theirs), linkTarget(ours));
    }
    if (renamed.empty()) return;
    const auto relinkIn = [&renamed](pugi::xml_node element) {
        for (const auto& [from, to] : renamed) replaceInText(element, from, to);
    };
    for (const pugi::xml_node element : written_)
        if (element) relinkIn(element);
    for (const pugi::xml_node copy : copies_) relinkIn(copy);
}

void MergeWriter::noteChange(int entry) {
    const MergeEntry& merged = plan_.entries()[size_t(entry)];
    const pugi::xml_node after = written_[size_t(entry)];
    if (merged.node[OursSide] < 0) {
        result_.changes.push_back(
            {pugi::xml_node(), after, merged.unpaired ? Added | Conflict | Unpaired : Added});
        return;
    }
    const pugi::xml_node before = plan_.element(OursSide, entry);
    unsigned what = fieldChanges(NodeFields::of(before), merged.fields);
    if (merged.moved) what |= Moved;
    if (merged.conflict) what |= Conflict;
    if (merged.kept) what |= Conflict | Kept;
    if (merged.ordersDiffer) what |= OrderConflict;
    if (what != 0) result_.changes.push_back({before, after, what});
}

void MergeWriter::noteDeletions() {
    const MergeTree& ours = plan_.tree(OursSide);
    for (int node = 0; node < ours.size(); ++node)
        if (!plan_.entries()[size_t(plan_.entryOf(OursSide, node))].present)
            result_.changes.push_back({ours[node].element, pugi::xml_node(), Deleted});
}

void MergeWriter::count() {
    MergeCounts& counts = result_.counts;
    for (const NodeChange& change : result_.changes) {
        if (change.what & OrderConflict) ++counts.orderConflicts;
        if ((change.what & ~unsigned(OrderConflict)) == 0) continue;
        if (change.what & Conflict)
            ++counts.conflicts;
        else if (change.what & Added)
            ++counts.added;
        else if (change.what & Deleted)
            ++counts.deleted;
        else
            ++counts.changed;
    }
}

}  // namespace scrivora
