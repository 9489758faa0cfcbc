// The command line, read from argv's bytes into a small value; everything
// above takes that value, never argv.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "options/place.hpp"
#include "text/color.hpp"
#include "text/io.hpp"
#include "text/numbers.hpp"
#include "texts/texts.hpp"

namespace zhcal::console {

enum class mode : std::uint8_t {
  dialogue,
  year,
  month,
  date,
  help,
  version,
  usage_error,
  from_lunar,   // -L: numbers are a lunar year, month and day
  ics,          // --ics: an iCalendar file instead of a view
  workday,      // -w: is the date (or today) a working day
  today,        // -t: this month and today's date, by the local time zone
  interactive,  // -i, --interactive: the full-screen calendar
  three,        // -3: a month and those either side, in the compact form
  compact,      // -c, --compact: a year (or one month) in the compact form
  // --add-workdays N: the day N working days after a date (or today).
  add_workdays,
  // --count-workdays: the working days from one date to another.
  count_workdays,
  json,          // --json: the days' facts as JSON; numbers as for the views, none with -t
  agenda,        // -a, --agenda [DAYS]: the days with something on them, from today
  notice,        // --notice FILE: a notice's text read, checked and shown (--tsv, --save)
  arrangements,  // -A, --arrangements [YEAR]: a year's holiday periods at a glance
};

// -a's DAYS when neither the command line nor the settings file gives them,
// and the most it takes (ten years).
constexpr std::int32_t agenda_default_days = 30;
constexpr std::int32_t agenda_most_days = 3660;

// WHEN as typed after "--color=" ("auto", "always", "never"); nullopt for
// anything else. The config file reads its `color` key by the same words.
std::optional<color_when> parse_color_when(std::string_view word);

struct arguments {
  mode what = mode::dialogue;
  bool lunar = false;         // -l, --lunar; --no-lunar
  bool holidays = false;      // -H, --holidays; --no-holidays
  bool monday = false;        // -M, --monday; --sunday
  bool week_numbers = false;  // -W, --week-numbers; --no-week-numbers
  bool huangli = false;       // -Y, --huangli: the day's page in the date query and -t
  std::optional<place> at;    // --place: sunrise and sunset there; nullopt: unset
  bool agenda_hou = false;    // -a lists each 候's first day (agenda-hou = yes)
  color_when color = color_when::automatic;  // --color[=WHEN]; --color alone is always
  bool color_typed = false;                  // --color was given: a configured default yields to it
  bool no_config = false;                    // --no-config: no settings file is read
  // The other settings the command line chose, either way: a settings file
  // fills in only the others.
  struct {
    bool lunar = false;
    bool holidays = false;
    bool week_start = false;
    bool weekday_names = false;
    bool week_numbers = false;
    bool huangli = false;
  } given;
  bool chinese_weekdays = false;          // --chinese-weekdays: 日 … 六 in the menu's views
  bool local_today = false;               // the menu's today by the local zone, not UTC
  std::array<std::int32_t, 3> numbers{};  // year, month, day: as many as `what` shows
  std::int32_t number_count = 0;          // three, compact, json: how many were typed
  bool year_range = false;                // json: "FIRST..LAST" typed, numbers[0] .. numbers[1]
  bool leap_month = false;                // from_lunar: numbers[1] is a leap month
  // -w, --workday: with three numbers a date, with none today (local time).
  bool workday_today = false;
  // --add-workdays: N, negative to count back.
  std::int32_t workdays = 0;
  // --count-workdays: the second date; numbers holds the first.
  std::array<std::int32_t, 3> until{};
  // --strict (with -w, --add-workdays, --count-workdays): status 3 where the
  // answer rests on a year whose notice is not known.
  bool strict = false;
  // -a: the days it looks over, 1 .. agenda_most_days; 0 where DAYS was not typed.
  std::int32_t agenda_days = 0;
  bool from_lunar = false;     // -L, --from-lunar (with --ics: a lunar anniversary)
  bool anniversaries = false;  // --anniversaries (with --ics only): the user's anniversaries file
  // --ics: the Gregorian years first .. last; with -L the lunar years, and
  // the lunar date whose event each of them gets, named by --name.
  struct ics_request {
    std::int32_t first_year = 0;
    std::int32_t last_year = 0;
    std::int32_t lunar_month = 0;  // 1 .. 12 is not checked here
    bool leap = false;
    std::int32_t lunar_day = 0;
    std::string name;  // UTF-8; empty when --name is not given
  } ics;
  // --notice: FILE as typed ("-" for standard input); --tsv prints the
  // lines of holidays.tsv instead of the view, --save adds them to it.
  std::string notice_file;
  bool notice_tsv = false;
  bool notice_save = false;
  // For usage_error: the message, and the argument it names as typed.
  text error = text::see_help;
  std::string culprit;
  std::array<std::string, 2> names{};          // the "%s" of the message: options' names, ASCII
  encoding culprit_encoding = encoding::utf8;  // argv's, as parse_arguments was told
};

// GNU conventions by getopt_long: options before, between or after the
// numbers, short ones combined (-lH), "--" ends the options. Reading stops at
// the first usage error, --help or --version. `enc` is the encoding of argv's
// bytes, by which an unknown option is named whole. Of --ics, -i, -t, -w and
// -L only --ics and -L go together (and --ics with --anniversaries, which needs it, and --json
// with -t); any other two are a usage error. -L with anything but three numbers is a usage error;
// its MONTH may be a leap month (parse_lunar_month). --add-workdays and --count-workdays go with
// no other mode; --count-workdays takes six numbers, two dates. -i shows the 农历 and the
// arrangements unless
// --no-lunar or --no-holidays (or a setting) says otherwise.
arguments parse_arguments(int argc, char** argv, encoding enc);

// A lunar MONTH as typed: a signed 32-bit decimal (parse_int32's rules), or
// one after "闰", "r" or "R" for a leap month; nullopt for anything else. "闰" is
// read in `enc` and in the other encoding too (Windows passes argv in its
// ANSI code page). The range 1 .. 12 is not checked here.
struct lunar_month_arg {
  std::int32_t number = 0;
  bool leap = false;
};
std::optional<lunar_month_arg> parse_lunar_month(std::string_view arg, encoding enc);

// "YYYY-MM-DD" or "YYYY-MM" (ISO 8601's date and month, the year of four
// digits at least and signed where it is, the month and day of one or two):
// its numbers, year first, and how many (3 or 2); nullopt for anything else.
struct iso_numbers {
  std::array<std::int32_t, 3> numbers{};
  std::size_t count = 0;
};
std::optional<iso_numbers> parse_iso(std::string_view arg);

}  // namespace zhcal::console
