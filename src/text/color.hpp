// --color=WHEN, which the sinks and the command line both know.
#pragma once

#include <cstdint>
#include <string_view>

namespace zhcal::console {

// Whether today's mark (and any other colour) is written: automatic marks
// only a terminal that takes it (console::stdout_marks).
enum class color_when : std::uint8_t { automatic, always, never };

// The choice from what the platform finds: whether standard output is a
// terminal, and TERM and NO_COLOR (null when unset). Automatic marks a
// terminal unless TERM is "dumb" or NO_COLOR is set and not empty.
inline bool marks_wanted(color_when when, bool terminal, const char* term, const char* no_color) {
  if (when != color_when::automatic) return when == color_when::always;
  const bool dumb = term != nullptr && std::string_view(term) == "dumb";
  const bool refused = no_color != nullptr && *no_color != '\0';
  return terminal && !dumb && !refused;
}

}  // namespace zhcal::console
