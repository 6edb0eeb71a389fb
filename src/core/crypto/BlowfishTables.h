/*
 * Sizes of the Blowfish key schedule: 18 P-array words for 16 rounds plus four 256-word S-boxes,
 * 1042 words in all, filled from kPiDigits.
 */
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace scrivora::blowfish {

constexpr std::size_t kRounds = 16;
constexpr std::size_t kPWords = kRounds + 2;
constexpr std::size_t kSBoxes = 4;
constexpr std::size_t kSBoxWords = 256;
constexpr std::size_t kPiWords = kPWords + kSBoxes * kSBoxWords;

// Where every key schedule starts.
extern const std::array<std::uint32_t, kPiWords> kPiDigits;

}  // namespace scrivora::blowfish
