// The settings file: "key = value" lines that set what some options set, for
// every run. Its text is parsed here; the platform finds and reads the file
// (read_user_settings).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "options/arguments.hpp"
#include "text/color.hpp"
#include "texts/texts.hpp"

namespace zhcal::console {

// What a file sets; a key it leaves out stays empty. Each key is one field
// here and one row of the table of keys in settings.cpp. Words are taken in any case of their ASCII
// letters; yes|no is also true|false, on|off, 1|0, 是|否 or 开|关, a week day is also Sun|Mon,
// 日|一, 周日|周一, 星期日 (星期天)|星期一, and english|chinese also 英文|中文.
struct settings {
  std::optional<bool> lunar;                // lunar = yes|no
  std::optional<bool> holidays;             // holidays = yes|no
  std::optional<bool> monday;               // week-start = sunday|monday
  std::optional<color_when> color;          // color = auto|always|never
  std::optional<bool> chinese_weekdays;     // weekday-names = english|chinese
  std::optional<bool> local_today;          // today = utc|local
  std::optional<std::int32_t> agenda_days;  // agenda-days = 1 .. agenda_most_days
  std::optional<bool> week_numbers;         // week-numbers = yes|no
  std::optional<bool> huangli{};            // huangli = yes|no
  std::optional<place> at{};                // place = 上海, or 121.47 31.23
  std::optional<bool> agenda_hou{};         // agenda-hou = yes|no
  // The fault of the value just refused, where it is not its key's one.
  std::optional<text> value_fault{};
};

// The first fault of a file, or a warning: its line (1 for the first), the
// reason, the line it repeats (settings_twice) and what it names.
struct settings_fault {
  std::size_t line = 0;
  text reason = text::settings_not_key_value;
  std::size_t earlier_line = 0;
  std::string detail;
};

struct settings_read {
  settings values;
  std::optional<settings_fault> fault;
  std::vector<settings_fault> warnings;  // a key given again (its last value counts)
};

// A file's bytes: blank lines, '#' to the end of a line is a comment, every
// other line "key = value" with blanks (the spaces beyond ASCII's too) around
// either. A key given again is a warning, and its last value counts.
// Reading stops at the first fault.
settings_read parse_settings(std::string_view bytes);

// The file's values, for the settings the command line left to it.
void apply_settings(const settings& values, arguments& args);

}  // namespace zhcal::console
