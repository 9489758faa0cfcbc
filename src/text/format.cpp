/*
 * Fills in text templates as UTF-8, and ends the program where one chosen at run time has too few
 * arguments.
 */
#include "text/format.hpp"

#include <exception>

namespace zhcal::console {

text checked_at_run_time(text t, std::size_t args) {
  if (placeholders(utf8_text(t)) > args) std::terminate();
  return t;
}

std::string expand_utf8_unchecked(text t, std::span<const arg> args) {
  std::string out;
  format(utf8_text(t), args, [&out](std::string_view piece) { out += piece; });
  return out;
}

}  // namespace zhcal::console
