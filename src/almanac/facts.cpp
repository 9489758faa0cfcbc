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

namespace {

// What the days of a month share, found once: the 节 that rules their month
// pillar (up to the next one) and their year's counted periods.
struct shared_lookups {
  std::int64_t jie = 0;
  std::int64_t jie_from = 1;  // its civil day; from > to: none found yet
  std::int64_t jie_to = 0;    // the next 节's
  std::optional<period_year> periods;
  term_instants instants = term_instants::with;
};

// pillars_of's answer, the 节 looked up only where `s` does not hold the day.
pillars pillars_on(std::int64_t day, shared_lookups& s) {
  if (day < s.jie_from || day >= s.jie_to) {
    s.jie = jie_on_or_before(day);
    s.jie_from = jie_day(s.jie);
    s.jie_to = jie_day(s.jie + 1);
  }
  return {year_pillar_of_jie(s.jie), month_pillar_of_jie(s.jie), day_pillar(day)};
}

counted_day period_on(const day_facts& f, shared_lookups& s) {
  const auto year = static_cast<std::int32_t>(f.date.year);
  if (!s.periods || s.periods->year != year) s.periods = period_year_of(year);
  return counted_day_in(f.day, *s.periods);
}

day_facts facts_sharing(std::int64_t day, const lunar::day_info& info, shared_lookups& s) {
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
  if (s.instants == term_instants::with) f.term_at = term_instant(day, info.solar_term);
  f.traditional = info.feast;
  f.ganzhi = pillars_on(day, s);
  f.period = period_on(f, s);
  return f;
}

}  // namespace

day_facts facts_on(std::int64_t day, const lunar::day_info& info) {
  shared_lookups once;
  return facts_sharing(day, info, once);
}

day_facts facts_of(std::int64_t day) {
  lunar::day_info info = lunar::no_day;
  if (supported_day(day)) {
    const calendar::civil_date d = calendar::civil_from_days(day);
    info = lunar::day_of(static_cast<std::int32_t>(d.year), d.month, d.day);
  }
  return facts_on(day, info);
}

month_facts month_facts_of(std::int32_t year, std::int32_t month, term_instants instants) {
  month_facts m;
  m.year = year;
  m.month = month;
  m.length = calendar::month_length(year, month);
  const auto length = static_cast<std::size_t>(m.length);
  std::array<lunar::day_info, 31> infos{};
  infos.fill(lunar::no_day);
  lunar::month_days(year, month, std::span(infos).first(length));
  const std::int64_t first = calendar::days_from_civil(year, month, 1);
  shared_lookups shared;
  shared.instants = instants;
  for (std::size_t i = 0; i < length; ++i)
    m.days[i] = facts_sharing(first + static_cast<std::int64_t>(i), infos[i], shared);
  if (lunar::supported(year)) m.summary = lunar::summarize(std::span(infos).first(length));
  return m;
}

}  // namespace zhcal::almanac
