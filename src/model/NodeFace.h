#pragma once

#include <QByteArray>

#include <pugixml.hpp>

#include <optional>
#include <utility>
#include <vector>

namespace scrivora {

// What a change of one element can touch without moving nodes: its attributes, in their order, and the
// text that is its first child. Taking a face before and after a change is enough to take the change
// back and to make it again, to the byte.
struct NodeFace {
    std::vector<std::pair<QByteArray, QByteArray>> attributes;
    // The first child's value when that child is text; none when the element has no child or an
    // element comes first.
    std::optional<QByteArray> text;

    static NodeFace of(pugi::xml_node element);
    void applyTo(pugi::xml_node element) const;

    bool operator==(const NodeFace&) const = default;
};

}  // namespace scrivora
