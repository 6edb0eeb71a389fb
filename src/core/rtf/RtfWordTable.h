#pragma once

#include <QByteArrayView>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace scrivora::rtf {

// Looks up control words. Every control word of a record passes through here, so this is an
// open-addressing table filled at compile time, hashed on the length and a few letters rather than
// all of them, and compared inline: a general-purpose map cost more than reading the word. Words that
// share those letters only take a step more to find.
template <typename Value, std::size_t kBits = 9>
class RtfWordTable {
public:
    using Entry = std::pair<std::string_view, Value>;

    template <std::size_t size>
    constexpr explicit RtfWordTable(const Entry (&entries)[size])
        : RtfWordTable(entries, [](Value) { return true; }) {}

    // Only the entries whose value `keep` accepts: a reader that acts on a few words gets a table the
    // others miss at once.
    template <std::size_t size, typename Keep>
    constexpr RtfWordTable(const Entry (&entries)[size], Keep keep) {
        for (const auto& [word, value] : entries) {
            if (!keep(value)) continue;
            std::size_t slot = hash(word.data(), word.size());
            while (!slots_[slot].first.empty()) slot = (slot + 1) & kMask;
            slots_[slot] = {word, value};
        }
    }

    // nullptr when the word is not in the table.
    const Value* find(QByteArrayView word) const {
        const auto size = static_cast<std::size_t>(word.size());
        if (size == 0) return nullptr;
        for (std::size_t slot = hash(word.data(), size);; slot = (slot + 1) & kMask) {
            const Entry& entry = slots_[slot];
            if (entry.first.empty()) return nullptr;
            if (entry.first.size() == size && same(entry.first, word.data())) return &entry.second;
        }
    }

private:
    static constexpr std::size_t kSlots = std::size_t(1) << kBits;
    static constexpr std::size_t kMask = kSlots - 1;

    // Multiplying at the end spreads the letters over the slot number's bits.
    static constexpr std::size_t hash(const char* data, std::size_t size) {
        const auto letter = [&](std::size_t index) {
            return std::uint32_t(static_cast<unsigned char>(data[std::min(index, size - 1)]));
        };
        const std::uint32_t key = (std::uint32_t(size) << 24) ^ (letter(0) << 16) ^ (letter(size / 2) << 12) ^
                                  (letter(1) << 8) ^ (letter(2) << 4) ^ letter(size - 1);
        return (key * 0x9E3779B1u) >> (32 - kBits);
    }

    // Words are a few letters long: a call to memcmp costs more than comparing them here.
    static bool same(std::string_view known, const char* word) {
        for (std::size_t i = 0; i < known.size(); ++i) {
            if (known[i] != word[i]) return false;
        }
        return true;
    }

    std::array<Entry, kSlots> slots_{};
};

}  // namespace scrivora::rtf
