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

// What the days of a month share, found once: their festivals by the weekday
// and by 清明, the 节 that rules their month pillar (up to the next one),
// their year's counted periods and the week of seven of them.
struct shared_lookups {
  month_festivals festivals;
  month_detail detail = month_detail::all;
  std::int64_t jie = 0;
  std::int64_t jie_from = 1;  // its civil day; from > to: none found yet
  std::int64_t jie_to = 0;    // the next 节's
  std::optional<period_year> periods;
  iso_week week{};             // that of the days week_from .. week_from + 6
  std::int64_t week_from = 1;  // a Monday; from > day: none found yet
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

// iso_week_of's answer, found once for the seven days of its week.
iso_week week_on(std::int64_t day, std::int32_t weekday, shared_lookups& s) {
  if (day < s.week_from || day >= s.week_from + 7) {
    s.week = iso_week_of(day);
    s.week_from = day - (weekday + 6) % 7;
  }
  return s.week;
}

// The facts of `day`, whose civil date and weekday the caller knows, into a
// day_facts as it is made (a month's are filled where they lie, not copied).
void fill_facts(day_facts& f, std::int64_t day, const calendar::civil_date& date,
                std::int32_t weekday, const lunar::day_info& info, shared_lookups& s) {
  f.day = day;
  f.date = date;
  f.weekday = weekday;
  const bool all = s.detail == month_detail::all;
  if (all) f.week = week_on(day, weekday, s);
  if (all) f.solar_holiday = solar_holiday_of(f.date.month, f.date.day);
  f.more = more_festivals_in(s.festivals, day, info);
  if (info.date.day == 0) return;
  f.lunar = info.date;
  f.term = info.solar_term;
  if (all) f.term_at = term_instant(day, info.solar_term);
  f.traditional = info.feast;
  if (all) f.ganzhi = pillars_on(day, s);
  f.period = period_on(f, s);
}

}  // namespace

day_facts facts_on(std::int64_t day, const lunar::day_info& info) {
  const calendar::civil_date date = calendar::civil_from_days(day);
  shared_lookups once;
  once.festivals = month_festivals_of(static_cast<std::int32_t>(date.year), date.month);
  day_facts f;
  fill_facts(f, day, date, calendar::weekday_from_days(day), info, once);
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

month_facts month_facts_of(std::int32_t year, std::int32_t month, month_detail detail) {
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
  shared.festivals = month_festivals_of(year, month);
  shared.detail = detail;
  const std::int32_t first_weekday = calendar::weekday_from_days(first);
  for (std::size_t i = 0; i < length; ++i) {
    const auto n = static_cast<std::int32_t>(i);
    fill_facts(m.days[i], first + n, {year, month, n + 1}, (first_weekday + n) % 7, infos[i],
               shared);
  }
  if (lunar::supported(year)) m.summary = lunar::summarize(std::span(infos).first(length));
  return m;
}

}  // namespace zhcal::almanac
