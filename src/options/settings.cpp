#include "options/settings.hpp"

#include <array>
#include <string>

#include "text/codec.hpp"
#include "text/fixed_text.hpp"

namespace zhcal::console {
namespace {

// '\r' too: a file saved with CR LF line ends reads as one saved with LF.
constexpr std::string_view blanks = " \t\r";

// The bytes of a Unicode space that `s` starts (or, `at_end`, ends) with; 0 for none.
std::size_t space_bytes(std::string_view s, bool at_end) {
  for (std::size_t n = 2; n <= 3 && n <= s.size(); ++n) {
    std::string_view piece = at_end ? s.substr(s.size() - n) : s.substr(0, n);
    const character c = next_character(piece, encoding::utf8);
    if (!c.bad && c.bytes.size() == n && is_unicode_space(c.code_point)) return n;
  }
  return 0;
}

// Blanks and the spaces beyond ASCII's (U+3000 of a Chinese input method) off both ends.
std::string_view trim(std::string_view s) {
  for (;;) {
    const std::size_t before = s.size();
    if (!s.empty() && blanks.find(s.front()) != std::string_view::npos) s.remove_prefix(1);
    if (!s.empty() && blanks.find(s.back()) != std::string_view::npos) s.remove_suffix(1);
    s.remove_prefix(space_bytes(s, false));
    s.remove_suffix(space_bytes(s, true));
    if (s.size() == before) return s;
  }
}

// A way of writing one of a key's two values.
struct spelling {
  fixed_text<10> word;  // ASCII letters in lower case
  bool value;
};

constexpr std::array<spelling, 12> yes_no{{
    {"yes", true},
    {"no", false},
    {"true", true},
    {"false", false},
    {"on", true},
    {"off", false},
    {"1", true},
    {"0", false},
    {"是", true},
    {"否", false},
    {"开", true},
    {"关", false},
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

constexpr std::array<spelling, 4> weekday_languages{{
    {"chinese", true},
    {"english", false},
    {"中文", true},
    {"英文", false},
}};
constexpr std::array<spelling, 2> today_zones{{{"local", true}, {"utc", false}}};

// `value` with its ASCII letters in lower case: a word is taken in any case.
std::string folded(std::string_view value) {
  std::string out(value);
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

// -a's days, as the command line takes them.
std::optional<std::int32_t> read_agenda_days(std::string_view value) {
  std::int32_t days = 0;
  if (!parse_int32(value, days) || days < 1 || days > agenda_most_days) return std::nullopt;
  return days;
}

// The keys of the file, as the rows of `keys` list them.
enum class key : std::uint8_t {
  lunar,
  holidays,
  week_start,
  color,
  weekday_names,
  today,  // no option sets it
  agenda_days,
  week_numbers,
  huangli,
  place,
  agenda_hou,  // no option sets it
};

// A key of the file: its name, and the fault naming the values it takes.
// Its value is read by read_value, and given to the arguments by
// apply_settings: the rows hold no pointers to functions, which every start
// would relocate.
struct setting_key {
  fixed_text<14> name;
  key what;
  text help;
};

constexpr auto keys = std::to_array<setting_key>({
    {"lunar", key::lunar, text::settings_lunar_value},
    {"holidays", key::holidays, text::settings_holidays_value},
    {"week-start", key::week_start, text::settings_week_start_value},
    {"color", key::color, text::settings_color_value},
    {"weekday-names", key::weekday_names, text::settings_weekday_names_value},
    {"today", key::today, text::settings_today_value},
    {"agenda-days", key::agenda_days, text::settings_agenda_days_value},
    {"week-numbers", key::week_numbers, text::settings_week_numbers_value},
    {"huangli", key::huangli, text::settings_huangli_value},
    {"place", key::place, text::settings_place_value},
    {"agenda-hou", key::agenda_hou, text::settings_agenda_hou_value},
});

// Reads a key's value into the settings: false for a value it does not take.
bool read_value(key k, settings& s, std::string_view v) {
  switch (k) {
    case key::lunar:
      return (s.lunar = spelled(yes_no, v)).has_value();
    case key::holidays:
      return (s.holidays = spelled(yes_no, v)).has_value();
    case key::week_start:
      return (s.monday = spelled(week_days, v)).has_value();
    case key::color:
      return (s.color = parse_color_when(folded(v))).has_value();
    case key::weekday_names:
      return (s.chinese_weekdays = spelled(weekday_languages, v)).has_value();
    case key::today:
      return (s.local_today = spelled(today_zones, v)).has_value();
    case key::agenda_days:
      return (s.agenda_days = read_agenda_days(v)).has_value();
    case key::week_numbers:
      return (s.week_numbers = spelled(yes_no, v)).has_value();
    case key::huangli:
      return (s.huangli = spelled(yes_no, v)).has_value();
    case key::place: {
      const place_read read = parse_place(v);
      s.at = read.value;
      if (!read.value) s.value_fault = read.fault;
      return read.value.has_value();
    }
    case key::agenda_hou:
      return (s.agenda_hou = spelled(yes_no, v)).has_value();
  }
  return false;
}

const setting_key* key_named(std::string_view name) {
  for (const setting_key& k : keys)
    if (k.name == name) return &k;
  return nullptr;
}

}  // namespace

settings_read parse_settings(std::string_view bytes) {
  settings_read result;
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
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    content = trim(content.substr(0, content.find('#')));
    if (content.empty()) continue;
    const std::size_t equals = content.find('=');
    const std::string_view name = trim(content.substr(0, equals));
    if (equals == std::string_view::npos || name.empty())
      return fault(line, text::settings_not_key_value, {});
    const std::string_view value = trim(content.substr(equals + 1));
    const setting_key* k = key_named(name);
    if (k == nullptr) return fault(line, text::settings_unknown_key, name);
    std::size_t& earlier = set_on[static_cast<std::size_t>(k - keys.data())];
    // Given twice, as an edit that appended the new value: the last one counts.
    if (earlier != 0)
      result.warnings.push_back({line, text::settings_twice, earlier, std::string(name)});
    earlier = line;
    if (!read_value(k->what, result.values, value))
      return fault(line, result.values.value_fault.value_or(k->help), value);
  }
  return result;
}

// The values, in the order of the keys, for the settings the command line left.
void apply_settings(const settings& s, arguments& a) {
  if (!a.given.lunar && s.lunar) a.lunar = *s.lunar;
  if (!a.given.holidays && s.holidays) a.holidays = *s.holidays;
  if (!a.given.week_start && s.monday) a.monday = *s.monday;
  if (!a.color_typed && s.color) a.color = *s.color;
  if (!a.given.weekday_names && s.chinese_weekdays) a.chinese_weekdays = *s.chinese_weekdays;
  if (s.local_today) a.local_today = *s.local_today;
  if (a.agenda_days == 0 && s.agenda_days) a.agenda_days = *s.agenda_days;
  if (!a.given.week_numbers && s.week_numbers) a.week_numbers = *s.week_numbers;
  if (!a.given.huangli && s.huangli) a.huangli = *s.huangli;
  if (!a.at && s.at) a.at = s.at;
  if (s.agenda_hou) a.agenda_hou = *s.agenda_hou;
}

}  // namespace zhcal::console
