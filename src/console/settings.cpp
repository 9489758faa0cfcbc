/*
 * Turns the text of a settings file into optional values, then fits them into the arguments read
 * from the command line. parse_settings takes one line at a time, finds its key in a table and
 * lets set read the value, and it stops at the first fault. A key the file leaves out stays
 * nullopt, and apply_settings then leaves its argument alone. The enumeration, the key table and
 * the record of lines share one index, so their order must agree.
 */
#include "console/settings.hpp"

#include <array>
#include <string>

namespace zhcal::console {
namespace {

// '\r' too: a file saved with CR LF line ends reads as one saved with LF.
constexpr std::string_view blanks = " \t\r";

std::string_view trim(std::string_view s) {
  const std::size_t first = s.find_first_not_of(blanks);
  // For blanks only, `first` is npos, and substr would throw on it.
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// A new key goes before count, which sizes the table, with its row at the same place in `keys`.
enum class key : std::uint8_t {
  lunar,
  holidays,
  week_start,
  color,
  weekday_names,
  today,
  week_numbers,
  count
};

struct key_rule {
  std::string_view name;
  text bad_value;
};

constexpr std::array<key_rule, static_cast<std::size_t>(key::count)> keys{{
    {"lunar", text::settings_lunar_value},
    {"holidays", text::settings_holidays_value},
    {"week-start", text::settings_week_start_value},
    {"color", text::settings_color_value},
    {"weekday-names", text::settings_weekday_names_value},
    {"today", text::settings_today_value},
    {"week-numbers", text::settings_week_numbers_value},
}};

std::optional<key> key_named(std::string_view name) {
  // Names are compared byte for byte, so "Lunar" is no key, though a value may be written in any
  // case.
  for (std::size_t i = 0; i < keys.size(); ++i)
    if (keys[i].name == name) return static_cast<key>(i);
  return std::nullopt;
}

// A way of writing one of a key's two values.
struct spelling {
  std::string_view word;  // ASCII letters in lower case
  bool value;
};

constexpr std::array<spelling, 8> yes_no{{
    {"yes", true},
    {"no", false},
    {"true", true},
    {"false", false},
    {"on", true},
    {"off", false},
    {"1", true},
    {"0", false},
}};

// Whether weeks start on Monday, in English and in Chinese.
constexpr std::array<spelling, 11> week_days{{
    {"monday", true},
    {"sunday", false},
    {"mon", true},
    {"sun", false},
    {"一", true},
    {"日", false},
    {"周一", true},
    {"周日", false},
    {"星期一", true},
    {"星期日", false},
    {"星期天", false},
}};

constexpr std::array<spelling, 2> weekday_names{{{"chinese", true}, {"english", false}}};
constexpr std::array<spelling, 2> today_zones{{{"local", true}, {"utc", false}}};

// `value` with its ASCII letters in lower case: a word is taken in any case.
std::string folded(std::string_view value) {
  std::string out(value);
  // Bytes outside A to Z stay as they are, so the UTF-8 of 周一 passes through unharmed while
  // "Monday" becomes "monday".
  for (char& c : out)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return out;
}

template <std::size_t n>
std::optional<bool> spelled(const std::array<spelling, n>& words, std::string_view value) {
  const std::string word = folded(value);
  for (const spelling& s : words)
    if (s.word == word) return s.value;
  return std::nullopt;
}

// Sets the key's value; false for a value the key does not take.
bool set(settings& s, key k, std::string_view value) {
  // The result is stored even when it is nullopt, so a refused value leaves its key unset. Only
  // color gets past the switch, since key_named never gives out count.
  switch (k) {
    case key::lunar:
      return (s.lunar = spelled(yes_no, value)).has_value();
    case key::holidays:
      return (s.holidays = spelled(yes_no, value)).has_value();
    case key::week_start:
      return (s.monday = spelled(week_days, value)).has_value();
    case key::weekday_names:
      return (s.chinese_weekdays = spelled(weekday_names, value)).has_value();
    case key::today:
      return (s.local_today = spelled(today_zones, value)).has_value();
    case key::week_numbers:
      return (s.week_numbers = spelled(yes_no, value)).has_value();
    case key::color:
    case key::count:
      break;
  }
  return (s.color = parse_color_when(folded(value))).has_value();
}

}  // namespace

settings_read parse_settings(std::string_view bytes) {
  settings_read result;
  // The values of the lines before the fault stay in the result, so callers must look at `fault`
  // first.
  auto fault = [&result](std::size_t line, text reason, std::string_view detail,
                         std::size_t earlier = 0) {
    result.fault = settings_fault{line, reason, earlier, std::string(detail)};
    return result;
  };
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);  // the mark Notepad puts first
  std::array<std::size_t, keys.size()> set_on{};                  // the line of each key, 0 if none
  for (std::size_t line = 1; !bytes.empty(); ++line) {
    const std::size_t end = bytes.find('\n');
    std::string_view content = bytes.substr(0, end);
    // A last line without '\n' gives npos, and npos + 1 wraps to 0: nothing would be removed and
    // the loop would not end.
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    // A '#' starts a comment anywhere, even inside a value: "lunar = yes # note" leaves "lunar =
    // yes".
    content = trim(content.substr(0, content.find('#')));
    if (content.empty()) continue;
    const std::size_t equals = content.find('=');
    const std::string_view name = trim(content.substr(0, equals));
    // Tested before the value is cut out, because without a '=' equals + 1 would wrap to 0 and
    // take the whole line as the value.
    if (equals == std::string_view::npos || name.empty())
      return fault(line, text::settings_not_key_value, {});
    const std::string_view value = trim(content.substr(equals + 1));
    const auto k = key_named(name);
    if (!k) return fault(line, text::settings_unknown_key, name);
    std::size_t& earlier = set_on[static_cast<std::size_t>(*k)];
    if (earlier != 0) return fault(line, text::settings_twice, name, earlier);
    earlier = line;
    if (!set(result.values, *k, value))
      return fault(line, keys[static_cast<std::size_t>(*k)].bad_value, value);
  }
  return result;
}

// Runs after the command line is parsed, as it relies on the marks of what was given there. The
// value for today has no such test and is taken whenever the file sets it.
void apply_settings(const settings& values, arguments& args) {
  if (!args.given.lunar && values.lunar) args.lunar = *values.lunar;
  if (!args.given.holidays && values.holidays) args.holidays = *values.holidays;
  if (!args.color_typed && values.color) args.color = *values.color;
  if (!args.given.week_start && values.monday) args.monday = *values.monday;
  if (!args.given.weekday_names && values.chinese_weekdays)
    args.chinese_weekdays = *values.chinese_weekdays;
  if (values.local_today) args.local_today = *values.local_today;
  if (!args.given.week_numbers && values.week_numbers) args.week_numbers = *values.week_numbers;
}

}  // namespace zhcal::console
