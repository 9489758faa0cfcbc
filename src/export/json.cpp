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

using namespace std::string_view_literals;  // no strlen for the fixed parts

constexpr std::int32_t index_of(auto e) { return static_cast<std::int32_t>(e); }

// The Chinese name of a solar holiday: its text up to the English part
// ("妇女节¨（Women's Day)" is 妇女节).
std::string_view chinese_part(text name) {
  const std::string_view full = utf8_text(name);
  std::size_t end = full.size();
  // find gives npos, the largest size, for a mark that is absent, so min leaves the end where it
  // was and a name without a mark is returned whole.
  for (const std::string_view mark : {"(", "（", "¨"}) end = std::min(end, full.find(mark));
  return full.substr(0, end);
}

// Splits the names in f.more into two groups for append_festivals: these three go before the 农历
// festival, the rest after it. A festival not listed here falls into the second group.
constexpr bool by_weekday(almanac::more_festival f) {
  return f == almanac::more_festival::mothers_day || f == almanac::more_festival::fathers_day ||
         f == almanac::more_festival::thanksgiving;
}

void append_digits(writer& out, std::int64_t n) {
  std::array<char, 24> digits{};
  const auto [end, fault] = std::to_chars(digits.data(), digits.data() + digits.size(), n);
  out += std::string_view(digits.data(), end);
}

constexpr bool needs_escape(char c) {
  const auto byte = static_cast<unsigned char>(c);
  return c == '"' || c == '\\' || byte < 0x20 || byte == 0x7F;
}

// `s` escaped as inside a JSON string: the runs between escapes appended
// whole (most names hold none).
void append_escaped(writer& out, std::string_view s) {
  constexpr std::string_view hex = "0123456789abcdef";
  while (!s.empty()) {
    const auto run = static_cast<std::size_t>(std::ranges::find_if(s, needs_escape) - s.begin());
    out += s.substr(0, run);
    if (run == s.size()) return;
    const auto byte = static_cast<unsigned char>(s[run]);
    if (s[run] == '"' || s[run] == '\\') {
      const char pair[] = {'\\', s[run]};
      out += std::string_view(pair, 2);
    } else {
      const char code[] = {'\\', 'u', '0', '0', hex[byte >> 4], hex[byte & 0xF]};
      out += std::string_view(code, 6);
    }
    s.remove_prefix(run + 1);
  }
}

// The day's fixed solar festival, but 清明节 on the day of the 清明 term, as
// the export has it, not on the menu's fixed 04-05 (none where no term is known).
text solar_festival(const almanac::day_facts& f) {
  if (f.term == lunar::term::qingming) return text::tomb_sweeping;
  return f.solar_holiday == text::tomb_sweeping ? text::not_a_holiday : f.solar_holiday;
}

// The fixed solar ones, those by the weekday, the 农历's and the other traditional ones.
void append_festivals(writer& out, const almanac::day_facts& f) {
  bool first = true;
  const auto add = [&](std::string_view name) {
    if (!first) out += ", "sv;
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

void append_date(writer& out, const calendar::civil_date& d) { out += calendar::iso_of(d).view(); }

void append_bool(writer& out, bool b) { out += b ? "true"sv : "false"sv; }

void append_lunar(writer& out, const lunar::lunar_date& d) {
  out += "{\"year\": "sv;
  append_digits(out, d.year);
  out += ", \"month\": "sv;
  append_digits(out, d.month);
  out += ", \"leap\": "sv;
  append_bool(out, d.leap);
  out += ", \"day\": "sv;
  append_digits(out, d.day);
  // 闰六月初一, as the 农历 line writes the month and day, and 己亥; the texts'
  // Chinese characters need no escape (within a short string's own room).
  std::string month_day;
  almanac::append_lunar_month_day(month_day, d);
  std::string year_name;
  almanac::append_lunar_year_name(year_name, d.year);
  out += ", \"text\": \""sv;
  out += month_day;
  out += "\", \"year_name\": \""sv;
  out += year_name;
  out += "\", \"zodiac\": "sv;
  append_string(out, utf8_text(almanac::zodiac_of(d.year)));
  out += '}';
}

// The names of the stems and branches need no escape (json_page.cpp).
void append_ganzhi(writer& out, almanac::ganzhi g) {
  out += '"';
  out += utf8_text(nth(text::stem_1, g.stem()));
  out += utf8_text(nth(text::branch_1, g.branch()));
  out += '"';
}

void append_pillars(writer& out, const almanac::pillars& p) {
  out += "{\"year\": "sv;
  append_ganzhi(out, p.year);
  out += ", \"month\": "sv;
  append_ganzhi(out, p.month);
  out += ", \"day\": "sv;
  append_ganzhi(out, p.day);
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
void append_holiday(writer& out, const std::optional<holidays::day_answer>& a) {
  const std::optional<text> mark = a ? almanac::mark_word(a->what) : std::nullopt;
  if (!mark) {
    out += "null"sv;
    return;
  }
  out += "{\"kind\": "sv;
  append_string(out, utf8_text(*mark));
  out += ", \"name\": "sv;
  append_string(out, a->name);
  out += ", \"source\": \""sv;
  out += source_name(a->from);
  out += "\", \"owed\": "sv;
  append_bool(out, a->owed);
  out += '}';
}

void append_day_facts(writer& out, const almanac::day_facts& f,
                      const std::optional<holidays::day_answer>& answer,
                      const std::optional<almanac::day_page>& page);

// The days of `m` from `first` to `last` (civil days) that it holds, each
// after a separator but the document's first day; `phases` holds the Moon's
// phases of those days (of more, in order).
void append_month(std::string& out, const almanac::month_facts& m, std::int64_t first,
                  std::int64_t last, const holidays::table* table, const console::place& at,
                  std::span<const lunar::phase_event> phases) {
  const auto days = std::span(m.days).first(static_cast<std::size_t>(m.length));
  if (days.empty()) return;
  const auto from = std::ranges::find_if(
      phases, [&](const lunar::phase_event& e) { return e.at.day >= days.front().day; });
  const auto to = std::find_if(
      from, phases.end(), [&](const lunar::phase_event& e) { return e.at.day > days.back().day; });
  const std::span<const lunar::phase_event> month_phases(from, to);
  for (const almanac::day_facts& f : days) {
    if (f.day < first || f.day > last) continue;
    writer w(out);
    if (f.day > first) w += day_separator;
    append_day_facts(w, f, almanac::arrangement_on(table, calendar::day(f.day)),
                     almanac::day_page_of(f, at, month_phases));
  }
}

}  // namespace

void append_clock_time(writer& out, std::int64_t minute) {
  const auto digit = [](std::int64_t d) { return static_cast<char>('0' + d); };
  const char clock[] = {digit(minute / 600), digit(minute / 60 % 10), ':', digit(minute % 60 / 10),
                        digit(minute % 10)};
  out += std::string_view(clock, sizeof clock);
}

void append_named_minute(writer& out, std::string_view name, std::int64_t utc_minute) {
  out += "{\"name\": "sv;
  append_string(out, name);
  out += ", \"time\": \""sv;
  out += calendar::iso_of(calendar::civil_from_days(calendar::floor_div(utc_minute, 1440))).view();
  out += 'T';
  append_clock_time(out, calendar::floor_mod(utc_minute, 1440));
  out += "Z\"}"sv;
}

void append_string(writer& out, std::string_view s) {
  out += '"';
  append_escaped(out, s);
  out += '"';
}

void append_string(std::string& out, std::string_view s) {
  writer w(out);
  append_string(w, s);
}

void append_day(std::string& out, const almanac::arranged_day& f,
                const std::optional<almanac::day_page>& page) {
  writer w(out);
  append_day_facts(w, f.facts, f.arrangement, page);
}

namespace {

void append_day_facts(writer& out, const almanac::day_facts& f,
                      const std::optional<holidays::day_answer>& answer,
                      const std::optional<almanac::day_page>& page) {
  out += "{\"date\": \""sv;
  append_date(out, f.date);
  out += "\", \"weekday\": "sv;
  append_digits(out, f.weekday == 0 ? 7 : f.weekday);  // ISO's Sunday
  out += ", \"week\": ["sv;
  append_digits(out, f.week.year);
  out += ", "sv;
  append_digits(out, f.week.week);
  out += "], \"lunar\": "sv;
  append_or_null(out, f.lunar, append_lunar);
  out += ", \"ganzhi\": "sv;
  append_or_null(out, f.ganzhi, append_pillars);
  out += ", \"term\": "sv;
  const std::optional<std::int64_t> minute =
      f.term_at ? almanac::term_utc_minute(calendar::day(f.day), f.term, *f.term_at) : std::nullopt;
  append_or_null(out, minute, [&f](writer& w, std::int64_t m) {
    append_named_minute(w, utf8_text(nth(text::solar_term_1, index_of(f.term))), m);
  });
  out += ", \"festivals\": ["sv;
  append_festivals(out, f);
  out += "], \"holiday\": "sv;
  append_holiday(out, answer);
  out += ", \"workday\": "sv;
  append_or_null(out, answer, [](writer& w, const holidays::day_answer& a) {
    append_bool(w, holidays::is_working(a.what));
  });
  out += ", \"provisional\": "sv;
  append_bool(out, answer && answer->provisional);
  append_page(out, page);
  out += '}';
}

// The Moon's phases of the days of year y from first to last, found once
// for its months: a phase near a month's end is solved once, not for each
// month beside it.
std::vector<lunar::phase_event> phases_within(std::int64_t y, std::int64_t first,
                                              std::int64_t last) {
  const auto year = static_cast<std::int32_t>(y);
  return almanac::moon_phases_in(
      calendar::day(std::max(first, calendar::days_from_civil(year, 1, 1))),
      calendar::day(std::min(last, calendar::days_from_civil(year, 12, 31))));
}

constexpr std::size_t month_bytes = 31 * 900;  // a day's object is 700 to 880 bytes

}  // namespace

writer::writer(std::string& out) : out_(out) {
  const std::size_t used = out.size();
  out.resize(used + room);
  next_ = out.data() + used;
  limit_ = out.data() + out.size();
}

writer::~writer() { out_.resize(static_cast<std::size_t>(next_ - out_.data())); }

void writer::make_room(std::size_t n) {
  const auto used = static_cast<std::size_t>(next_ - out_.data());
  out_.resize(used + std::max(n, room));
  next_ = out_.data() + used;
  limit_ = out_.data() + out_.size();
}

std::string document(std::int64_t first, std::int64_t last, const holidays::table* table,
                     const console::place& at) {
  std::string out(document_start);
  // 700 to 880 bytes a day: the last day's room (writer::room) lies within the slack.
  out.reserve(static_cast<std::size_t>(last - first + 1) * 900);
  const calendar::civil_date from = calendar::civil_from_days(first);
  const calendar::civil_date to = calendar::civil_from_days(last);
  for (std::int64_t y = from.year; y <= to.year; ++y) {
    const std::int32_t first_month = y == from.year ? from.month : 1;
    const std::int32_t last_month = y == to.year ? to.month : 12;
    const std::vector<lunar::phase_event> phases = phases_within(y, first, last);
    for (std::int32_t m = first_month; m <= last_month; ++m)
      append_month(out, almanac::month_facts_of(static_cast<std::int32_t>(y), m), first, last,
                   table, at, phases);
  }
  out += document_end;
  return out;
}

void write_years(std::int32_t first, std::int32_t last, const holidays::table* table,
                 const std::function<void(std::string_view)>& write, const console::place& at) {
  std::string out(document_start);
  out.reserve(month_bytes + writer::room);
  const std::int64_t first_day = calendar::days_from_civil(first, 1, 1);
  const std::int64_t last_day = calendar::days_from_civil(last, 12, 31);
  for (std::int64_t y = first; y <= last; ++y) {  // 64 bits: no overflow after 2147483647
    const std::vector<lunar::phase_event> phases = phases_within(y, first_day, last_day);
    for (std::int32_t m = 1; m <= 12; ++m) {
      append_month(out, almanac::month_facts_of(static_cast<std::int32_t>(y), m), first_day,
                   last_day, table, at, phases);
      write(out);
      out.clear();
    }
  }
  out += document_end;
  write(out);
}

}  // namespace zhcal::json
