#include "almanac/anniversaries.hpp"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "almanac/wording.hpp"
#include "calendar/calendar.hpp"
#include "lunar/lunar.hpp"
#include "text/codec.hpp"

namespace zhcal::almanac {
namespace {

constexpr std::string_view blanks = " \t";
constexpr std::string_view bom = "\xEF\xBB\xBF";
constexpr std::string_view lunar_kind = "农历";
constexpr std::string_view solar_kind = "公历";
constexpr std::string_view leap_sign = "闰";
constexpr std::string_view month_sign = "月";
constexpr std::string_view year_sign = "年";

// The years an anniversary may be counted from: those of the calendars.
constexpr std::int32_t first_year = 1;
constexpr std::int32_t last_year = 9999;

// A number of one to four ASCII digits (leading zeros allowed); nullopt else.
std::optional<std::int32_t> small_number(std::string_view s) {
  // Four digits at most keep n within 9999, so the sum below cannot overflow: "0007" gives 7,
  // "12345" is refused.
  if (s.empty() || s.size() > 4) return std::nullopt;
  std::int32_t n = 0;
  for (const char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return n;
}

bool all_digits(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The next blank-separated field of `rest`, taken off it.
std::string_view next_field(std::string_view& rest) {
  // A search that finds nothing returns npos; std::min turns that into the end of `rest`, so that
  // remove_prefix stays in range. When only blanks are left, the field comes back empty.
  const std::size_t first = std::min(rest.find_first_not_of(blanks), rest.size());
  rest.remove_prefix(first);
  const std::size_t end = std::min(rest.find_first_of(blanks), rest.size());
  const std::string_view field = rest.substr(0, end);
  rest.remove_prefix(end);
  return field;
}

std::string_view trimmed(std::string_view s) {
  const std::size_t first = s.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// The month of a number written in Chinese (八, 十一), or of a lunar
// month's own name (正, 冬, 腊); 0 for none.
std::int32_t chinese_month(std::string_view word, bool lunar) {
  constexpr std::array<std::string_view, 12> numbers{"一", "二", "三", "四", "五",   "六",
                                                     "七", "八", "九", "十", "十一", "十二"};
  for (std::size_t i = 0; i < numbers.size(); ++i)
    if (word == numbers[i]) return static_cast<std::int32_t>(i + 1);
  if (!lunar) return 0;
  return word == "正" ? 1 : word == "冬" ? 11 : word == "腊" ? 12 : 0;
}

// MONTH of a kind: 1 .. 12, 8月, 八月, a lunar one also 正月, 冬月, 腊月;
// after 闰, r or R, a lunar one's leap month.
bool read_month(std::string_view field, anniversary& a) {
  if (a.lunar && field.starts_with(leap_sign)) {
    field.remove_prefix(leap_sign.size());
    a.leap = true;
  } else if (a.lunar && (field.starts_with('r') || field.starts_with('R'))) {
    field.remove_prefix(1);
    a.leap = true;
  }
  if (field.ends_with(month_sign)) field.remove_suffix(month_sign.size());
  const std::int32_t month = small_number(field).value_or(chinese_month(field, a.lunar));
  if (month < 1 || month > 12) return false;
  a.month = month;
  return true;
}

// DAY of the month: a lunar one 1 .. 30, a Gregorian one as a leap year has it.
bool read_day(std::string_view field, anniversary& a) {
  const auto day = small_number(field);
  // 2000 is a leap year, so 29 passes for February. a.lunar and a.month must be set already:
  // read_month has limited the month to 1 .. 12 by now.
  const std::int32_t most = a.lunar ? 30 : calendar::month_length(2000, a.month);
  if (!day || *day < 1 || *day > most) return false;
  a.day = *day;
  return true;
}

// Whether a field is meant as a year: it starts with a digit, or with a sign and a digit.
bool looks_like_year(std::string_view field) {
  if (field.starts_with('-') || field.starts_with('+')) field.remove_prefix(1);
  return !field.empty() && field.front() >= '0' && field.front() <= '9';
}

// NAME [YEAR]: the last field is the year (1956 or 1956年) where it looks like
// one and a name is left before it; one that looks like a year and is none
// (-5, 1956年x) is a fault, not a part of the name.
std::optional<text> read_name_and_year(std::string_view rest, anniversary& a) {
  std::string_view name = trimmed(rest);
  const std::size_t last_blank = name.find_last_of(blanks);
  if (last_blank != std::string_view::npos && looks_like_year(name.substr(last_blank + 1))) {
    std::string_view field = name.substr(last_blank + 1);
    if (field.ends_with(year_sign)) field.remove_suffix(year_sign.size());
    const auto year = all_digits(field) ? small_number(field) : std::nullopt;
    if (!year || *year < first_year || *year > last_year) return text::anniversaries_year;
    a.since = *year;
    name = trimmed(name.substr(0, last_blank));
  }
  if (!console::printable_name(name)) return text::anniversaries_text;
  a.name = std::string(name);
  return std::nullopt;
}

// The line without a comment: '#' after a blank to the line's end.
std::string_view without_comment(std::string_view line) {
  for (std::size_t at = line.find('#'); at != std::string_view::npos; at = line.find('#', at + 1))
    if (at > 0 && blanks.find(line[at - 1]) != std::string_view::npos) return line.substr(0, at);
  return line;
}

// One line that is neither blank nor a comment, or the reason it is refused.
std::optional<text> read_line(std::string_view line, anniversary& a) {
  line = without_comment(line);
  const std::string_view kind = next_field(line);
  const std::string_view month = next_field(line);
  const std::string_view day = next_field(line);
  if (trimmed(line).empty()) return text::anniversaries_fields;
  if (kind != lunar_kind && kind != solar_kind) return text::anniversaries_kind;
  a.lunar = kind == lunar_kind;
  if (!read_month(month, a)) return text::anniversaries_month;
  if (!read_day(day, a)) return text::anniversaries_day;
  return read_name_and_year(line, a);
}

// An entry's fields as one key: two lines are the same entry when their keys are.
std::string key_of(const anniversary& a) {
  std::string key;
  key.reserve(a.name.size() + 8);
  key += a.lunar ? 'L' : 'G';
  key += a.leap ? 'R' : '-';
  key += static_cast<char>(a.month);
  key += static_cast<char>(a.day);
  key.append(reinterpret_cast<const char*>(&a.since), sizeof a.since);
  key += a.name;
  return key;
}

std::optional<occurrence> lunar_occurrence(const anniversary& a, std::int32_t year) {
  // The lookup already returns the customary day; what follows only works out why and how far it
  // differs from the entry's date.
  const lunar::day_lookup found = lunar::day_from_lunar_customary(year, a.month, a.leap, a.day);
  if (found.fault != lunar::lunar_fault::none) return std::nullopt;
  occurrence o{found.day, &a, year, moved::no, a.day};
  // False as well where the year lacks the leap month. The length asked for below is then that of
  // the ordinary month, which is where the day has moved to.
  const bool leap = a.leap && lunar::leap_month_of(year) == a.month;
  if (a.leap && !leap) o.why = moved::leap_missing;
  if (a.day == 30 && lunar::lunar_month_length(year, a.month, leap) < 30) {
    o.effective_day = 29;
    // A missing leap month stays the reason when both apply. For 闰6 30 in a year without that leap
    // month and with a 29-day sixth month, `why` is leap_missing and effective_day is 29, so the
    // note still names the right day.
    if (o.why == moved::no) o.why = moved::no_thirtieth;
  }
  return o;
}

std::optional<occurrence> solar_occurrence(const anniversary& a, std::int32_t year) {
  if (year < first_year || year > last_year) return std::nullopt;
  // Only 29 February can be cut here, since the other months have the same length in each year:
  // for 2023 it gives min(29, 28) = 28.
  const std::int32_t day = std::min(a.day, calendar::month_length(year, a.month));
  occurrence o{calendar::days_from_civil(year, a.month, day), &a, year, moved::no, day};
  if (day != a.day) o.why = moved::no_february_29;
  return o;
}

// 闰六月
std::string lunar_month_name(std::int32_t month, bool leap) {
  std::string out(leap ? utf8_text(text::lunar_leap) : "");
  out += utf8_text(nth(text::lunar_month_1, month - 1));
  return out;
}

}  // namespace

anniversaries_read parse_anniversaries(std::string_view bytes) {
  if (bytes.starts_with(bom)) bytes.remove_prefix(bom.size());
  anniversaries_read read;
  // Each entry's line by its key, for a repeated one: a file of many lines is
  // checked in one pass, not each line against every other.
  std::unordered_map<std::string, std::size_t> lines;
  for (std::size_t number = 1; !bytes.empty(); ++number) {
    const std::size_t end = std::min(bytes.find('\n'), bytes.size());
    std::string_view line = bytes.substr(0, end);
    bytes.remove_prefix(std::min(end + 1, bytes.size()));
    if (line.ends_with('\r')) line.remove_suffix(1);
    line = trimmed(line);
    if (line.empty() || line.starts_with('#')) continue;
    anniversary a;
    if (const auto reason = read_line(line, a)) {
      read.fault = anniversaries_fault{number, *reason};
      break;
    }
    const auto [twin, first] = lines.try_emplace(key_of(a), number);
    if (!first) {
      read.fault = anniversaries_fault{number, text::anniversaries_twice, twin->second};
      break;
    }
    read.list.push_back(std::move(a));
  }
  if (read.fault) read.list.clear();
  return read;
}

std::optional<occurrence> occurrence_in(const anniversary& a, std::int32_t year) {
  if (a.since != 0 && year < a.since) return std::nullopt;
  return a.lunar ? lunar_occurrence(a, year) : solar_occurrence(a, year);
}

std::vector<occurrence> anniversaries_on(std::int64_t day, std::span<const anniversary> list) {
  std::vector<occurrence> found;
  if (list.empty()) return found;
  const calendar::civil_date date = calendar::civil_from_days(day);
  if (date.year < first_year || date.year > last_year) return found;
  const auto year = static_cast<std::int32_t>(date.year);
  // Early in a Gregorian year the lunar year is still the one before: 2025-01-10 lies in lunar
  // year 2024. Asking for 2025 there would miss that day's lunar anniversaries.
  const std::int32_t lunar_year = lunar::day_of(year, date.month, date.day).date.year;
  for (const anniversary& a : list) {
    const auto o = occurrence_in(a, a.lunar ? lunar_year : year);
    if (o && o->day == day) found.push_back(*o);
  }
  return found;
}

std::vector<occurrence> anniversaries_in_year(std::int32_t year,
                                              std::span<const anniversary> list) {
  std::vector<occurrence> found;
  if (year < first_year || year > last_year) return found;
  const std::int64_t first = calendar::days_from_civil(year, 1, 1);
  const std::int64_t end = calendar::days_from_civil(year + 1, 1, 1);
  for (const anniversary& a : list) {
    // A lunar year's dates fall in its Gregorian year or early in the next.
    for (std::int32_t y = a.lunar ? year - 1 : year; y <= year; ++y) {
      const auto o = occurrence_in(a, y);
      // Keeps only what lies within the Gregorian year, `end` excluded. For 2025 a lunar 12 15 is
      // kept from lunar year 2024 (2025-01-14), while that of lunar year 2025 falls on 2026-02-02
      // and is dropped.
      if (o && o->day >= first && o->day < end) found.push_back(*o);
    }
  }
  // The sort has to be stable: entries on the same day were added in the list's order, and
  // std::sort could change it.
  std::stable_sort(found.begin(), found.end(),
                   [](const occurrence& a, const occurrence& b) { return a.day < b.day; });
  return found;
}

std::string anniversary_title(const occurrence& o) {
  const anniversary& a = *o.of;
  // For a lunar entry both are lunar years, so a birthday in January is not counted a year too
  // high: 1956 and lunar year 2026 give 70.
  const std::int32_t count = a.since == 0 ? 0 : o.year - a.since;
  if (count <= 0) return a.name;
  const std::string_view birthday = utf8_text(text::anniversary_birthday);
  if (std::string_view(a.name).ends_with(birthday)) {
    // Cuts the ending off by its length in bytes and puts it back after the age. A name that is
    // nothing but the ending leaves an empty start, which is fine.
    std::string out = a.name.substr(0, a.name.size() - birthday.size());
    out += with_number(text::anniversary_age, count);
    out += birthday;
    return out;
  }
  return a.name + with_number(text::anniversary_years, count);
}

std::string anniversary_note(const occurrence& o) {
  const anniversary& a = *o.of;
  const std::string_view day_name = utf8_text(nth(text::lunar_day_1, o.effective_day - 1));
  std::string out;
  switch (o.why) {
    case moved::no:
      break;
    case moved::leap_missing:
      out = utf8_text(text::anniversary_year_lacks);
      out += lunar_month_name(a.month, true);
      out += utf8_text(text::anniversary_moved_to);
      out += lunar_month_name(a.month, false);
      out += day_name;
      break;
    case moved::no_thirtieth:
      out = utf8_text(text::anniversary_this_year);
      // a.leap can be used as it is: had the leap month been missing, the reason would be
      // leap_missing.
      out += lunar_month_name(a.month, a.leap);
      out += utf8_text(text::anniversary_no_thirtieth);
      out += utf8_text(text::anniversary_moved_to);
      out += day_name;
      break;
    case moved::no_february_29:
      out = utf8_text(text::anniversary_no_february_29);
      break;
  }
  return out;
}

std::string anniversary_text(const occurrence& o) {
  std::string out = anniversary_title(o);
  const std::string note = anniversary_note(o);
  if (note.empty()) return out;
  out += '(';
  out += note;
  out += ')';
  return out;
}

}  // namespace zhcal::almanac
