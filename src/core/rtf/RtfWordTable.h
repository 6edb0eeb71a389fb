#pragma once

#include <QByteArrayView>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace scrivora::rtf {

// Looks up control words. Every control word of a record passes through here, so this is an
// open-addressing table, filled at compile time, with a hash of one add and shift per letter and an
// inline comparison rather than a general-purpose map.
template <typename Value>
class RtfWordTable {
public:
    constexpr RtfWordTable(std::initializer_list<std::pair<std::string_view, Value>> entries) {
        for (const auto& [word, value] : entries) {
            std::size_t slot = hash(word.data(), word.size());
            while (!slots_[slot].word.empty()) slot = (slot + 1) & kMask;
            slots_[slot] = {word, value};
        }
    }

    // nullptr when the word is not in the table.
    const Value* find(QByteArrayView word) const {
        const auto size = static_cast<std::size_t>(word.size());
        for (std::size_t slot = hash(word.data(), size);; slot = (slot + 1) & kMask) {
            const Slot& entry = slots_[slot];
            if (entry.word.empty()) return nullptr;
            if (entry.word.size() == size && same(entry.word, word.data())) return &entry.value;
        }
    }

private:
    static constexpr std::size_t kBits = 9;
    static constexpr std::size_t kSlots = std::size_t(1) << kBits;  // several times the entries
    static constexpr std::size_t kMask = kSlots - 1;

    struct Slot {
        std::string_view word;
        Value value{};
    };

    // Multiplying at the end spreads the letters over the slot number's bits.
    static constexpr std::size_t hash(const char* data, std::size_t size) {
        std::uint32_t hash = 0;
        for (std::size_t i = 0; i < size; ++i) hash = hash * 33 + static_cast<unsigned char>(data[i]);
        return (hash * 0x9E3779B1u) >> (32 - kBits);
    }

    // Words are a few letters long: a call to memcmp costs more than comparing them here.
    static bool same(std::string_view known, const char* word) {
        for (std::size_t i = 0; i < known.size(); ++i) {
            if (known[i] != word[i]) return false;
        }
        return true;
    }

    std::array<Slot, kSlots> slots_{};
};

}  // namespace scrivora::rtf
