#include "export/json.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <span>
#include <vector>

#include "almanac/festivals.hpp"
#include "almanac/terms.hpp"
#include "almanac/wording.hpp"
#include "calendar/day.hpp"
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

constexpr bool by_weekday(almanac::more_festival f) {
  return f == almanac::more_festival::mothers_day || f == almanac::more_festival::fathers_day ||
         f == almanac::more_festival::thanksgiving;
}

void append_digits(std::string& out, std::int64_t n) {
  std::array<char, 24> digits{};
  const auto [end, fault] = std::to_chars(digits.data(), digits.data() + digits.size(), n);
  out.append(digits.data(), end);
}

// `s` escaped as inside a JSON string.
void append_escaped(std::string& out, std::string_view s) {
  constexpr std::string_view hex = "0123456789abcdef";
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
}

// The day's fixed solar festival, but 清明节 on the day of the 清明 term, as
// the export has it, not on the menu's fixed 04-05 (none where no term is known).
text solar_festival(const almanac::day_facts& f) {
  if (f.term == lunar::term::qingming) return text::tomb_sweeping;
  return f.solar_holiday == text::tomb_sweeping ? text::not_a_holiday : f.solar_holiday;
}

// The fixed solar ones, those by the weekday, the 农历's and the other traditional ones.
void append_festivals(std::string& out, const almanac::day_facts& f) {
  bool first = true;
  const auto add = [&](std::string_view name) {
    if (!first) out += ", ";
    first = false;
    append_string(out, name);
  };
  if (const text solar = solar_festival(f); solar != text::not_a_holiday) add(chinese_part(solar));
  const auto names = std::span(f.more.names).first(static_cast<std::size_t>(f.more.count));
  for (const almanac::more_festival m : names)
    if (by_weekday(m)) add(utf8_text(almanac::festival_name(m)));
  if (f.traditional != lunar::festival::none)
    add(utf8_text(nth(text::festival_1, index_of(f.traditional))));
  for (const almanac::more_festival m : names)
    if (!by_weekday(m)) add(utf8_text(almanac::festival_name(m)));
}

void append_date(std::string& out, const calendar::civil_date& d) {
  out += calendar::iso_of(d).view();
}

void append_bool(std::string& out, bool b) { out += b ? "true" : "false"; }

void append_lunar(std::string& out, const lunar::lunar_date& d) {
  out += "{\"year\": ";
  append_digits(out, d.year);
  out += ", \"month\": ";
  append_digits(out, d.month);
  out += ", \"leap\": ";
  append_bool(out, d.leap);
  out += ", \"day\": ";
  append_digits(out, d.day);
  // 闰六月初一, as the 农历 line writes the month and day; the texts' Chinese
  // characters need no escape.
  out += ", \"text\": \"";
  almanac::append_lunar_month_day(out, d);
  out += "\", \"year_name\": \"";
  almanac::append_lunar_year_name(out, d.year);
  out += "\", \"zodiac\": ";
  append_string(out, utf8_text(almanac::zodiac_of(d.year)));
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

// {"kind": "休", "name": "春节", "source": "notice", "owed": false}, or null for a day the
// arrangements leave to the week.
void append_holiday(std::string& out, const std::optional<holidays::day_answer>& a) {
  const std::optional<text> mark = a ? almanac::mark_word(a->what) : std::nullopt;
  if (!mark) {
    out += "null";
    return;
  }
  out += "{\"kind\": ";
  append_string(out, utf8_text(*mark));
  out += ", \"name\": ";
  append_string(out, a->name);
  out += ", \"source\": \"";
  out += source_name(a->from);
  out += "\", \"owed\": ";
  append_bool(out, a->owed);
  out += '}';
}

void append_day_facts(std::string& out, const almanac::day_facts& f,
                      const std::optional<holidays::day_answer>& answer,
                      const std::optional<almanac::day_page>& page);

// The days of `m` from `first` to `last` (civil days) that it holds, each
// after a separator but the document's first day.
void append_month(std::string& out, const almanac::month_facts& m, std::int64_t first,
                  std::int64_t last, const holidays::table* table, const console::place& at) {
  const auto days = std::span(m.days).first(static_cast<std::size_t>(m.length));
  if (days.empty()) return;
  // The month's phases, found once for its days.
  const std::vector<lunar::phase_event> phases =
      almanac::moon_phases_in(calendar::day(days.front().day), calendar::day(days.back().day));
  for (const almanac::day_facts& f : days) {
    if (f.day < first || f.day > last) continue;
    if (f.day > first) out += day_separator;
    append_day_facts(out, f, almanac::arrangement_on(table, calendar::day(f.day)),
                     almanac::day_page_of(f, at, phases));
  }
}

}  // namespace

void append_two(std::string& out, std::int64_t n) {
  out += static_cast<char>('0' + n / 10);
  out += static_cast<char>('0' + n % 10);
}

void append_named_minute(std::string& out, std::string_view name, std::int64_t utc_minute) {
  out += "{\"name\": ";
  append_string(out, name);
  out += ", \"time\": \"";
  out += calendar::iso_of(calendar::civil_from_days(calendar::floor_div(utc_minute, 1440))).view();
  const std::int64_t minute = calendar::floor_mod(utc_minute, 1440);
  out += 'T';
  append_two(out, minute / 60);
  out += ':';
  append_two(out, minute % 60);
  out += "Z\"}";
}

void append_string(std::string& out, std::string_view s) {
  out += '"';
  append_escaped(out, s);
  out += '"';
}

void append_day(std::string& out, const almanac::arranged_day& f,
                const std::optional<almanac::day_page>& page) {
  append_day_facts(out, f.facts, f.arrangement, page);
}

namespace {

void append_day_facts(std::string& out, const almanac::day_facts& f,
                      const std::optional<holidays::day_answer>& answer,
                      const std::optional<almanac::day_page>& page) {
  out += "{\"date\": \"";
  append_date(out, f.date);
  out += "\", \"weekday\": ";
  append_digits(out, f.weekday == 0 ? 7 : f.weekday);  // ISO's Sunday
  out += ", \"week\": [";
  append_digits(out, f.week.year);
  out += ", ";
  append_digits(out, f.week.week);
  out += "], \"lunar\": ";
  if (f.lunar)
    append_lunar(out, *f.lunar);
  else
    out += "null";
  out += ", \"ganzhi\": ";
  if (f.ganzhi)
    append_pillars(out, *f.ganzhi);
  else
    out += "null";
  out += ", \"term\": ";
  const std::optional<std::int64_t> minute =
      f.term_at ? almanac::term_utc_minute(calendar::day(f.day), f.term, *f.term_at) : std::nullopt;
  if (minute)
    append_named_minute(out, utf8_text(nth(text::solar_term_1, index_of(f.term))), *minute);
  else
    out += "null";
  out += ", \"festivals\": [";
  append_festivals(out, f);
  out += "], \"holiday\": ";
  append_holiday(out, answer);
  out += ", \"workday\": ";
  if (answer)
    append_bool(out, holidays::is_working(answer->what));
  else
    out += "null";
  out += ", \"provisional\": ";
  append_bool(out, answer && answer->provisional);
  append_page(out, page);
  out += '}';
}

constexpr std::size_t month_bytes = 31 * 900;  // a day's object is 700 to 850 bytes

}  // namespace

std::string document(std::int64_t first, std::int64_t last, const holidays::table* table,
                     const console::place& at) {
  std::string out(document_start);
  out.reserve(static_cast<std::size_t>(last - first + 1) * 900);
  const calendar::civil_date from = calendar::civil_from_days(first);
  const calendar::civil_date to = calendar::civil_from_days(last);
  for (std::int64_t y = from.year; y <= to.year; ++y) {
    const std::int32_t first_month = y == from.year ? from.month : 1;
    const std::int32_t last_month = y == to.year ? to.month : 12;
    for (std::int32_t m = first_month; m <= last_month; ++m)
      append_month(out, almanac::month_facts_of(static_cast<std::int32_t>(y), m), first, last,
                   table, at);
  }
  out += document_end;
  return out;
}

void write_years(std::int32_t first, std::int32_t last, const holidays::table* table,
                 const std::function<void(std::string_view)>& write, const console::place& at) {
  std::string out(document_start);
  out.reserve(month_bytes + document_start.size());
  const std::int64_t first_day = calendar::days_from_civil(first, 1, 1);
  const std::int64_t last_day = calendar::days_from_civil(last, 12, 31);
  for (std::int64_t y = first; y <= last; ++y) {  // 64 bits: no overflow after 2147483647
    for (std::int32_t m = 1; m <= 12; ++m) {
      append_month(out, almanac::month_facts_of(static_cast<std::int32_t>(y), m), first_day,
                   last_day, table, at);
      write(out);
      out.clear();
    }
  }
  out += document_end;
  write(out);
}

}  // namespace zhcal::json
