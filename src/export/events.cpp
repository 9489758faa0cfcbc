#include "export/events.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <vector>

#include "almanac/day_page.hpp"
#include "almanac/facts.hpp"
#include "almanac/terms.hpp"
#include "almanac/wording.hpp"
#include "calendar/calendar.hpp"
#include "calendar/day.hpp"
#include "calendar/solar_holidays.hpp"
#include "export/ics.hpp"
#include "lunar/lunar.hpp"
#include "texts/file_texts.hpp"
#include "texts/texts.hpp"

namespace zhcal::ics {
namespace {

constexpr std::int32_t index_of(auto e) { return static_cast<std::int32_t>(e); }

// A short text built in place: a year's events are many, and small.
template <std::size_t capacity>
struct short_text {
  std::array<char, capacity> bytes{};
  std::size_t size = 0;

  short_text& operator+=(std::string_view s) {
    const std::size_t n = std::min(s.size(), capacity - size);
    std::copy_n(s.data(), n, bytes.data() + size);
    size += n;
    return *this;
  }
  // `value` (not negative) in `width` digits or more.
  void add_number(std::int64_t value, std::size_t width) {
    std::array<char, 20> digits{};
    std::size_t n = 0;
    for (std::int64_t v = value; n < width || v > 0; v /= 10)
      digits[n++] = static_cast<char>('0' + v % 10);
    while (n > 0 && size < capacity) bytes[size++] = digits[--n];
  }
  // "20250203", or with dashes "2025-02-03".
  void add_date(const calendar::civil_date& d, bool dashes) {
    *this += calendar::iso_of(d, dashes ? calendar::iso_form::extended : calendar::iso_form::basic)
                 .view();
  }
  [[nodiscard]] std::string_view view() const { return {bytes.data(), size}; }
};

using uid_text = short_text<32>;
// "立春 2025-02-03 22:10 北京地方平时 乙巳年 戊寅月 丁亥日" at most: 91 bytes
using description_text = short_text<96>;

// A UID that names the event by its day, its kind and its number within
// the kind, so that every run gives an event the same one.
uid_text uid_of(const calendar::civil_date& day, std::string_view kind, std::int32_t number = -1) {
  uid_text uid;
  uid.add_date(day, false);
  uid += "-";
  uid += kind;
  if (number >= 0) {
    uid += "-";
    uid.add_number(number, 1);
  }
  uid += "@zhcal";
  return uid;
}

// An event of one day, of zhcal's own texts.
void append_day_event(std::string& out, std::int64_t day, const uid_text& uid,
                      std::string_view summary, std::string_view category, std::string_view stamp,
                      std::string_view description = {}) {
  append_event(out, {day, 1, uid.view(), summary, category, description}, stamp);
}

// The Chinese name of a date query's holiday: its text up to the English
// part ("妇女节¨（Women's Day)" is 妇女节).
std::string_view chinese_part(text name) {
  const std::string_view full = utf8_text(name);
  std::size_t end = full.size();
  for (const std::string_view mark : {"(", "（", "¨"}) end = std::min(end, full.find(mark));
  return full.substr(0, end);
}

// The days of the fourteen in a year, in the table's order, which is theirs:
// 清明节 is the day of the 清明 term (04-04 to 04-06), as calendars show it.
std::array<std::int64_t, 14> solar_days(std::int32_t year) {
  std::array<std::int64_t, 14> days{};
  for (std::size_t i = 0; i < days.size(); ++i) {
    const calendar::solar_holiday& h = calendar::solar_holidays[i];
    days[i] = h.name == text::tomb_sweeping ? almanac::term_day(year, lunar::term::qingming)
                                            : calendar::days_from_civil(year, h.month, h.day);
  }
  return days;
}

// "立春 2025-02-03 22:10 北京时间 乙巳年 戊寅月 丁亥日"; the local mean time
// of Beijing before 1929.
description_text term_description(std::string_view name, const lunar::civil_time& at,
                                  const std::string& pillars) {
  description_text out;
  out += name;
  out += " ";
  out.add_date(calendar::civil_from_days(at.day), true);
  out += " ";
  out.add_number(at.minute / 60, 2);
  out += ":";
  out.add_number(at.minute % 60, 2);
  out += " ";
  out += (at.beijing_time ? file_text::beijing_time : file_text::local_mean_time);
  out += " ";
  out += pillars;
  return out;
}

// The days of the 伏 or nine that begins on a day: nine for a nine, ten for
// 初伏 and 末伏, up to 末伏 for 中伏.
std::int32_t period_length(const almanac::day_facts& f) {
  if (f.period.kind == almanac::period_kind::nine) return 9;
  if (f.period.number != 2) return 10;
  const almanac::sanfu fu = almanac::sanfu_of(static_cast<std::int32_t>(f.date.year));
  return static_cast<std::int32_t>(fu.mofu - fu.zhongfu);
}

// The day's festivals of the almanac beyond lunar::festival, and the 伏 or
// nine that begins on it.
void append_more_of_day(std::string& out, const almanac::day_facts& f, const std::string& pillars,
                        std::string_view stamp) {
  for (std::int32_t i = 0; i < f.more.count; ++i) {
    const almanac::more_festival name = f.more.names[static_cast<std::size_t>(i)];
    append_day_event(out, f.day, uid_of(f.date, "more", index_of(name)),
                     utf8_text(almanac::festival_name(name)),
                     almanac::solar_festival(name) ? file_text::solar_holiday : file_text::festival,
                     stamp, pillars);
  }
  if (!f.period.first_day()) return;
  const bool nine = f.period.kind == almanac::period_kind::nine;
  const uid_text uid = uid_of(f.date, nine ? "nine" : "fu", f.period.number);
  append_event(out,
               {f.day,
                period_length(f),
                uid.view(),
                utf8_text(almanac::period_name(f.period)),
                file_text::periods,
                {}},
               stamp);
}

// A day's festival and term.
void append_lunar_day(std::string& out, const almanac::day_facts& f, std::string_view stamp) {
  const std::string pillars = f.ganzhi ? almanac::pillars_text(*f.ganzhi) : std::string();
  if (f.traditional != lunar::festival::none) {
    const std::int32_t n = index_of(f.traditional);
    append_day_event(out, f.day, uid_of(f.date, "festival", n), utf8_text(nth(text::festival_1, n)),
                     file_text::festival, stamp, pillars);
  }
  if (f.term != lunar::term::none && f.term_at) {
    const std::int32_t t = index_of(f.term);
    const std::string_view name = utf8_text(nth(text::solar_term_1, t));
    append_day_event(out, f.day, uid_of(f.date, "term", t), name, file_text::term, stamp,
                     term_description(name, *f.term_at, pillars).view());
  }
  append_more_of_day(out, f, pillars, stamp);
}

// A holiday period or a make-up day of a notice, its summary made of the
// holiday's name.
struct arrangement {
  std::int64_t day;
  std::int32_t days;
  uid_text uid;
  std::string summary;
  std::string_view category;
  std::string_view description;
};

// The notice's periods and make-up days, by date; in a year whose notice is
// not yet known, each says so in its description.
std::vector<arrangement> arrangements_of(const holidays::table& table, std::int32_t year,
                                         std::string_view description) {
  std::vector<arrangement> all;
  for (const holidays::period& p : table.periods_of(year)) {
    std::string summary(p.name);
    summary += file_text::period;
    all.push_back({p.first, static_cast<std::int32_t>(p.last - p.first + 1),
                   uid_of(calendar::civil_from_days(p.first), "off"), std::move(summary),
                   file_text::day_off, description});
  }
  for (const holidays::listed_day& d : table.days_of(year)) {
    if (d.what != holidays::kind::work) continue;
    std::string summary(file_text::make_up);
    summary += '(';
    summary += d.name;
    summary += ')';
    all.push_back({d.day, 1, uid_of(calendar::civil_from_days(d.day), "work"), std::move(summary),
                   file_text::make_up, description});
  }
  std::stable_sort(all.begin(), all.end(),
                   [](const arrangement& a, const arrangement& b) { return a.day < b.day; });
  return all;
}

// Writes the arrangements from `next` on that begin before `end`; returns the first left.
std::size_t append_arrangements(std::string& out, const std::vector<arrangement>& all,
                                std::size_t next, std::int64_t end, std::string_view stamp) {
  for (; next < all.size() && all[next].day < end; ++next) {
    const arrangement& a = all[next];
    append_event(out, {a.day, a.days, a.uid.view(), a.summary, a.category, a.description}, stamp);
  }
  return next;
}

// The lunar date the event falls on, and where that is not the date asked
// for, why: 农历丙午年(马年)六月十五；该年没有闰六月.
std::string anniversary_description(std::int32_t lunar_year, const anniversary& a) {
  const bool has_leap = a.leap && lunar::leap_month_of(lunar_year) == a.month;
  const bool leap = a.leap && has_leap;
  const bool short_month = a.day == 30 && lunar::lunar_month_length(lunar_year, a.month, leap) < 30;
  std::string out(file_text::lunar);
  out += almanac::lunar_year_text(lunar_year);
  out += almanac::lunar_month_text(a.month, leap);
  out += utf8_text(nth(text::lunar_day_1, short_month ? 28 : a.day - 1));
  if (a.leap && !has_leap) {
    out += file_text::year_lacks;
    out += almanac::lunar_month_text(a.month, true);
  }
  if (short_month) {
    out += file_text::this_year;
    out += almanac::lunar_month_text(a.month, leap);
    out += file_text::no_thirtieth;
  }
  return out;
}

// A 32-bit FNV-1a hash in hexadecimal: two anniversaries on the same lunar
// date but of other names are other events.
std::string hash_of(std::string_view bytes) {
  std::uint32_t h = 2166136261u;
  for (const char c : bytes) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  constexpr std::string_view hex = "0123456789abcdef";
  std::string out;
  for (int shift = 28; shift >= 0; shift -= 4) out += hex[(h >> shift) & 0xF];
  return out;
}

// 2026-solar-5-20-…, 2025-lunar-r6-1-…: the year it counts and the date, and
// a hash of the line's name and first year, so that the same line gives its
// events the same UIDs on every run and two lines never the same.
std::string user_uid(const almanac::occurrence& o) {
  const almanac::anniversary& a = *o.of;
  std::string uid = std::to_string(o.year);
  uid += a.lunar ? "-lunar-" : "-solar-";
  if (a.leap) uid += 'r';
  uid += std::to_string(a.month) + "-" + std::to_string(a.day) + "-";
  uid += hash_of(a.name + "\n" + std::to_string(a.since));
  uid += "-anniversary@zhcal";
  return uid;
}

std::string user_description(const almanac::occurrence& o) {
  const almanac::anniversary& a = *o.of;
  if (a.lunar) return anniversary_description(o.year, {a.month, a.leap, a.day, a.name});
  return almanac::anniversary_note(o);
}

// A phase of the moon on its day, its minute in the description as a term's.
void append_phase(std::string& out, const lunar::phase_event& e, std::string_view stamp) {
  const calendar::civil_date date = calendar::civil_from_days(e.at.day);
  const auto p = static_cast<std::int32_t>(e.phase);
  const std::string_view name = utf8_text(nth(text::moon_phase_1, p));
  const std::optional<almanac::pillars> pillars = almanac::pillars_of(e.at.day);
  append_day_event(
      out, e.at.day, uid_of(date, "phase", p), name, file_text::moon_phase, stamp,
      term_description(name, e.at, pillars ? almanac::pillars_text(*pillars) : "").view());
}

}  // namespace

void append_year(std::string& out, std::int32_t year, const contents& c, std::string_view stamp) {
  // Day by day, so that the events come out by date without being gathered:
  // on each day the solar holidays, the festival, the term, the arrangements.
  // A notice's 元旦 may begin in the December before its year.
  std::vector<arrangement> arranged;
  short_text<64> provisional;
  if (c.arrangements != nullptr &&
      c.arrangements->state_of(year) == holidays::year_state::provisional) {
    provisional.add_number(year, 4);
    provisional += file_text::not_announced;
  }
  if (c.arrangements != nullptr)
    arranged = arrangements_of(*c.arrangements, year, provisional.view());
  std::size_t next_arranged =
      append_arrangements(out, arranged, 0, calendar::days_from_civil(year, 1, 1), stamp);
  std::array<std::int64_t, 14> solar{};
  if (c.solar_holidays) solar = solar_days(year);
  std::size_t next_solar = c.solar_holidays ? 0 : solar.size();
  std::vector<lunar::phase_event> phases;  // -l: the moon's phases too
  if (c.lunar)
    phases =
        almanac::moon_phases_in(calendar::day::of(year, 1, 1), calendar::day::of(year, 12, 31));
  std::size_t next_phase = 0;
  almanac::month_facts facts;
  for (std::int32_t month = 1; month <= 12; ++month) {
    const auto length = static_cast<std::size_t>(calendar::month_length(year, month));
    if (c.lunar) facts = almanac::month_facts_of(year, month);
    const std::int64_t first = calendar::days_from_civil(year, month, 1);
    for (std::size_t i = 0; i < length; ++i) {
      const std::int64_t day = first + static_cast<std::int64_t>(i);
      const almanac::day_facts& f = facts.days[i];
      // Most days have no event: passed over at a glance.
      const bool lunar_event =
          c.lunar && (f.traditional != lunar::festival::none || f.term != lunar::term::none ||
                      f.more.count > 0 || f.period.first_day());
      const bool solar_event = next_solar < solar.size() && solar[next_solar] == day;
      const bool arranged_event =
          next_arranged < arranged.size() && arranged[next_arranged].day <= day;
      const bool phase_event = next_phase < phases.size() && phases[next_phase].at.day == day;
      if (!lunar_event && !solar_event && !arranged_event && !phase_event) continue;
      const calendar::civil_date date{year, month, static_cast<std::int32_t>(i + 1)};
      for (; next_solar < solar.size() && solar[next_solar] == day; ++next_solar) {
        const auto number = static_cast<std::int32_t>(next_solar);
        append_day_event(out, day, uid_of(date, "solar", number),
                         chinese_part(calendar::solar_holidays[next_solar].name),
                         file_text::solar_holiday, stamp);
      }
      if (lunar_event) append_lunar_day(out, f, stamp);
      for (; next_phase < phases.size() && phases[next_phase].at.day == day; ++next_phase)
        append_phase(out, phases[next_phase], stamp);
      next_arranged = append_arrangements(out, arranged, next_arranged, day + 1, stamp);
    }
  }
  append_arrangements(out, arranged, next_arranged, std::numeric_limits<std::int64_t>::max(),
                      stamp);
}

std::string name_of(std::int32_t month, bool leap, std::int32_t day) {
  std::string out(file_text::lunar);
  out += almanac::lunar_month_text(month, leap);
  out += utf8_text(nth(text::lunar_day_1, day - 1));
  return out;
}

bool append_anniversary(std::string& out, std::int32_t lunar_year, const anniversary& a,
                        std::string_view stamp) {
  const lunar::day_lookup found =
      lunar::day_from_lunar_customary(lunar_year, a.month, a.leap, a.day);
  if (found.fault != lunar::lunar_fault::none) return false;
  std::string uid = std::to_string(lunar_year);
  uid += a.leap ? "-r" : "-";
  uid += std::to_string(a.month) + "-" + std::to_string(a.day) + "-" + hash_of(a.name);
  uid += "-lunar@zhcal";
  const std::string description = anniversary_description(lunar_year, a);
  append_event(out, {found.day, 1, uid, a.name, file_text::anniversary, description}, stamp);
  return true;
}

}  // namespace zhcal::ics

namespace zhcal::ics {

void append_user_anniversaries(std::string& out, std::int32_t year,
                               std::span<const almanac::anniversary> list, std::string_view stamp) {
  for (const almanac::occurrence& o : almanac::anniversaries_in_year(year, list)) {
    const std::string summary = almanac::anniversary_title(o);
    append_event(out,
                 {o.day, 1, user_uid(o), summary, file_text::user_anniversary, user_description(o)},
                 stamp);
  }
}

}  // namespace zhcal::ics
