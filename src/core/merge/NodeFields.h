#pragma once

#include <pugixml.hpp>

#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace scrivora {

inline constexpr std::string_view TitleAttribute = "title";
inline constexpr int MaxTags = 8;

// `date` and `update_date`: times of the last change, which follow the change rather than make one.
bool isDateAttribute(std::string_view name);
// `tag1` ... `tag8`.
bool isTagAttribute(std::string_view name);

// What an element holds besides its child elements: its name, its attributes in order and its text, the
// value of a first child that is not an element (where a record keeps its text). The views point into
// the document the element belongs to, or at constants.
struct NodeFields {
    using Value = std::optional<std::string_view>;

    std::string_view name;
    std::vector<std::pair<std::string_view, std::string_view>> attributes;
    Value text;

    static NodeFields of(pugi::xml_node element);

    Value attribute(std::string_view attributeName) const;
    // Sets the value where the attribute is, appends a new one, removes it for no value.
    void setAttribute(std::string_view attributeName, Value value);

    // The tags in the order of their attributes' numbers.
    std::vector<std::string_view> tags() const;
    // Replaces the tags by `tags` as tag1, tag2, ... after the other attributes.
    void setTags(const std::vector<std::string_view>& tags);
};

// Everything alike, the order of the attributes aside.
bool sameFields(const NodeFields& one, const NodeFields& other);

// The NodeChange flags of what differs from `before` to `after`: the title (Renamed), the text, the tags,
// the element's name or any other attribute. The time of the last save (`update_date`) is no difference.
unsigned fieldChanges(const NodeFields& before, const NodeFields& after);

}  // namespace scrivora
