// UTF-8 decoding, for the texts and for text from the user's data alike.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace zhcal::console {

// Decodes one UTF-8 character at the start of `bytes` (not empty); nullopt
// for a byte sequence that is not one (stray, short, overlong, a surrogate or
// beyond U+10FFFF). `length` is the character's length in bytes.
constexpr std::optional<char32_t> decode(std::string_view bytes, std::size_t& length) {
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (lead < 0x80) {
    length = 1;
    return lead;
  }
  length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
  if (length == 0 || lead > 0xF4 || bytes.size() < length) return std::nullopt;
  char32_t c = lead & (0x7Fu >> length);
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(bytes[i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    c = (c << 6) | (next & 0x3Fu);
  }
  constexpr std::array<char32_t, 5> least{0, 0, 0x80, 0x800, 0x10000};
  if (c < least[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return std::nullopt;
  return c;
}

}  // namespace zhcal::console
