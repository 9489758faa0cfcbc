// A short text held in place, for the program's constant tables.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zhcal {

// The bytes of a text and its final NUL, held in the object itself: a table
// of pointers (std::string_view, const char*) in a position-independent
// program is relocated by the dynamic loader at every start, whatever the
// mode, and each page it lies on is written then. `capacity` counts the NUL;
// a name alone (fixed_text name = "...") takes its own length.
template <std::size_t capacity>
struct fixed_text {
  static_assert(capacity > 0 && capacity <= 256, "the size is one byte");
  std::array<char, capacity> bytes{};
  std::uint8_t size = 0;

  template <std::size_t n>
  consteval fixed_text(const char (&s)[n]) : size(static_cast<std::uint8_t>(n - 1)) {
    static_assert(n <= capacity, "the text is longer than its table holds");
    for (std::size_t i = 0; i + 1 < n; ++i) bytes[i] = s[i];
  }
  constexpr std::string_view view() const { return {bytes.data(), size}; }
  constexpr operator std::string_view() const { return view(); }
  constexpr const char* c_str() const { return bytes.data(); }
  friend constexpr bool operator==(const fixed_text& a, std::string_view b) {
    return a.view() == b;
  }
};
template <std::size_t n>
fixed_text(const char (&)[n]) -> fixed_text<n>;

}  // namespace zhcal
