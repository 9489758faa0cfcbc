// The texts' "%d"/"%c"/"%s" templates filled in with their arguments: pure,
// the same for every encoding the texts come in.
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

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
void format(std::string_view rest, std::span<const arg> args, Put put) {
  auto next = args.begin();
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

// The placeholders of a template as format reads them: each '%' with the
// byte after it.
constexpr std::size_t placeholders(std::string_view t) noexcept {
  std::size_t n = 0;
  for (std::size_t at; (at = t.find('%')) != std::string_view::npos && at + 1 < t.size(); ++n)
    t.remove_prefix(at + 2);
  return n;
}

// Not defined: a format_text that calls it is no constant expression, so the
// call that made it does not compile, and the compiler names this function.
void template_placeholders_differ_from_arguments();

// A text whose template takes N arguments, as {fmt}'s format strings are
// checked: made while compiling from a text named at the call (implicitly, so
// that `io.write(text::x, {a, b})` reads as before), it fails the compilation
// where the template has another number of placeholders.
template <std::size_t N>
struct format_text {
  consteval format_text(text t) : id(t) {  // NOLINT(google-explicit-constructor)
    if (placeholders(utf8_text(t)) != N) template_placeholders_differ_from_arguments();
  }
  text id;
};
// The parameter of a call whose N the arguments decide, not the text.
template <std::size_t N>
using checked_text = std::type_identity_t<format_text<N>>;

// A text chosen at run time (from a table, by a condition), which the call
// names so: its placeholders are counted as it is formatted, and one left
// without an argument ends the program, as a failed assertion does. A table's
// texts may leave arguments unused (the usage errors' option names).
struct runtime_text {
  text id;
};
// `t` once each of its placeholders has one of `args` arguments.
text checked_at_run_time(text t, std::size_t args);

// A text with its arguments in UTF-8, for the full-screen mode, which lays
// its frames out in characters and converts them only as it writes them.
std::string expand_utf8_unchecked(text t, std::span<const arg> args);
template <std::size_t N>
std::string expand_utf8(checked_text<N> t, const arg (&args)[N]) {
  return expand_utf8_unchecked(t.id, args);
}
inline std::string expand_utf8(runtime_text t, std::initializer_list<arg> args) {
  return expand_utf8_unchecked(checked_at_run_time(t.id, args.size()), {args.begin(), args.size()});
}

}  // namespace zhcal::console
