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

constexpr std::array<spelling, 4> weekday_names{{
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
std::optional<std::int32_t> agenda_days(std::string_view value) {
  std::int32_t days = 0;
  if (!parse_int32(value, days) || days < 1 || days > agenda_most_days) return std::nullopt;
  return days;
}

// A key of the file: its name, how its value is read into the settings
// (false for a value it does not take), how the settings give it to the
// arguments where the command line left it, and the fault naming the values
// it takes.
struct setting_key {
  fixed_text<14> name;
  bool (*parse)(settings& s, std::string_view value);
  void (*apply)(const settings& s, arguments& args);
  text help;
};

constexpr auto keys = std::to_array<setting_key>({
    {"lunar",
     [](settings& s, std::string_view v) { return (s.lunar = spelled(yes_no, v)).has_value(); },
     [](const settings& s, arguments& a) {
       if (!a.given.lunar && s.lunar) a.lunar = *s.lunar;
     },
     text::settings_lunar_value},
    {"holidays",
     [](settings& s, std::string_view v) { return (s.holidays = spelled(yes_no, v)).has_value(); },
     [](const settings& s, arguments& a) {
       if (!a.given.holidays && s.holidays) a.holidays = *s.holidays;
     },
     text::settings_holidays_value},
    {"week-start",
     [](settings& s, std::string_view v) { return (s.monday = spelled(week_days, v)).has_value(); },
     [](const settings& s, arguments& a) {
       if (!a.given.week_start && s.monday) a.monday = *s.monday;
     },
     text::settings_week_start_value},
    {"color",
     [](settings& s, std::string_view v) {
       return (s.color = parse_color_when(folded(v))).has_value();
     },
     [](const settings& s, arguments& a) {
       if (!a.color_typed && s.color) a.color = *s.color;
     },
     text::settings_color_value},
    {"weekday-names",
     [](settings& s, std::string_view v) {
       return (s.chinese_weekdays = spelled(weekday_names, v)).has_value();
     },
     [](const settings& s, arguments& a) {
       if (!a.given.weekday_names && s.chinese_weekdays) a.chinese_weekdays = *s.chinese_weekdays;
     },
     text::settings_weekday_names_value},
    {"today",  // no option sets it
     [](settings& s, std::string_view v) {
       return (s.local_today = spelled(today_zones, v)).has_value();
     },
     [](const settings& s, arguments& a) {
       if (s.local_today) a.local_today = *s.local_today;
     },
     text::settings_today_value},
    {"agenda-days",
     [](settings& s, std::string_view v) { return (s.agenda_days = agenda_days(v)).has_value(); },
     [](const settings& s, arguments& a) {
       if (a.agenda_days == 0 && s.agenda_days) a.agenda_days = *s.agenda_days;
     },
     text::settings_agenda_days_value},
    {"week-numbers",
     [](settings& s, std::string_view v) {
       return (s.week_numbers = spelled(yes_no, v)).has_value();
     },
     [](const settings& s, arguments& a) {
       if (!a.given.week_numbers && s.week_numbers) a.week_numbers = *s.week_numbers;
     },
     text::settings_week_numbers_value},
    {"huangli",
     [](settings& s, std::string_view v) { return (s.huangli = spelled(yes_no, v)).has_value(); },
     [](const settings& s, arguments& a) {
       if (!a.given.huangli && s.huangli) a.huangli = *s.huangli;
     },
     text::settings_huangli_value},
    {"place",
     [](settings& s, std::string_view v) {
       const place_read read = parse_place(v);
       s.at = read.value;
       if (!read.value) s.value_fault = read.fault;
       return read.value.has_value();
     },
     [](const settings& s, arguments& a) {
       if (!a.at && s.at) a.at = s.at;
     },
     text::settings_place_value},
    {"agenda-hou",  // no option sets it
     [](settings& s, std::string_view v) {
       return (s.agenda_hou = spelled(yes_no, v)).has_value();
     },
     [](const settings& s, arguments& a) {
       if (s.agenda_hou) a.agenda_hou = *s.agenda_hou;
     },
     text::settings_agenda_hou_value},
});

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
    if (!k->parse(result.values, value))
      return fault(line, result.values.value_fault.value_or(k->help), value);
  }
  return result;
}

void apply_settings(const settings& values, arguments& args) {
  for (const setting_key& k : keys) k.apply(values, args);
}

}  // namespace zhcal::console
