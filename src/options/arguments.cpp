#include "options/arguments.hpp"

#include <getopt.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "text/fixed_text.hpp"

namespace zhcal::console {
namespace {

// A leading '-' makes getopt_long hand over every non-option in place (as
// option 1), so numbers and options are read in the order typed; ':' keeps
// it silent, as every message is zhcal's own, in the console's encoding.
// -a's DAYS is optional, as GNU tools have it: -a3, --agenda=3 or -a 3.
constexpr const char* short_options = "-:hilLVHwtM3ca::WAY";
// Long options without a short one, by codes beyond every byte a short option can be.
constexpr int color_option = 0x100;
constexpr int ics_option = 0x101;
constexpr int name_option = 0x102;
constexpr int no_lunar = 0x103;
constexpr int sunday = 0x104;
constexpr int no_config = 0x105;
constexpr int no_holidays = 0x106;
constexpr int chinese_weekdays = 0x107;
constexpr int anniversaries_option = 0x110;
constexpr int add_workdays_option = 0x120;
constexpr int count_workdays_option = 0x121;
constexpr int json_option = 0x122;
constexpr int no_week_numbers = 0x130;
constexpr int notice_option = 0x140;
constexpr int tsv_option = 0x141;
constexpr int save_option = 0x142;
constexpr int strict_option = 0x143;
constexpr int place_option = 0x150;
// The long options, their names held in place (the abbreviations' list
// reads them), and getopt_long's table of pointers to them (getopt_options).
struct long_option {
  fixed_text<17> name;
  int has_arg;
  int code;  // what getopt_long returns for it
};
constexpr std::array<long_option, 32> long_options{{
    {"help", no_argument, 'h'},
    {"lunar", no_argument, 'l'},
    {"from-lunar", no_argument, 'L'},
    {"version", no_argument, 'V'},
    {"holidays", no_argument, 'H'},
    {"workday", no_argument, 'w'},
    {"today", no_argument, 't'},
    {"color", optional_argument, color_option},
    {"interactive", no_argument, 'i'},
    {"ics", no_argument, ics_option},
    {"name", required_argument, name_option},
    {"monday", no_argument, 'M'},
    {"sunday", no_argument, sunday},
    {"no-lunar", no_argument, no_lunar},
    {"no-holidays", no_argument, no_holidays},
    {"no-config", no_argument, no_config},
    {"compact", no_argument, 'c'},
    {"chinese-weekdays", no_argument, chinese_weekdays},
    {"anniversaries", no_argument, anniversaries_option},
    {"add-workdays", required_argument, add_workdays_option},
    {"count-workdays", no_argument, count_workdays_option},
    {"json", no_argument, json_option},
    {"agenda", optional_argument, 'a'},
    {"week-numbers", no_argument, 'W'},
    {"no-week-numbers", no_argument, no_week_numbers},
    {"notice", required_argument, notice_option},
    {"tsv", no_argument, tsv_option},
    {"save", no_argument, save_option},
    {"arrangements", no_argument, 'A'},
    {"strict", no_argument, strict_option},
    {"huangli", no_argument, 'Y'},
    {"place", required_argument, place_option},
}};
// getopt_long's table, which points into long_options: its 32 pointers are
// relocated at every start, which costs less than filling it at every run
// that has arguments, and leaves the read-only region at two pages.
using getopt_table = std::array<option, long_options.size() + 1>;
constexpr getopt_table getopt_options = [] {
  getopt_table table{};  // its last option all zero, where getopt_long stops
  for (std::size_t i = 0; i < long_options.size(); ++i) {
    const long_option& o = long_options[i];
    table[i] = {o.name.c_str(), o.has_arg, nullptr, o.code};
  }
  return table;
}();

// The length of the character that starts `bytes` in `enc`, so that a
// message never shows half a character; a byte that starts none is one.
std::size_t character_length(std::string_view bytes, encoding enc) {
  return bytes.empty() ? 0 : next_character(bytes, enc).bytes.size();
}

// The options that choose a mode of their own, and which others each goes
// with: every other pair is a usage error that names both.
enum mode_option : std::uint8_t {
  ics_mode,
  interactive_mode,
  today_mode,
  workday_mode,
  lunar_mode,
  three_mode,
  compact_mode,
  anniversaries_mode,
  add_workdays_mode,
  count_workdays_mode,
  json_mode,
  agenda_mode,
  notice_mode,
  arrangements_mode,
};
constexpr unsigned bit(mode_option m) { return 1U << m; }
struct mode_rule {
  fixed_text<17> name;  // as the message names it
  unsigned goes_with;   // bits of mode_option
};
constexpr std::array<mode_rule, 14> mode_rules{{
    {"--ics", bit(lunar_mode) | bit(anniversaries_mode)},  // -L's date, or the user's file
    {"-i", 0},
    {"-t", bit(json_mode)},
    {"-w", 0},
    {"-L", bit(ics_mode)},
    {"-3", 0},
    {"-c", 0},
    {"--anniversaries", bit(ics_mode)},  // an export's content, not a view
    {"--add-workdays", 0},
    {"--count-workdays", 0},
    {"--json", bit(today_mode)},  // -t: today's month
    {"-a", 0},
    {"--notice", 0},
    {"-A", 0},
}};
constexpr bool rules_symmetric() {
  for (std::size_t a = 0; a < mode_rules.size(); ++a)
    for (std::size_t b = 0; b < mode_rules.size(); ++b)
      if (((mode_rules[a].goes_with >> b) & 1U) != ((mode_rules[b].goes_with >> a) & 1U))
        return false;
  return true;
}
static_assert(rules_symmetric());

// An argument "-" followed by a digit is a negative number, not a cluster of
// options, and getopt_long is not shown it; but -3 is the one option that is
// a digit, so "-3" alone or before letters ("-3M") is options (the year -3
// is "-03", or "-3" after "--"); "-3..5" is --json's years.
bool is_negative_number(const char* arg) {
  const bool digit = arg[1] >= '0' && arg[1] <= '9';
  const bool three = arg[1] == '3' && !(arg[2] >= '0' && arg[2] <= '9') && arg[2] != '.';
  return arg[0] == '-' && digit && !three;
}

// The years of --ics.
constexpr std::int32_t ics_first_year = 1;
constexpr std::int32_t ics_last_year = 9999;

// An event's name is one line: no C0 control, DEL or C1 control (U+0080 to
// U+009F, C2 80 to C2 9F in UTF-8), which calendar programs refuse or break on.
bool is_one_line(std::string_view utf8) {
  for (const character& c : characters(utf8, encoding::utf8))
    if (!c.bad && is_control(c.code_point)) return false;
  return true;
}

// The long options that "--NAME" or "--NAME=VALUE" abbreviates, each after a space.
std::string abbreviated(std::string_view name) {
  std::string found;
  for (const long_option& o : long_options) {
    if (name.empty() || !o.name.view().starts_with(name)) continue;
    found += " --";
    found += o.name.view();
  }
  return found;
}

struct parser {
  encoding enc;  // of argv's bytes
  arguments result;
  std::size_t count = 0;  // numbers read so far
  bool from_lunar = false;
  // A leap MONTH read before any -L: it is the usage error it always was,
  // unless a -L comes before reading stops.
  const char* pending_leap = nullptr;
  const char* bad_month = nullptr;  // that MONTH, where it is no lunar month either
  bool workday = false;             // -w: the numbers are a date to check, or none for today
  bool today = false;               // -t: a view that takes no numbers
  const char* first_number = nullptr;
  const char* second_number = nullptr;  // -a: the number too many
  const char* third_number = nullptr;
  bool interactive = false;  // -i: the full-screen calendar, which takes no numbers
  // Where an argument may be --ics, a first pass reads the options only, to
  // learn whether it is among them; the second then reads the numbers as
  // that mode wants them.
  bool probing = false;
  bool saw_ics = false;
  std::array<mode_option, mode_rules.size()> modes{};  // the mode options typed, in order
  std::size_t mode_count = 0;
  std::vector<const char*> words{};  // --ics: the numbers as typed, read once all options are known
  const char* name = nullptr;        // --name's value as typed
  bool three = false;                // -3
  bool compact = false;              // -c, --compact
  bool anniversaries = false;        // --anniversaries
  bool add_workdays = false;         // --add-workdays N
  // --count-workdays, which takes six numbers: where an argument may be it,
  // the first pass learns whether it is among them, as for --ics.
  bool saw_count = false;
  bool json = false;                 // --json
  const char* range_word = nullptr;  // "FIRST..LAST" as typed
  const char* iso_word = nullptr;    // a date or month typed as ISO 8601, which -L refuses
  bool agenda = false;               // -a, --agenda
  bool notice = false;               // --notice FILE
  bool arrangements = false;         // -A, --arrangements
  bool strict = false;               // --strict: a provisional answer in the status

  bool fail(text message, std::string_view culprit) {
    result.what = mode::usage_error;
    result.error = message;
    result.culprit = std::string(culprit);  // assigning the view trips GCC 12's -Wrestrict
    return false;
  }
  bool fail_naming(text message, std::string_view first, std::string_view second,
                   std::string_view culprit = {}) {
    result.names = {std::string(first), std::string(second)};
    return fail(message, culprit);
  }

  // A mode option: false, once the error is set, where it does not go with
  // one typed before it.
  bool choose(mode_option m) {
    for (std::size_t i = 0; i < mode_count; ++i) {
      const mode_option earlier = modes[i];
      if (earlier == m) return true;
      if ((mode_rules[m].goes_with & bit(earlier)) == 0) {
        if (leap_without_option()) return false;
        return fail_naming(text::modes_conflict, mode_rules[earlier].name, mode_rules[m].name);
      }
    }
    modes[mode_count++] = m;
    return true;
  }

  // Where reading stops without a -L, a leap MONTH was the first error; true then.
  bool leap_without_option() {
    if (pending_leap == nullptr || from_lunar) return false;
    fail(text::not_an_int32, pending_leap);
    return true;
  }
  bool fail_after_leap(text message, std::string_view culprit) {
    return leap_without_option() ? false : fail(message, culprit);
  }

  bool number(const char* arg) {
    if (probing) return true;
    if (today) return fail_after_leap(text::today_takes_no_numbers, arg);
    if (saw_ics) {
      words.push_back(arg);
      return true;
    }
    if (saw_count && count >= result.numbers.size()) return second_date(arg);
    if (count == result.numbers.size()) return fail_after_leap(text::too_many_numbers, arg);
    if (!parse_int32(arg, result.numbers[count]))
      return iso_date(arg) || year_range(arg) || leap_month(arg);
    if (count == 1) second_number = arg;
    if (count == 2) third_number = arg;
    if (count++ == 0) first_number = arg;
    return true;
  }

  // "2027-02-06" or "2027-02" as the first numbers, a date's or a month's;
  // never -L's lunar date.
  bool iso_date(const char* arg) {
    const std::optional<iso_numbers> iso = parse_iso(arg);
    if (count != 0 || from_lunar || !iso) return false;
    std::copy_n(iso->numbers.begin(), iso->count, result.numbers.begin());
    count = iso->count;
    iso_word = first_number = second_number = arg;
    if (count == 3) third_number = arg;
    return true;
  }

  // "FIRST..LAST" as the first number: --json's years, two numbers.
  bool year_range(const char* arg) {
    const std::string_view word = arg;
    const std::size_t dots = word.find("..");
    if (count != 0 || dots == std::string_view::npos) return false;
    if (!parse_int32(word.substr(0, dots), result.numbers[0]) ||
        !parse_int32(word.substr(dots + 2), result.numbers[1]))
      return false;
    result.year_range = true;
    range_word = first_number = arg;
    count = 2;
    return true;
  }

  // --count-workdays: the fourth to the sixth number are the second date.
  bool second_date(const char* arg) {
    const std::size_t at = count - result.numbers.size();
    if (at == result.until.size()) return fail_after_leap(text::too_many_numbers, arg);
    if (parse_int32(arg, result.until[at])) {
      ++count;
      return true;
    }
    const std::optional<iso_numbers> iso = parse_iso(arg);
    if (at != 0 || !iso || iso->count != 3) return fail_after_leap(text::not_an_int32, arg);
    result.until = iso->numbers;
    count += 3;
    return true;
  }

  // --add-workdays N: N is its value, so that "--add-workdays -5" counts back.
  bool read_workdays(const char* value) {
    if (!parse_int32(value, result.workdays)) return fail_after_leap(text::not_an_int32, value);
    add_workdays = true;
    return choose(add_workdays_mode);
  }

  bool today_option() {
    if (count > 0) return fail_after_leap(text::today_takes_no_numbers, first_number);
    today = true;
    return true;
  }

  // --place's value, read as the settings read theirs, in UTF-8.
  bool place_argument(const char* value) {
    const std::optional<std::string> utf8 = argument_to_utf8(value, enc);
    const place_read read = parse_place(utf8 ? std::string_view(*utf8) : std::string_view{});
    if (!read.value)
      return fail_after_leap(read.fault == text::settings_place_range ? text::place_option_range
                                                                      : text::place_option_value,
                             value);
    result.at = read.value;
    return true;
  }

  // --color alone is --color=always, as in GNU ls.
  bool color(const char* element) {
    const auto when = optarg == nullptr ? color_when::always : parse_color_when(optarg);
    if (!when) return fail_after_leap(text::bad_color_when, element);
    result.color = *when;
    result.color_typed = true;
    return true;
  }

  // The second number may name a leap month, for -L only; with -L any other
  // word there is a lunar month's error, before it a number's unless -L follows.
  bool leap_month(const char* arg) {
    if (count != 1) return fail_after_leap(text::not_an_int32, arg);
    const std::optional<lunar_month_arg> month = parse_lunar_month(arg, enc);
    if (!month && from_lunar) return fail(text::lunar_month_syntax, arg);
    if (month) {
      result.numbers[count] = month->number;
      result.leap_month = true;
    } else {
      bad_month = arg;
    }
    ++count;
    if (pending_leap == nullptr) pending_leap = arg;
    return true;
  }

  bool lunar_option() {
    from_lunar = true;
    if (bad_month != nullptr) return fail(text::lunar_month_syntax, bad_month);
    if (iso_word != nullptr) return fail(text::not_an_int32, iso_word);
    return choose(lunar_mode);
  }

  // After a '?' or ':' of getopt_long (BSD's returns ':' for "--help=x").
  // A cluster of short options never starts with "--". getopt_long looks at
  // a cluster byte by byte and names one byte (optopt); reading stops at the
  // first it refuses, and every byte before it is an option letter, so its
  // first occurrence is where it stands. It is named with the rest of its
  // character.
  bool bad_option(const char* element) {
    if (leap_without_option()) return false;
    if (std::strncmp(element, "--", 2) != 0) {
      std::string_view rest = element + 1;
      rest.remove_prefix(std::min(rest.find(static_cast<char>(optopt)), rest.size()));
      return fail(text::bad_short_option, rest.substr(0, character_length(rest, enc)));
    }
    if (optopt == 0) return unknown_long_option(element);
    // getopt_long says ':' or '?' for both: a value where none is taken, and none where one is.
    const bool has_value = std::strchr(element, '=') != nullptr;
    return fail(has_value ? text::option_takes_no_value : text::option_needs_value, element);
  }

  // getopt_long's '?' without an option for "--NAME": an abbreviation of two
  // or more options, or none at all.
  bool unknown_long_option(const char* element) {
    const std::string_view typed = element;
    const std::string_view abbreviation = typed.substr(2, typed.find('=', 2) - 2);
    const std::string candidates = abbreviated(abbreviation);
    if (candidates.find(' ', 1) == std::string::npos) return fail(text::bad_long_option, element);
    return fail_naming(text::ambiguous_option, typed.substr(0, abbreviation.size() + 2), {},
                       std::string_view(candidates).substr(1));
  }

  bool year(const char* arg, std::int32_t& value) {
    if (!parse_int32(arg, value)) return fail(text::not_an_int32, arg);
    if (value < ics_first_year || value > ics_last_year) return fail(text::ics_year_range, arg);
    return true;
  }

  // The numbers of --ics: [MONTH DAY] FIRST_YEAR [LAST_YEAR], MONTH and DAY
  // with -L; and --name, which only -L takes.
  bool finish_ics() {
    result.what = mode::ics;
    result.from_lunar = from_lunar;
    result.anniversaries = anniversaries;
    arguments::ics_request& r = result.ics;
    const std::size_t lunar = from_lunar ? 2 : 0;
    if (words.size() > lunar + 2) return fail(text::too_many_numbers, words[lunar + 2]);
    if (words.size() < lunar + 1) return fail(text::ics_too_few, {});
    if (lunar > 0) {
      const std::optional<lunar_month_arg> month = parse_lunar_month(words[0], enc);
      if (!month) return fail(text::lunar_month_syntax, words[0]);
      r.lunar_month = month->number;
      r.leap = month->leap;
      if (!parse_int32(words[1], r.lunar_day)) return fail(text::not_an_int32, words[1]);
    }
    if (!year(words[lunar], r.first_year)) return false;
    r.last_year = r.first_year;
    if (words.size() > lunar + 1 && !year(words[lunar + 1], r.last_year)) return false;
    if (r.first_year > r.last_year)
      return fail(text::ics_years_reversed, std::string(words[lunar]) + " " + words[lunar + 1]);
    if (name == nullptr) return true;
    if (lunar == 0) return fail(text::ics_name_without_lunar, {});
    std::optional<std::string> utf8 = argument_to_utf8(name, enc);
    if (!utf8 || !is_one_line(*utf8)) return fail(text::ics_bad_name, {});
    r.name = std::move(*utf8);
    return true;
  }

  // The options that set what a settings file may set too; the last one typed wins.
  bool setting(int option) {
    switch (option) {
      case 'l':
      case no_lunar:
        result.lunar = option == 'l';
        result.given.lunar = true;
        return true;
      case 'H':
      case no_holidays:
        result.holidays = option == 'H';
        result.given.holidays = true;
        return true;
      case 'M':
      case sunday:
        result.monday = option == 'M';
        result.given.week_start = true;
        return true;
      case 'W':
      case no_week_numbers:
        result.week_numbers = option == 'W';
        result.given.week_numbers = true;
        return true;
      case 'Y':
        result.huangli = true;
        result.given.huangli = true;
        return true;
      case no_config:
        result.no_config = true;
        return true;
      case chinese_weekdays:
        result.chinese_weekdays = true;
        result.given.weekday_names = true;
        return true;
      default:
        return false;
    }
  }

  // -3 takes a year and a month or none (this month); -c a year, a year and
  // a month, or none (this year).
  void finish_layout() {
    if (three && count != 0 && count != 2) {
      fail(text::three_numbers, {});
      return;
    }
    if (compact && count == 3) {
      fail(text::too_many_numbers, third_number);
      return;
    }
    result.what = three ? mode::three : mode::compact;
    result.number_count = static_cast<std::int32_t>(count);
  }

  // --add-workdays takes a date or none (today); --count-workdays two dates.
  void finish_workdays() {
    if (add_workdays) {
      if (count == 0 || count == 3) {
        result.what = mode::add_workdays;
        result.number_count = static_cast<std::int32_t>(count);
      } else {
        fail(text::workdays_add_numbers, {});
      }
      return;
    }
    if (count == 6)
      result.what = mode::count_workdays;
    else
      fail(text::workdays_count_numbers, {});
  }

  // --json: a year, a month or a date, FIRST..LAST, or -t's month.
  void finish_json() {
    if (count == 0 && !today) {
      fail(text::json_numbers, {});
    } else if (result.year_range && count > 2) {
      fail(text::too_many_numbers, third_number);
    } else if (result.year_range && result.numbers[0] > result.numbers[1]) {
      fail(text::json_years_reversed, range_word);
    } else {
      result.what = mode::json;
      result.number_count = static_cast<std::int32_t>(count);
    }
  }

  // -a takes DAYS or none (the settings' or the default).
  void finish_agenda() {
    if (count > 1) {
      fail(text::too_many_numbers, second_number != nullptr ? second_number : "");
      return;
    }
    const std::int32_t days = result.numbers[0];
    if (count == 1 && (days < 1 || days > agenda_most_days)) {
      fail(text::agenda_days_range, first_number);
      return;
    }
    result.what = mode::agenda;
    result.agenda_days = count == 1 ? days : 0;
    // The arrangements are part of what is coming, unless told otherwise.
    if (!result.given.holidays) result.holidays = true;
  }

  // --notice FILE takes no numbers; -A a year or none (this year).
  void finish_arrangements() {
    if (notice && count > 0) {
      fail(text::too_many_numbers, first_number);
    } else if (result.notice_tsv && result.notice_save) {
      fail_naming(text::modes_conflict, "--tsv", "--save");
    } else if (arrangements && count > 1) {
      fail(text::arrangements_numbers, {});
    } else {
      result.what = notice ? mode::notice : mode::arrangements;
      result.number_count = static_cast<std::int32_t>(count);
    }
  }

  // The mode once every argument is read; --strict only where a script asks
  // about working days.
  void finish() {
    finish_mode();
    const mode m = result.what;
    const bool counts = m == mode::workday || m == mode::add_workdays || m == mode::count_workdays;
    const bool ended = m == mode::usage_error || m == mode::help || m == mode::version;
    result.strict = strict && counts;
    if (strict && !counts && !ended) fail(text::strict_without_workdays, {});
  }

  void finish_mode() {
    if (result.what != mode::dialogue) return;
    if (range_word != nullptr && !json) {  // a range is --json's only
      fail(text::not_an_int32, range_word);
      return;
    }
    if (three || compact) {
      if (!leap_without_option()) finish_layout();
      return;
    }
    if (saw_ics) {
      finish_ics();
      return;
    }
    if (leap_without_option()) return;
    if (name != nullptr) {
      fail(text::ics_name_without_lunar, {});
      return;
    }
    if (anniversaries) {
      fail(text::anniversaries_without_ics, {});
      return;
    }
    if ((result.notice_tsv || result.notice_save) && !notice) {
      fail_naming(text::notice_options_alone, result.notice_tsv ? "--tsv" : "--save", {});
      return;
    }
    if (notice || arrangements) {
      finish_arrangements();
      return;
    }
    if (agenda) {
      finish_agenda();
      return;
    }
    if (json) {
      finish_json();
      return;
    }
    if (add_workdays || saw_count) {
      finish_workdays();
      return;
    }
    if (workday) {  // a Gregorian date or none
      if (count == 0 || count == 3) {
        result.what = mode::workday;
        result.workday_today = count == 0;
      } else {
        fail(text::workday_numbers, {});
      }
      return;
    }
    if (interactive) {  // the screen starts on today
      if (count > 0) {
        fail(text::too_many_numbers, first_number);
        return;
      }
      // It shows the 农历 and the arrangements unless told not to; a setting
      // may still turn off what was not typed.
      result.what = mode::interactive;
      if (!result.given.lunar) result.lunar = true;
      if (!result.given.holidays) result.holidays = true;
      return;
    }
    if (from_lunar) {
      if (count != 3)
        fail(text::from_lunar_needs_three, {});
      else
        result.what = mode::from_lunar;
      return;
    }
    if (today) {
      result.what = mode::today;
      return;
    }
    if (count > 0) {
      constexpr std::array<mode, 3> by_count{mode::year, mode::month, mode::date};
      result.what = by_count[count - 1];
    }
  }

  // One step of getopt_long; false once the options end or reading stops.
  bool step(int argc, char** argv, const getopt_table& options) {
    const char* element = argv[optind];
    if (is_negative_number(element)) {
      ++optind;
      return number(element);
    }
    const int option = getopt_long(argc, argv, short_options, options.data(), nullptr);
    if (setting(option)) return true;
    switch (option) {
      case 1:
        return number(optarg);
      case 'L':
        return lunar_option();
      case 'w':
        workday = true;
        return choose(workday_mode);
      case ics_option:
        saw_ics = true;
        return choose(ics_mode);
      case name_option:
        name = optarg;
        return true;
      case 'h':
        if (!leap_without_option()) result.what = mode::help;
        return false;
      case 'V':
        if (!leap_without_option()) result.what = mode::version;
        return false;
      case 't':
        return choose(today_mode) && today_option();
      case 'i':
        interactive = true;
        return choose(interactive_mode);
      case '3':
        three = true;
        return choose(three_mode);
      case 'c':
        compact = true;
        return choose(compact_mode);
      case anniversaries_option:
        anniversaries = true;
        return choose(anniversaries_mode);
      case add_workdays_option:
        return read_workdays(optarg);
      case count_workdays_option:
        saw_count = true;
        return choose(count_workdays_mode);
      case json_option:
        json = true;
        return choose(json_mode);
      case 'a':
        agenda = true;
        return choose(agenda_mode) && (optarg == nullptr || number(optarg));
      case notice_option:
        notice = true;
        result.notice_file = optarg;
        return choose(notice_mode);
      case tsv_option:
        result.notice_tsv = true;
        return true;
      case save_option:
        result.notice_save = true;
        return true;
      case 'A':
        arrangements = true;
        return choose(arrangements_mode);
      case strict_option:
        strict = true;
        return true;
      case place_option:
        return place_argument(optarg);
      case color_option:
        return color(element);
      case -1:  // "--": the rest are numbers
        while (optind < argc)
          if (!number(argv[optind++])) return false;
        return false;
      default:
        return bad_option(element);
    }
  }
};

// Forgets any earlier scan, one that stopped inside a cluster included:
// optind = 0 asks for a fresh start at the next call, and a call on an empty
// list makes that call now, so that step() may look at argv[1] first.
void reset_getopt(char* program, const getopt_table& options) {
  std::array<char*, 2> none{program, nullptr};
  opterr = 0;
  optind = 0;
  getopt_long(1, none.data(), short_options, options.data(), nullptr);
}

// Whether an argument starts with `prefix`: compared in place, as every
// start with arguments asks it and a library call is dearer there than the
// comparison.
bool starts_with(const char* arg, std::string_view prefix) {
  for (const char c : prefix)
    if (*arg++ != c) return false;
  return true;
}

// Whether an argument may be --ics (or --interactive: both start so), or
// --count-workdays (the shortest it abbreviates to). Only then does parsing
// take its second pass.
bool may_ask_ics(int argc, char** argv) {
  for (int i = 1; i < argc; ++i)
    if (starts_with(argv[i], "--i") || starts_with(argv[i], "--cou")) return true;
  return false;
}

}  // namespace

std::optional<color_when> parse_color_when(std::string_view word) {
  if (word == "auto") return color_when::automatic;
  if (word == "always") return color_when::always;
  if (word == "never") return color_when::never;
  return std::nullopt;
}

std::optional<iso_numbers> parse_iso(std::string_view arg) {
  const std::size_t sign = !arg.empty() && (arg[0] == '-' || arg[0] == '+') ? 1 : 0;
  const std::size_t year_end = arg.find('-', sign);
  if (year_end == std::string_view::npos || year_end - sign < 4) return std::nullopt;
  iso_numbers out;
  if (!parse_int32(arg.substr(0, year_end), out.numbers[0])) return std::nullopt;
  out.count = 1;
  for (std::string_view rest = arg.substr(year_end); !rest.empty();) {
    const std::size_t end = rest.find('-', 1);
    const std::string_view part = rest.substr(1, end == std::string_view::npos ? end : end - 1);
    const bool all_digits = std::ranges::all_of(part, [](char c) { return c >= '0' && c <= '9'; });
    if (out.count == 3 || part.empty() || part.size() > 2 || !all_digits) return std::nullopt;
    std::from_chars(part.data(), part.data() + part.size(), out.numbers[out.count++]);
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);
  }
  if (out.count < 2) return std::nullopt;
  return out;
}

arguments parse_arguments(int argc, char** argv, encoding enc) {
  parser p{enc, {}};
  p.result.culprit_encoding = enc;
  if (argc > 1) {
    const getopt_table& options = getopt_options;
    p.probing = may_ask_ics(argc, argv);
    reset_getopt(argv[0], options);
    while (optind < argc && p.step(argc, argv, options)) {
    }
    if (p.probing) {
      const bool ics = p.saw_ics && p.result.what == mode::dialogue;
      const bool count = p.saw_count;
      p = parser{enc, {}};
      p.result.culprit_encoding = enc;  // as the first pass had it
      p.saw_ics = ics;
      p.saw_count = count;
      reset_getopt(argv[0], options);
      while (optind < argc && p.step(argc, argv, options)) {
      }
    }
  }
  p.finish();
  return p.result;
}

namespace {

// "闰" in an encoding, from the texts.
std::string leap_sign(encoding enc) {
  const std::string_view ready = ready_text(text::lunar_leap, enc);
  if (!ready.empty()) return std::string(ready);
  return encode(utf8_text(text::lunar_leap), enc);
}

// Drops a leading "闰" in `enc` or in the other encoding, or a leading 'r' or 'R'.
// Windows hands argv over in its ANSI code page whatever the console shows, so
// a UTF-8 console may pass GBK; neither encoding's "闰" is valid in the other,
// so accepting both never reads an argument wrongly.
bool drop_leap_sign(std::string_view& arg, encoding enc) {
  const encoding other = enc == encoding::utf8 ? encoding::gbk : encoding::utf8;
  for (const encoding e : {enc, other}) {
    const std::string sign = leap_sign(e);
    if (arg.starts_with(sign)) {
      arg.remove_prefix(sign.size());
      return true;
    }
  }
  if (!arg.starts_with('r') && !arg.starts_with('R')) return false;
  arg.remove_prefix(1);
  return true;
}

}  // namespace

std::optional<lunar_month_arg> parse_lunar_month(std::string_view arg, encoding enc) {
  lunar_month_arg month;
  month.leap = drop_leap_sign(arg, enc);
  if (!parse_int32(arg, month.number)) return std::nullopt;
  return month;
}

}  // namespace zhcal::console
