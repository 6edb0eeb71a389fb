#pragma once

namespace scrivora {

// Pictures of the record tree, by index.
enum class TreePicture { ClosedFolder = 0, OpenFolder = 1, Record = 2 };

}  // namespace scrivora
