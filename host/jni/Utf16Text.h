#pragma once
// Text between the game's UTF-8 and the UTF-16 of Java strings. Java's own byte form (modified
// UTF-8) writes NUL as two bytes and characters past U+FFFF as two three-byte halves, so the
// binding never uses it: strings cross as UTF-16 code units.
#include <string>
#include <string_view>

/// UTF-16 of UTF-8 text; characters past U+FFFF become surrogate pairs, NUL stays a unit, and
/// every byte that is not part of a well-formed sequence becomes U+FFFD.
std::u16string utf16FromUtf8(std::string_view text);
/// UTF-8 of UTF-16 text; a surrogate without its partner becomes U+FFFD.
std::string utf8FromUtf16(std::u16string_view text);
