/*
 * Declares the 256-entry byte-to-UTF-16 tables of the compiled-in single-byte code pages, indexed
 * by byte value, which CodePage.cpp pairs with their numbers.
 */
#pragma once

#include <array>

namespace scrivora::codepage_tables {

extern const std::array<char16_t, 256> cp874;
extern const std::array<char16_t, 256> cp1250;
extern const std::array<char16_t, 256> cp1251;
extern const std::array<char16_t, 256> cp1252;
extern const std::array<char16_t, 256> cp1253;
extern const std::array<char16_t, 256> cp1254;
extern const std::array<char16_t, 256> cp1255;
extern const std::array<char16_t, 256> cp1256;
extern const std::array<char16_t, 256> cp1257;
extern const std::array<char16_t, 256> cp1258;

}  // namespace scrivora::codepage_tables
