// The command line, read from argv's bytes into a small value; everything
// above the console takes that value, never argv.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/io.hpp"
#include "texts/texts.hpp"

namespace zhcal::console {

enum class mode : std::uint8_t { dialogue, year, month, date, help, version, usage_error };

struct arguments {
  mode what = mode::dialogue;
  bool lunar = false;      // -l, --lunar; --no-lunar
  bool monday = false;     // -M, --monday; --sunday
  bool no_config = false;  // --no-config: no settings file is read
  // The settings the command line chose, either way: a settings file fills in
  // only the others.
  struct {
    bool lunar = false;
    bool week_start = false;
  } given;
  std::array<std::int32_t, 3> numbers{};  // year, month, day: as many as `what` shows
  // For usage_error: the message, and the argument it names as typed.
  text error = text::see_help;
  std::string culprit;
};

// GNU conventions by getopt_long: options before, between or after the
// numbers, short ones combined (-lh), "--" ends the options. Reading stops at
// the first usage error, --help or --version. `enc` is the encoding of argv's
// bytes, by which an unknown option is named whole.
arguments parse_arguments(int argc, char** argv, encoding enc);

}  // namespace zhcal::console
