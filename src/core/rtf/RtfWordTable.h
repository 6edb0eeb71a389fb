#pragma once

#include <QByteArrayView>

#include <array>
#include <cstring>
#include <initializer_list>
#include <string_view>
#include <utility>

namespace scrivora::rtf {

// Looks up control words. Every control word of a record passes through here, so this is an
// open-addressing table with a cheap hash rather than a general-purpose map.
template <typename Value>
class RtfWordTable {
public:
    RtfWordTable(std::initializer_list<std::pair<std::string_view, Value>> entries) {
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
            if (entry.word.size() == size && std::memcmp(entry.word.data(), word.data(), size) == 0)
                return &entry.value;
        }
    }

private:
    static constexpr std::size_t kSlots = 1024;  // a power of two, several times the entries
    static constexpr std::size_t kMask = kSlots - 1;

    struct Slot {
        std::string_view word;
        Value value{};
    };

    static std::size_t hash(const char* data, std::size_t size) {
        std::uint32_t hash = 2166136261u;
        for (std::size_t i = 0; i < size; ++i)
            hash = (hash ^ static_cast<unsigned char>(data[i])) * 16777619u;
        return hash & kMask;
    }

    std::array<Slot, kSlots> slots_{};
};

}  // namespace scrivora::rtf
