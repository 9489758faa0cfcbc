#include "export/events.hpp"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "calendar/calendar.hpp"
#include "calendar/solar_holidays.hpp"
#include "export/ics.hpp"
#include "lunar/astronomy.hpp"
#include "lunar/lunar.hpp"
#include "lunar/months.hpp"
#include "texts/texts.hpp"

namespace zhcal::ics {
namespace {

std::string_view utf8(text t) { return utf8_texts[static_cast<std::size_t>(t)]; }
constexpr std::int32_t index_of(auto e) { return static_cast<std::int32_t>(e); }

// A Gregorian year's events are gathered, then written by date.
struct pending {
  std::int64_t day;
  std::int32_t days;
  std::string uid;
  std::string summary;
  text category;
  std::string description;
};

void append_number(std::string& out, std::int64_t n, int width) {
  const std::string digits = std::to_string(n);
  out.append(static_cast<std::size_t>(std::max(0, width - static_cast<int>(digits.size()))), '0');
  out += digits;
}

// "2025-02-03", or without the dashes "20250203".
std::string date_of(std::int64_t day, std::string_view dash = "-") {
  const calendar::civil_date d = calendar::civil_from_days(day);
  std::string out;
  append_number(out, d.year, 4);
  out += dash;
  append_number(out, d.month, 2);
  out += dash;
  append_number(out, d.day, 2);
  return out;
}

// A UID that names the event by its day, its kind and its number within
// the kind, so that every run gives an event the same one.
std::string uid_of(std::int64_t day, std::string_view kind, std::int32_t number = -1) {
  std::string uid = date_of(day, "");
  uid += '-';
  uid += kind;
  if (number >= 0) {
    uid += '-';
    uid += std::to_string(number);
  }
  return uid + "@zhcal";
}

// The Chinese name of a date query's holiday: its text up to the English
// part ("妇女节¨（Women's Day)" is 妇女节).
std::string_view chinese_part(text name) {
  const std::string_view full = utf8(name);
  std::size_t end = full.size();
  for (const std::string_view mark : {"(", "（", "¨"}) end = std::min(end, full.find(mark));
  return full.substr(0, end);
}

void add_solar_holidays(std::vector<pending>& events, std::int32_t year) {
  std::int32_t number = 0;
  for (const calendar::solar_holiday& h : calendar::solar_holidays) {
    // 清明节 is the day of the 清明 term, as calendars show it.
    const std::int64_t day = h.name == text::tomb_sweeping
                                 ? lunar::term_day(year, index_of(lunar::term::qingming))
                                 : calendar::days_from_civil(year, h.month, h.day);
    events.push_back({day,
                      1,
                      uid_of(day, "solar", number++),
                      std::string(chinese_part(h.name)),
                      text::ics_solar_holiday,
                      {}});
  }
}

// The instant (JD UT) of the term `t` that falls on `day` of `year`: term t
// of that year, but where the far years' drift has moved a 小寒 across the
// new year, of the year before or after.
double term_instant_ut(std::int32_t year, std::int32_t t, std::int64_t day) {
  for (const std::int32_t y : {year, year + 1, year - 1})
    if (lunar::term_day(y, t) == day) return lunar::ut_from_tt(lunar::term_tt(y, t));
  return lunar::ut_from_tt(lunar::term_tt(year, t));  // not reached: the day is one of theirs
}

// "立春 2025-02-03 22:10 北京时间"; the local mean time of Beijing before 1929.
std::string term_description(std::string_view name, double jd_ut) {
  const lunar::civil_time at = lunar::civil_time_of(jd_ut);
  std::string out(name);
  out += ' ';
  out += date_of(at.day);
  out += ' ';
  append_number(out, at.minute / 60, 2);
  out += ':';
  append_number(out, at.minute % 60, 2);
  out += ' ';
  out += utf8(at.beijing_time ? text::ics_beijing_time : text::ics_local_mean_time);
  return out;
}

void add_lunar_days(std::vector<pending>& events, std::int32_t year) {
  std::array<lunar::day_info, 31> days{};
  for (std::int32_t month = 1; month <= 12; ++month) {
    const auto length = static_cast<std::size_t>(calendar::month_length(year, month));
    lunar::month_days(year, month, std::span(days).first(length));
    const std::int64_t first = calendar::days_from_civil(year, month, 1);
    for (std::size_t i = 0; i < length; ++i) {
      const std::int64_t day = first + static_cast<std::int64_t>(i);
      if (days[i].feast != lunar::festival::none) {
        const std::int32_t f = index_of(days[i].feast);
        events.push_back({day,
                          1,
                          uid_of(day, "festival", f),
                          std::string(utf8(nth(text::festival_1, f))),
                          text::ics_festival,
                          {}});
      }
      if (days[i].solar_term != lunar::term::none) {
        const std::int32_t t = index_of(days[i].solar_term);
        const std::string_view name = utf8(nth(text::solar_term_1, t));
        events.push_back({day, 1, uid_of(day, "term", t), std::string(name), text::ics_term,
                          term_description(name, term_instant_ut(year, t, day))});
      }
    }
  }
}

void add_arrangements(std::vector<pending>& events, std::int32_t year,
                      const holidays::table& table) {
  for (const holidays::period& p : table.periods_of(year)) {
    events.push_back({p.first,
                      static_cast<std::int32_t>(p.last - p.first + 1),
                      uid_of(p.first, "off"),
                      std::string(p.name) + std::string(utf8(text::ics_period)),
                      text::ics_day_off,
                      {}});
  }
  for (const holidays::listed_day& d : table.days_of(year)) {
    if (d.what != holidays::kind::work) continue;
    std::string summary(utf8(text::ics_make_up));
    summary += '(';
    summary += d.name;
    summary += ')';
    events.push_back({d.day, 1, uid_of(d.day, "work"), summary, text::ics_make_up, {}});
  }
}

void append_pending(std::string& out, const pending& p, std::string_view stamp) {
  append_event(out, {p.day, p.days, p.uid, p.summary, utf8(p.category), p.description}, stamp);
}

// 乙巳年(蛇年)
std::string year_name(std::int32_t lunar_year) {
  std::string out(utf8(nth(text::stem_1, lunar::stem_of(lunar_year))));
  out += utf8(nth(text::branch_1, lunar::branch_of(lunar_year)));
  out += utf8(text::lunar_year_open);
  out += utf8(nth(text::animal_1, lunar::branch_of(lunar_year)));
  out += utf8(text::lunar_year_close);
  return out;
}

// 闰六月
std::string month_name(std::int32_t month, bool leap) {
  std::string out(leap ? utf8(text::lunar_leap) : "");
  out += utf8(nth(text::lunar_month_1, month - 1));
  return out;
}

// The lunar date the event falls on, and where that is not the date asked
// for, why: 农历丙午年(马年)六月十五；该年没有闰六月.
std::string anniversary_description(std::int32_t lunar_year, const anniversary& a) {
  const bool has_leap = a.leap && lunar::leap_month_of(lunar_year) == a.month;
  const bool leap = a.leap && has_leap;
  const bool short_month = a.day == 30 && lunar::lunar_month_length(lunar_year, a.month, leap) < 30;
  std::string out(utf8(text::ics_lunar));
  out += year_name(lunar_year);
  out += month_name(a.month, leap);
  out += utf8(nth(text::lunar_day_1, short_month ? 28 : a.day - 1));
  if (a.leap && !has_leap) {
    out += utf8(text::ics_year_lacks);
    out += month_name(a.month, true);
  }
  if (short_month) {
    out += utf8(text::ics_this_year);
    out += month_name(a.month, leap);
    out += utf8(text::ics_no_thirtieth);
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

}  // namespace

void append_year(std::string& out, std::int32_t year, const contents& c, std::string_view stamp) {
  std::vector<pending> events;
  if (c.solar_holidays) add_solar_holidays(events, year);
  if (c.lunar) add_lunar_days(events, year);
  if (c.arrangements != nullptr && c.arrangements->holds(year))
    add_arrangements(events, year, *c.arrangements);
  std::stable_sort(events.begin(), events.end(),
                   [](const pending& a, const pending& b) { return a.day < b.day; });
  for (const pending& p : events) append_pending(out, p, stamp);
}

std::string name_of(std::int32_t month, bool leap, std::int32_t day) {
  std::string out(utf8(text::ics_lunar));
  out += month_name(month, leap);
  out += utf8(nth(text::lunar_day_1, day - 1));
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
  append_event(out, {found.day, 1, uid, a.name, utf8(text::ics_anniversary), description}, stamp);
  return true;
}

}  // namespace zhcal::ics
