// The texts' "%d"/"%c"/"%s" templates filled in with their arguments: pure,
// the same for every encoding the texts come in.
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "texts/texts.hpp"

namespace zhcal::console {

// One argument of a text's "%d" or "%c".
struct arg {
  arg(std::int64_t n) : number(n) {}  // NOLINT: implicit by design
  arg(std::int32_t n) : number(n) {}  // NOLINT
  arg(char c) : number(static_cast<unsigned char>(c)), is_char(true) {}  // NOLINT
  // ASCII only (an option's name), the same bytes in every encoding.
  arg(std::string_view w) : word(w), is_word(true) {}  // NOLINT
  std::int64_t number = 0;
  bool is_char = false;
  std::string_view word;
  bool is_word = false;
};

using digits = std::array<char, 24>;  // any std::int64_t in decimal

inline std::string_view decimal(std::int64_t n, digits& into) {
  return {into.data(), std::to_chars(into.data(), into.data() + into.size(), n).ptr};
}

// Hands `put` the pieces of a "%d"/"%c"/"%s" template and its arguments in order.
// '%' is ASCII, and in GBK and UTF-8 alike no byte of a multi-byte character
// is ASCII, so the encoded template can be scanned bytewise.
template <class Put>
void format(std::string_view rest, std::initializer_list<arg> args, Put put) {
  const arg* next = args.begin();
  for (std::size_t at; (at = rest.find('%')) != std::string_view::npos && at + 1 < rest.size();) {
    put(rest.substr(0, at));
    if (next != args.end()) {
      digits buf{};
      if (next->is_word) {
        put(next->word);
      } else if (next->is_char) {
        buf[0] = static_cast<char>(next->number);
        put(std::string_view(buf.data(), 1));
      } else {
        put(decimal(next->number, buf));
      }
      ++next;
    }
    rest.remove_prefix(at + 2);
  }
  put(rest);
}

// A text with its arguments in UTF-8, for the full-screen mode, which lays
// its frames out in characters and converts them only as it writes them.
std::string expand_utf8(text t, std::initializer_list<arg> args);

}  // namespace zhcal::console
