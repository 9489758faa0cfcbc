// The command line, read from argv's bytes into a small value; everything
// above the console takes that value, never argv.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "texts/texts.hpp"

namespace zhcal::console {

enum class mode : std::uint8_t { dialogue, year, month, date, help, version, usage_error, workday };

struct arguments {
  mode what = mode::dialogue;
  bool lunar = false;                     // -l, --lunar
  bool holidays = false;                  // -H, --holidays
  std::array<std::int32_t, 3> numbers{};  // year, month, day: as many as `what` shows
  // -w, --workday: with three numbers a date, with none today (local time).
  bool workday_today = false;
  // For usage_error: the message, and the argument it names as typed.
  text error = text::see_help;
  std::string culprit;
};

// GNU conventions by getopt_long: options before, between or after the
// numbers, short ones combined (-lh), "--" ends the options. Reading stops at
// the first usage error, --help or --version.
arguments parse_arguments(int argc, char** argv);

}  // namespace zhcal::console
