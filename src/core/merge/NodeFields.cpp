/*
 * Reads an element into NodeFields (its name, its attributes and its text, all as views) and
 * compares two such readings. sameFields tests for equality, and fieldChanges builds the
 * NodeChange flags of what differs. The title and the tag1 to tag8 attributes get flags of their
 * own, so fieldChanges leaves them out of AttributesChanged.
 */
#include "merge/NodeFields.h"

#include "merge/NodeChange.h"

#include <algorithm>
#include <array>

namespace scrivora {

namespace {

constexpr std::array<std::string_view, MaxTags> kTagNames = {"tag1", "tag2", "tag3", "tag4",
                                                             "tag5", "tag6", "tag7", "tag8"};

// Both sides first count their attributes that are not ignored, so an extra attribute present only
// in `other` makes the sets differ. Each remaining attribute of `one` must then be found in
// `other` with the same value, and attribute order never matters.
bool sameAttributesExcept(const NodeFields& one, const NodeFields& other, bool (*ignored)(std::string_view)) {
    const auto counted = [ignored](const NodeFields& fields) {
        return std::count_if(fields.attributes.begin(), fields.attributes.end(),
                             [ignored](const auto& attribute) { return !ignored(attribute.first); });
    };
    if (counted(one) != counted(other)) return false;
    return std::all_of(one.attributes.begin(), one.attributes.end(), [&](const auto& attribute) {
        return ignored(attribute.first) || other.attribute(attribute.first) == attribute.second;
    });
}

bool nothingIgnored(std::string_view) {
    return false;
}

// Title and tags are reported by Renamed and TagsChanged instead, and update_date counts as no
// change at all. Every other attribute, `date` included, counts toward AttributesChanged.
bool notAnOtherAttribute(std::string_view name) {
    return name == TitleAttribute || isTagAttribute(name) || name == "update_date";
}

}  // namespace

bool isDateAttribute(std::string_view name) {
    return name == "date" || name == "update_date";
}

bool isTagAttribute(std::string_view name) {
    return std::find(kTagNames.begin(), kTagNames.end(), name) != kTagNames.end();
}

NodeFields NodeFields::of(pugi::xml_node element) {
    NodeFields fields;
    fields.name = element.name();
    for (const pugi::xml_attribute attribute : element.attributes())
        fields.attributes.emplace_back(attribute.name(), attribute.value());
    const pugi::xml_node first = element.first_child();
    // The text is taken only from a first child that is not an element. `<a>hi<b/></a>` gives
    // "hi", while `<a><b/>hi</a>` gives no text at all.
    if (first && first.type() != pugi::node_element) fields.text = first.value();
    return fields;
}

NodeFields::Value NodeFields::attribute(std::string_view attributeName) const {
    for (const auto& [name, value] : attributes)
        if (name == attributeName) return value;
    return std::nullopt;
}

void NodeFields::setAttribute(std::string_view attributeName, Value value) {
    const auto found =
        std::find_if(attributes.begin(), attributes.end(),
                     [attributeName](const auto& attribute) { return attribute.first == attributeName; });
    if (found == attributes.end()) {
        // Removing an attribute that is not there changes nothing.
        if (value) attributes.emplace_back(attributeName, *value);
    } else if (value) {
        found->second = *value;
    } else {
        attributes.erase(found);
    }
}

std::vector<std::string_view> NodeFields::tags() const {
    std::vector<std::string_view> list;
    // The list follows tag1 to tag8 by number, whatever order the attributes stand in, and gaps
    // are skipped: tag1=a and tag3=c give {a, c}.
    for (const std::string_view name : kTagNames)
        if (const Value tag = attribute(name)) list.push_back(*tag);
    return list;
}

void NodeFields::setTags(const std::vector<std::string_view>& tags) {
    std::erase_if(attributes, [](const auto& attribute) { return isTagAttribute(attribute.first); });
    // Tags beyond the eighth are dropped.
    for (size_t i = 0; i < tags.size() && i < kTagNames.size(); ++i)
        attributes.emplace_back(kTagNames[i], tags[i]);
}

bool sameFields(const NodeFields& one, const NodeFields& other) {
    return one.name == other.name && one.text == other.text &&
           sameAttributesExcept(one, other, nothingIgnored);
}

unsigned fieldChanges(const NodeFields& before, const NodeFields& after) {
    unsigned what = 0;
    // The titles are compared as optionals, so a missing title and an empty one count as a rename.
    if (before.attribute(TitleAttribute) != after.attribute(TitleAttribute)) what |= Renamed;
    if (before.text != after.text) what |= TextChanged;
    // The tags are compared as ordered lists, so swapping tag1=a, tag2=b into tag1=b, tag2=a sets
    // TagsChanged.
    if (before.tags() != after.tags()) what |= TagsChanged;
    if (before.name != after.name || !sameAttributesExcept(before, after, notAnOtherAttribute))
        what |= AttributesChanged;
    return what;
}

}  // namespace scrivora
