#include "almanac/facts.hpp"

#include <span>

#include "almanac/days.hpp"
#include "almanac/terms.hpp"
#include "calendar/solar_holidays.hpp"

namespace zhcal::almanac {

text solar_holiday_of(std::int32_t month, std::int32_t day) {
  for (const calendar::solar_holiday& h : calendar::solar_holidays)
    if (h.month == month && h.day == day) return h.name;
  return text::not_a_holiday;
}

day_facts facts_on(std::int64_t day, const lunar::day_info& info) {
  day_facts f;
  f.day = day;
  f.date = calendar::civil_from_days(day);
  f.weekday = calendar::weekday_from_days(day);
  f.week = iso_week_of(day);
  f.solar_holiday = solar_holiday_of(f.date.month, f.date.day);
  f.more = more_festivals_on(day, info);
  if (info.date.day == 0) return f;
  f.lunar = info.date;
  f.term = info.solar_term;
  f.term_at = term_instant(day, info.solar_term);
  f.traditional = info.feast;
  f.ganzhi = pillars_of(day);
  f.period = counted_day_of(day);
  return f;
}

day_facts facts_of(std::int64_t day) {
  lunar::day_info info = lunar::no_day;
  if (supported_day(day)) {
    const calendar::civil_date d = calendar::civil_from_days(day);
    info = lunar::day_of(static_cast<std::int32_t>(d.year), d.month, d.day);
  }
  return facts_on(day, info);
}

month_facts month_facts_of(std::int32_t year, std::int32_t month) {
  month_facts m;
  m.year = year;
  m.month = month;
  m.length = calendar::month_length(year, month);
  const auto length = static_cast<std::size_t>(m.length);
  std::array<lunar::day_info, 31> infos{};
  infos.fill(lunar::no_day);
  lunar::month_days(year, month, std::span(infos).first(length));
  const std::int64_t first = calendar::days_from_civil(year, month, 1);
  for (std::size_t i = 0; i < length; ++i)
    m.days[i] = facts_on(first + static_cast<std::int64_t>(i), infos[i]);
  if (lunar::supported(year)) m.summary = lunar::summarize(std::span(infos).first(length));
  return m;
}

}  // namespace zhcal::almanac
