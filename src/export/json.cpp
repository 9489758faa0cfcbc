#include "export/json.hpp"

#include <algorithm>
#include <cmath>
#include <span>

#include "almanac/days.hpp"
#include "almanac/festivals.hpp"
#include "almanac/terms.hpp"
#include "almanac/wording.hpp"
#include "calendar/solar_holidays.hpp"
#include "lunar/astronomy.hpp"
#include "lunar/months.hpp"
#include "texts/texts.hpp"

namespace zhcal::json {
namespace {

constexpr std::int32_t index_of(auto e) { return static_cast<std::int32_t>(e); }

// The Chinese name of a solar holiday: its text up to the English part
// ("妇女节¨（Women's Day)" is 妇女节).
std::string_view chinese_part(text name) {
  const std::string_view full = utf8_text(name);
  std::size_t end = full.size();
  for (const std::string_view mark : {"(", "（", "¨"}) end = std::min(end, full.find(mark));
  return full.substr(0, end);
}

// The date query's holiday of a month and day, if any.
std::optional<text> solar_holiday_on(const calendar::civil_date& d) {
  for (const calendar::solar_holiday& h : calendar::solar_holidays)
    if (h.month == d.month && h.day == d.day) return h.name;
  return std::nullopt;
}

constexpr bool by_weekday(almanac::more_festival f) {
  return f == almanac::more_festival::mothers_day || f == almanac::more_festival::fathers_day ||
         f == almanac::more_festival::thanksgiving;
}

void add_festival(day_fact& f, std::string_view name) {
  if (f.festival_count < f.festivals.size()) f.festivals[f.festival_count++] = name;
}

// The fixed solar ones, those by the weekday, the 农历's and the other traditional ones.
void gather_festivals(day_fact& f, const lunar::day_info& info) {
  if (const std::optional<text> solar = solar_holiday_on(f.date))
    add_festival(f, chinese_part(*solar));
  const almanac::more_festivals more = almanac::more_festivals_on(f.day, info);
  const auto names = std::span(more.names).first(static_cast<std::size_t>(more.count));
  for (const almanac::more_festival m : names)
    if (by_weekday(m)) add_festival(f, utf8_text(almanac::festival_name(m)));
  if (info.feast != lunar::festival::none)
    add_festival(f, utf8_text(nth(text::festival_1, index_of(info.feast))));
  for (const almanac::more_festival m : names)
    if (!by_weekday(m)) add_festival(f, utf8_text(almanac::festival_name(m)));
}

// "0044", "-0044", "+10000": ISO 8601's years, four digits at least.
void append_year(std::string& out, std::int64_t year) {
  if (year < 0) out += '-';
  if (year > 9999) out += '+';
  const std::string digits = std::to_string(year < 0 ? -year : year);
  out.append(digits.size() < 4 ? 4 - digits.size() : 0, '0');
  out += digits;
}

void append_two(std::string& out, std::int64_t n) {
  out += static_cast<char>('0' + n / 10);
  out += static_cast<char>('0' + n % 10);
}

void append_date(std::string& out, const calendar::civil_date& d) {
  append_year(out, d.year);
  out += '-';
  append_two(out, d.month);
  out += '-';
  append_two(out, d.day);
}

void append_bool(std::string& out, bool b) { out += b ? "true" : "false"; }

// 闰六月初一, as the 农历 line writes the month and day.
std::string lunar_text(const lunar::lunar_date& d) {
  std::string out(d.leap ? utf8_text(text::lunar_leap) : "");
  out += utf8_text(nth(text::lunar_month_1, d.month - 1));
  out += utf8_text(nth(text::lunar_day_1, d.day - 1));
  return out;
}

void append_lunar(std::string& out, const lunar::lunar_date& d) {
  out += "{\"year\": " + std::to_string(d.year);
  out += ", \"month\": " + std::to_string(d.month);
  out += ", \"leap\": ";
  append_bool(out, d.leap);
  out += ", \"day\": " + std::to_string(d.day);
  out += ", \"text\": ";
  append_string(out, lunar_text(d));
  out += ", \"year_name\": ";
  std::string year_name(utf8_text(nth(text::stem_1, lunar::stem_of(d.year))));
  year_name += utf8_text(nth(text::branch_1, lunar::branch_of(d.year)));
  append_string(out, year_name);
  out += ", \"zodiac\": ";
  append_string(out, utf8_text(nth(text::animal_1, lunar::branch_of(d.year))));
  out += '}';
}

void append_pillars(std::string& out, const almanac::pillars& p) {
  out += "{\"year\": ";
  append_string(out, almanac::ganzhi_name(p.year));
  out += ", \"month\": ";
  append_string(out, almanac::ganzhi_name(p.month));
  out += ", \"day\": ";
  append_string(out, almanac::ganzhi_name(p.day));
  out += '}';
}

// {"name": "立春", "time": "2026-02-03T20:02Z"}
void append_term(std::string& out, const term_fact& t) {
  out += "{\"name\": ";
  append_string(out, utf8_text(nth(text::solar_term_1, index_of(t.name))));
  out += ", \"time\": \"";
  append_date(out, calendar::civil_from_days(calendar::floor_div(t.utc_minute, 1440)));
  const std::int64_t minute = calendar::floor_mod(t.utc_minute, 1440);
  out += 'T';
  append_two(out, minute / 60);
  out += ':';
  append_two(out, minute % 60);
  out += "Z\"}";
}

std::string_view source_name(holidays::source s) {
  switch (s) {
    case holidays::source::notice:
      return "notice";
    case holidays::source::statutory:
      return "statutory";
    case holidays::source::user:
      return "user";
    case holidays::source::week:
      break;
  }
  return "week";
}

// {"kind": "休", "name": "春节", "source": "notice"}, or null for a day the
// arrangements leave to the week.
void append_holiday(std::string& out, const std::optional<holidays::day_answer>& a) {
  const bool off = a && a->what == holidays::answer::day_off;
  const bool work = a && a->what == holidays::answer::make_up_day;
  if (!off && !work) {
    out += "null";
    return;
  }
  out += "{\"kind\": ";
  append_string(out, utf8_text(off ? text::holiday_mark_off : text::holiday_mark_work));
  out += ", \"name\": ";
  append_string(out, a->name);
  out += ", \"source\": \"";
  out += source_name(a->from);
  out += "\"}";
}

// almanac::pillars_of's answer, its 节 looked up only where `span` does not hold the day.
std::optional<almanac::pillars> pillars_on(std::int64_t day, jie_span& span) {
  if (!almanac::supported_day(day)) return std::nullopt;
  if (day < span.from || day >= span.to) {
    span.jie = almanac::jie_on_or_before(day);
    span.from = almanac::jie_day(span.jie);
    span.to = almanac::jie_day(span.jie + 1);
  }
  return almanac::pillars{almanac::year_pillar_of_jie(span.jie),
                          almanac::month_pillar_of_jie(span.jie), almanac::day_pillar(day)};
}

}  // namespace

std::optional<std::int64_t> term_utc_minute(std::int64_t day, lunar::term t) {
  const std::optional<lunar::civil_time> at = almanac::term_instant(day, t);
  if (!at) return std::nullopt;
  // Beijing time is UTC+8 to the second, so its minute is the UTC minute.
  if (at->beijing_time) return at->day * 1440 + at->minute - 8 * 60;
  // Beijing's mean time, UTC+7:45:40, moves the minute's edges: the UTC
  // minute is taken from the instant itself, its seconds dropped too.
  const std::int64_t year = calendar::civil_from_days(day).year;
  const auto i = static_cast<std::int32_t>(t);
  for (const std::int64_t table : {year, year + 1, year - 1}) {
    const auto y = static_cast<std::int32_t>(table);
    if (lunar::term_day(y, i) != day) continue;
    const double ut_days = lunar::ut_from_tt(lunar::term_tt(y, i)) - lunar::unix_epoch_jd;
    return static_cast<std::int64_t>(std::floor(ut_days * 1440));
  }
  return std::nullopt;
}

day_fact json_day_of(std::int64_t day, const holidays::table* table, jie_span& span) {
  day_fact f;
  f.day = day;
  f.date = calendar::civil_from_days(day);
  f.weekday = static_cast<std::int32_t>(calendar::floor_mod(day + 3, 7)) + 1;
  f.week = almanac::iso_week_of(day);
  lunar::day_info info = lunar::no_day;
  if (almanac::supported_day(day)) {
    info = lunar::day_of(static_cast<std::int32_t>(f.date.year), f.date.month, f.date.day);
    f.lunar = info.date;
    f.pillars = pillars_on(day, span);
    if (const auto minute = term_utc_minute(day, info.solar_term))
      f.term = term_fact{info.solar_term, *minute};
  }
  gather_festivals(f, info);
  if (table != nullptr && holidays::knows(*table, day)) f.answer = holidays::answer_of(*table, day);
  return f;
}

void append_string(std::string& out, std::string_view s) {
  constexpr std::string_view hex = "0123456789abcdef";
  out += '"';
  for (const char c : s) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      out += "\\u00";
      out += hex[byte >> 4];
      out += hex[byte & 0xF];
    } else {
      out += c;
    }
  }
  out += '"';
}

void append_day(std::string& out, const day_fact& f) {
  out += "{\"date\": \"";
  append_date(out, f.date);
  out += "\", \"weekday\": " + std::to_string(f.weekday);
  out += ", \"week\": [" + std::to_string(f.week.year) + ", " + std::to_string(f.week.week) + "]";
  out += ", \"lunar\": ";
  if (f.lunar)
    append_lunar(out, *f.lunar);
  else
    out += "null";
  out += ", \"ganzhi\": ";
  if (f.pillars)
    append_pillars(out, *f.pillars);
  else
    out += "null";
  out += ", \"term\": ";
  if (f.term)
    append_term(out, *f.term);
  else
    out += "null";
  out += ", \"festivals\": [";
  for (std::size_t i = 0; i < f.festival_count; ++i) {
    if (i > 0) out += ", ";
    append_string(out, f.festivals[i]);
  }
  out += "], \"holiday\": ";
  append_holiday(out, f.answer);
  out += ", \"workday\": ";
  if (f.answer)
    append_bool(out, holidays::is_working(f.answer->what));
  else
    out += "null";
  out += ", \"provisional\": ";
  append_bool(out, f.answer && f.answer->provisional);
  out += '}';
}

std::string document(std::int64_t first, std::int64_t last, const holidays::table* table) {
  std::string out(document_start);
  out.reserve(static_cast<std::size_t>(last - first + 1) *
              480);  // a day's object is 350 to 450 bytes
  jie_span span;
  for (std::int64_t day = first; day <= last; ++day) {
    if (day > first) out += day_separator;
    append_day(out, json_day_of(day, table, span));
  }
  out += document_end;
  return out;
}

}  // namespace zhcal::json
