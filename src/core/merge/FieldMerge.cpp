/*
 * Merges the fields of one node that both sides hold. The name, the text, each attribute and the
 * tag list are merged in turn by a three-way pick against the base, and the first field that
 * conflicts fails the whole node. A conflicting date resolves to the later readable one, and a
 * conflicting identity to ours'. Tags merge as sets, up to a limit on their number.
 */
#include "merge/FieldMerge.h"

#include "document/RecordLink.h"

#include <QDateTime>
#include <QString>

#include <algorithm>

namespace scrivora {

namespace {

using Value = NodeFields::Value;

enum class Pick { Ours, Theirs, Conflict };

// Equal sides are checked first, so a change made alike on both sides is no conflict. After that,
// the side still equal to the base gives way. Without a base, unequal values always conflict.
// Example: base a, ours a, theirs b gives Theirs.
Pick pick(const Value* base, const Value& ours, const Value& theirs) {
    if (ours == theirs) return Pick::Ours;
    if (base && *base == ours) return Pick::Theirs;
    if (base && *base == theirs) return Pick::Ours;
    return Pick::Conflict;
}

QDateTime parsedDate(std::string_view text) {
    const QString date = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QDateTime withSeconds = QDateTime::fromString(date, QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    // Documents of older versions stamped dates without seconds.
    return withSeconds.isValid() ? withSeconds
                                 : QDateTime::fromString(date, QStringLiteral("dd.MM.yyyy hh:mm"));
}

// A date that cannot be read never wins over ours.
Value laterDate(const Value& ours, const Value& theirs) {
    // A date missing on one side yields the other side's. Both missing yields nothing.
    if (!ours || !theirs) return ours ? ours : theirs;
    const QDateTime our = parsedDate(*ours);
    const QDateTime their = parsedDate(*theirs);
    // Theirs wins only when it parses and ours either does not parse or is earlier. Equal times
    // keep ours.
    return their.isValid() && (!our.isValid() || their > our) ? theirs : ours;
}

bool contains(const std::vector<std::string_view>& list, std::string_view tag) {
    return std::find(list.begin(), list.end(), tag) != list.end();
}

// The names of the attributes of both sides, ours first, each once; tags are merged apart.
std::vector<std::string_view> attributeNames(const NodeFields& ours, const NodeFields& theirs) {
    std::vector<std::string_view> names;
    // Ours' names come first, so the merged attributes follow ours' order, with names only theirs
    // holds after them.
    for (const NodeFields* side : {&ours, &theirs})
        for (const auto& attribute : side->attributes)
            if (!isTagAttribute(attribute.first) && !contains(names, attribute.first))
                names.push_back(attribute.first);
    return names;
}

// Sets `merged` to the merged value of one field; false for a conflict.
bool mergeValue(const Value* base, const Value& ours, const Value& theirs, Value& merged) {
    switch (pick(base, ours, theirs)) {
        case Pick::Ours:
            merged = ours;
            return true;
        case Pick::Theirs:
            merged = theirs;
            return true;
        case Pick::Conflict:
            return false;
    }
    return false;
}

bool mergeAttributes(const NodeFields* base, const NodeFields& ours, const NodeFields& theirs,
                     NodeFields& merged) {
    for (const std::string_view name : attributeNames(ours, theirs)) {
        // An attribute that a side lacks compares as an empty Value. Adding or removing an
        // attribute is therefore a change like any other.
        const Value baseValue = base ? base->attribute(name) : std::nullopt;
        const Value oursValue = ours.attribute(name);
        const Value theirsValue = theirs.attribute(name);
        Value value;
        if (!mergeValue(base ? &baseValue : nullptr, oursValue, theirsValue, value)) {
            // A conflict on a date or an identity attribute is resolved here instead of failing
            // the node.
            if (isDateAttribute(name))
                value = laterDate(oursValue, theirsValue);
            else if (name == RecordLink::UidAttribute)
                value = oursValue ? oursValue : theirsValue;
            else
                return false;
        }
        merged.setAttribute(name, value);
    }
    return true;
}

}  // namespace

std::optional<std::vector<std::string_view>> mergeTags(const std::vector<std::string_view>* base,
                                                       const std::vector<std::string_view>& ours,
                                                       const std::vector<std::string_view>& theirs) {
    // Ours stands when theirs made no change or the same change. Theirs stands when only theirs
    // changed.
    if (ours == theirs || (base && *base == theirs)) return ours;
    if (base && *base == ours) return theirs;
    // A tag stays unless one side removed it, and comes in when one side added it.
    std::vector<std::string_view> merged;
    // Example: base {a,b}, ours {a,c}, theirs {b,d}. a is dropped because theirs removed it, and c
    // is kept as ours' addition. b is dropped because ours removed it, and d is taken as theirs'
    // addition, giving {c,d}.
    for (const std::string_view tag : ours)
        if (contains(theirs, tag) || !base || !contains(*base, tag)) merged.push_back(tag);
    for (const std::string_view tag : theirs)
        if (!contains(ours, tag) && (!base || !contains(*base, tag))) merged.push_back(tag);
    // A result above MaxTags is a conflict; it is not cut short.
    if (merged.size() > size_t(MaxTags)) return std::nullopt;
    return merged;
}

std::optional<NodeFields> mergeFields(const NodeFields* base, const NodeFields& ours,
                                      const NodeFields& theirs) {
    // Starting from ours means anything not set below stays as ours holds it.
    NodeFields merged = ours;
    const Value baseName = base ? Value(base->name) : std::nullopt;
    Value name;
    // Both names are present, so a merged name always holds a value.
    if (!mergeValue(base ? &baseName : nullptr, ours.name, theirs.name, name)) return std::nullopt;
    merged.name = *name;
    if (!mergeValue(base ? &base->text : nullptr, ours.text, theirs.text, merged.text)) return std::nullopt;
    if (!mergeAttributes(base, ours, theirs, merged)) return std::nullopt;
    const std::vector<std::string_view> baseTags = base ? base->tags() : std::vector<std::string_view>();
    const std::optional<std::vector<std::string_view>> tags =
        mergeTags(base ? &baseTags : nullptr, ours.tags(), theirs.tags());
    if (!tags) return std::nullopt;
    // The tags are written only when they differ from ours', so tags that did not change keep
    // ours' stored form.
    if (*tags != ours.tags()) merged.setTags(*tags);
    return merged;
}

}  // namespace scrivora
