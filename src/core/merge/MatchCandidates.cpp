/*
 * Hashes a TitleKey by combining its title's hash with a multiplied hash of its number.
 */
#include "merge/MatchCandidates.h"

#include <functional>

namespace scrivora {

size_t TitleKeyHash::operator()(const TitleKey& key) const {
    return std::hash<std::string_view>{}(key.title) ^ (std::hash<std::uint64_t>{}(key.number) * 31);
}

}  // namespace scrivora
