#include "almanac/facts.hpp"

#include <algorithm>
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
  std::int64_t jie = 0;
  std::int64_t jie_from = 1;  // its civil day; from > to: none found yet
  std::int64_t jie_to = 0;    // the next 节's
  std::optional<period_year> periods;
  iso_week week{};             // that of the days week_from .. week_from + 6
  std::int64_t week_from = 1;  // a Monday; from > day: none found yet
};

// pillars_of's answer, the 节 looked up only where `s` does not hold the day.
pillars pillars_on(const calendar::day& d, shared_lookups& s) {
  const std::int64_t day = d.number();
  if (day < s.jie_from || day >= s.jie_to) {
    s.jie = jie_on_or_before(d);
    s.jie_from = jie_day(s.jie);
    s.jie_to = jie_day(s.jie + 1);
  }
  return {year_pillar_of_jie(s.jie), month_pillar_of_jie(s.jie), day_pillar(day)};
}

counted_day period_on(std::int64_t year, std::int64_t day, shared_lookups& s) {
  const auto y = static_cast<std::int32_t>(year);
  if (!s.periods || s.periods->year != y) s.periods = period_year_of(y);
  return counted_day_in(day, *s.periods);
}

// The lunar facts of a month's days (no_day beyond its length), and its summary.
lunar::month_summary month_infos(std::int32_t year, std::int32_t month,
                                 std::array<lunar::day_info, 31>& infos) {
  infos.fill(lunar::no_day);
  const auto length = static_cast<std::size_t>(calendar::month_length(year, month));
  lunar::month_days(year, month, std::span(infos).first(length));
  if (!lunar::supported(year)) return {};
  return lunar::summarize(std::span(infos).first(length));
}

// iso_week_of's answer, found once for the seven days of its week.
iso_week week_on(std::int64_t day, std::int32_t weekday, shared_lookups& s) {
  if (day < s.week_from || day >= s.week_from + 7) {
    s.week = iso_week_of(day);
    s.week_from = day - (weekday + 6) % 7;
  }
  return s.week;
}

// The facts of `d` into a day_facts as it is made (a month's are filled where
// they lie, not copied).
void fill_facts(day_facts& f, const calendar::day& d, const lunar::day_info& info,
                shared_lookups& s) {
  const std::int64_t day = d.number();
  f.day = day;
  f.date = d.civil();
  f.weekday = d.weekday();
  f.week = week_on(day, f.weekday, s);
  f.solar_holiday = solar_holiday_of(f.date.month, f.date.day);
  f.more = more_festivals_in(s.festivals, day, info);
  if (info.date.day == 0) return;
  f.lunar = info.date;
  f.term = info.solar_term;
  f.term_at = term_instant(d, info.solar_term);
  f.traditional = info.feast;
  f.ganzhi = pillars_on(d, s);
  f.period = period_on(f.date.year, day, s);
}

}  // namespace

day_facts facts_on(const calendar::day& day, const lunar::day_info& info) {
  shared_lookups once;
  once.festivals = month_festivals_of(static_cast<std::int32_t>(day.year()), day.month());
  day_facts f;
  fill_facts(f, day, info, once);
  return f;
}

day_facts facts_of(const calendar::day& day) {
  lunar::day_info info = lunar::no_day;
  if (supported_day(day.number()))
    info = lunar::day_of(static_cast<std::int32_t>(day.year()), day.month(), day.day_of_month());
  return facts_on(day, info);
}

month_facts month_facts_of(std::int32_t year, std::int32_t month, std::int32_t from,
                           std::int32_t to) {
  month_facts m;
  m.year = year;
  m.month = month;
  m.length = calendar::month_length(year, month);
  std::array<lunar::day_info, 31> infos;
  m.summary = month_infos(year, month, infos);
  shared_lookups shared;
  shared.festivals = month_festivals_of(year, month);
  const std::int32_t start = std::max(from, 1) - 1;
  calendar::day day = calendar::day::of(year, month, start + 1);
  for (std::int32_t n = start; n < std::min(to, m.length); ++n, day = day.next())
    fill_facts(m.days[static_cast<std::size_t>(n)], day, infos[static_cast<std::size_t>(n)],
               shared);
  return m;
}

month_label_facts month_label_facts_of(std::int32_t year, std::int32_t month) {
  month_label_facts m;
  m.length = calendar::month_length(year, month);
  std::array<lunar::day_info, 31> infos;
  m.summary = month_infos(year, month, infos);
  const std::int64_t first = calendar::days_from_civil(year, month, 1);
  const month_festivals festivals = month_festivals_of(year, month);
  // The days with lunar dates are those of a supported year, all one year's.
  const period_year periods = lunar::supported(year) ? period_year_of(year) : period_year{};
  for (std::int32_t n = 0; n < m.length; ++n) {
    label_facts& d = m.days[static_cast<std::size_t>(n)];
    d.info = infos[static_cast<std::size_t>(n)];
    d.more = more_festivals_in(festivals, first + n, d.info);
    if (d.info.date.day != 0) d.period = counted_day_in(first + n, periods);
  }
  return m;
}

lunar::month_summary month_summary_of(std::int32_t year, std::int32_t month) {
  return lunar::month_summary_of(year, month);
}

}  // namespace zhcal::almanac
