// --color=WHEN, which the sinks and the command line both know.
#pragma once

#include <cstdint>

namespace zhcal::console {

// Whether today's mark (and any other colour) is written: automatic marks
// only a terminal that takes it (console::stdout_marks).
enum class color_when : std::uint8_t { automatic, always, never };

}  // namespace zhcal::console
