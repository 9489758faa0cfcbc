// Compiled by tests/compile_check.cmake twice: as it is, where every call
// gives its template as many arguments as it has placeholders, and with
// MISMATCH defined, where one call gives one argument too few and must not
// compile.
#include "text/format.hpp"

namespace zhcal::console {

std::string checked_calls() {
  std::string out = expand_utf8(text::no_such_day, {1, 2});  // two placeholders
  out += expand_utf8(text::year_banner, {2025});
#ifdef MISMATCH
  out += expand_utf8(text::no_such_day, {1});
#endif
  return out;
}

}  // namespace zhcal::console
