#include "lunar/lunar.hpp"

#include <algorithm>
#include <array>
#include <cassert>
#include <cmath>
#include <limits>
#include <numbers>
#include <optional>

#include "calendar/calendar.hpp"
#include "lunar/astronomy.hpp"
#include "lunar/months.hpp"
#include "lunar/numeric.hpp"

namespace zhcal::lunar {

std::int64_t civil_day(double jd_ut) {
  const double days = jd_ut - unix_epoch_jd;  // days since 1970-01-01 00:00 UT
  const auto beijing = floor_of(days + beijing_time_offset);
  if (beijing >= beijing_time_from) return beijing;
  return floor_of(days + beijing_lmt_offset);
}

civil_time civil_time_of(double jd_ut) {
  const std::int64_t day = civil_day(jd_ut);
  const bool beijing = day >= beijing_time_from;  // the rule of civil_day
  const double local = jd_ut - unix_epoch_jd + (beijing ? beijing_time_offset : beijing_lmt_offset);
  const std::int64_t minute = floor_of((local - static_cast<double>(day)) * 1440);
  return {day, static_cast<std::int32_t>(std::clamp<std::int64_t>(minute, 0, 1439)), beijing};
}

namespace {

constexpr double radians_per_degree = std::numbers::pi / 180;
constexpr double days_per_degree = 365.2422 / 360;  // the Sun's mean motion, inverted

// An angle in degrees brought into [-180, 180).
double wrap_degrees(double a) { return a - 360 * static_cast<double>(floor_of((a + 180) / 360)); }

// The Sun's apparent longitude in degrees, not reduced, to about 0.01° (a
// quarter of an hour): the mean Sun and the equation of the centre. Only a
// starting point for the real search.
double rough_sun_longitude(double jd_tt) {
  const double t = centuries_tt(jd_tt);
  const double mean = 280.46646 + 36000.76983 * t + 0.0003032 * t * t;
  const double anomaly = (357.52911 + 35999.05029 * t) * radians_per_degree;
  const double centre = (1.914602 - 0.004817 * t) * sine(anomaly) + 0.019993 * sine(2 * anomaly);
  return mean + centre - 0.00569;  // aberration
}

}  // namespace

double rough_term_tt(std::int32_t year, std::int32_t i) {
  const std::int32_t degrees = term_degrees(i);
  // 小寒 falls about Jan 5, and the terms follow some 15.2 days apart.
  const auto jan1 = static_cast<double>(calendar::days_from_civil(year, 1, 1));
  double jd = unix_epoch_jd + jan1 + 5.5 + 15.2184 * i;
  for (int step = 0; step < 3; ++step)
    jd += wrap_degrees(degrees - rough_sun_longitude(jd)) * days_per_degree;
  return jd;
}

double rough_term_error_days(std::int32_t year) {
  const double from_2000 = std::fabs(year - 2000.0);  // years
  return (30 + from_2000 / 40) / 1440;
}

double term_tt(std::int32_t year, std::int32_t i) {
  return sun_longitude_tt(term_degrees(i), rough_term_tt(year, i));
}

namespace {

// The civil day of an event from a rough instant (JD TT) and a bound on its
// error (days); from the exact instant where a midnight lies within the bound.
template <class Exact>
std::int64_t event_day(double rough_tt, double error, Exact exact) {
  const std::int64_t day = civil_day(ut_from_tt(rough_tt - error));
  if (day == civil_day(ut_from_tt(rough_tt + error))) return day;
  return civil_day(ut_from_tt(exact()));
}

}  // namespace

double rough_new_moon_error_days(std::int64_t lunation) {
  const double from_2000 = std::fabs(static_cast<double>(lunation)) / 12.3685;  // years
  return (10 + from_2000 / 32) / 1440;  // the worst of 0..10000 is at 4/5 of it
}

namespace {

std::int64_t term_day_from(std::int32_t year, std::int32_t i, double rough) {
  return event_day(rough, rough_term_error_days(year),
                   [&] { return sun_longitude_tt(term_degrees(i), rough); });
}

}  // namespace

std::int64_t term_day(std::int32_t year, std::int32_t i) {
  return term_day_from(year, i, rough_term_tt(year, i));
}

std::int64_t new_moon_day(std::int64_t lunation) {
  return event_day(rough_new_moon_tt(lunation), rough_new_moon_error_days(lunation),
                   [&] { return new_moon_tt(lunation); });
}

namespace {

// A 岁: the months from the one holding 冬至 of year - 1 (month 11) up to,
// not including, the one holding 冬至 of year. Days count from 1970-01-01.
struct sui {
  std::int32_t year = 0;                        // 1 .. 10000; 0 marks an empty cache slot
  std::array<std::int64_t, 25> term_days{};     // [0] 冬至 of year - 1, [1 + i] term i of year
  std::array<double, 24> rough_terms_tt{};      // [i] term i of year: the export needs them again
  std::array<std::int64_t, 14> month_starts{};  // [month_count]: the next month 11
  std::int32_t month_count = 0;                 // 12 or 13
  std::int32_t leap_index = -1;                 // the leap month in month_starts, or -1
};

// The principal terms (中气) are the even entries of term_days.
bool holds_principal_term(const sui& s, std::size_t month) {
  for (std::size_t i = 0; i < s.term_days.size(); i += 2)
    if (s.term_days[i] >= s.month_starts[month] && s.term_days[i] < s.month_starts[month + 1])
      return true;
  return false;
}

// Month 11 is the lunation nearest 冬至 or the one before: its lunation,
// month_starts[j] being that of lunation + j. Fills the starts it finds on
// the way ([0], and [1] where the nearest begins after 冬至) and says how many.
struct first_months {
  std::int64_t lunation = 0;
  std::size_t known = 0;
};
first_months find_first_months(sui& s, double solstice_tt) {  // within hours of the instant
  std::int64_t k = lunation_near(solstice_tt);
  std::int64_t day = new_moon_day(k);
  std::size_t known = 1;
  if (day > s.term_days[0]) {
    s.month_starts[1] = day;
    day = new_moon_day(--k);
    known = 2;
  }
  s.month_starts[0] = day;
  return {k, known};
}

// Month 11 and 13 more, the last of which begins the next 岁 when this one
// has 13 months.
void find_months(sui& s, double solstice_tt) {
  const first_months f = find_first_months(s, solstice_tt);
  for (std::size_t j = f.known; j < s.month_starts.size(); ++j)
    s.month_starts[j] = new_moon_day(f.lunation + static_cast<std::int64_t>(j));
  assert(s.month_starts[0] <= s.term_days[0] && s.term_days[0] < s.month_starts[1]);
  s.month_count = s.month_starts[13] <= s.term_days[24] ? 13 : 12;
}

// Of 13 months, the first that holds no principal term is the leap month.
std::int32_t find_leap(const sui& s) {
  if (s.month_count == 12) return -1;
  for (std::size_t j = 0; j < 13; ++j)
    if (!holds_principal_term(s, j)) return static_cast<std::int32_t>(j);
  return -1;  // unreachable: 13 months share 12 principal terms
}

sui compute_sui(std::int32_t year) {
  sui s;
  s.year = year;
  const double solstice = rough_term_tt(year - 1, 23);
  s.term_days[0] = term_day_from(year - 1, 23, solstice);
  for (std::int32_t i = 0; i < 24; ++i) {
    const auto at = static_cast<std::size_t>(i);
    s.rough_terms_tt[at] = rough_term_tt(year, i);
    s.term_days[at + 1] = term_day_from(year, i, s.rough_terms_tt[at]);
  }
  find_months(s, solstice);
  s.leap_index = find_leap(s);
  return s;
}

// The number (1 .. 12) of the month at `index` of a 岁, which starts at month
// 11; the leap month repeats the number before it.
constexpr std::int32_t month_number(std::int32_t index, std::int32_t leap_index) {
  const std::int32_t after_eleven = index - (leap_index >= 0 && index >= leap_index ? 1 : 0);
  return (after_eleven + 10) % 12 + 1;  // 0 -> 11, 1 -> 12, 2 -> 1
}
static_assert(month_number(0, -1) == 11 && month_number(2, -1) == 1 && month_number(12, -1) == 11);
static_assert(month_number(7, 7) == 5 && month_number(8, 7) == 6 && month_number(12, 7) == 10);

// A lunar month as a Gregorian year's table holds it.
struct lunar_month {
  std::int64_t start = 0;  // its first day, days since 1970-01-01
  std::int32_t year = 0;   // the lunar year it belongs to
  std::int8_t number = 0;  // 1 .. 12
  bool leap = false;
};

struct term_day {
  std::int64_t day = 0;  // days since 1970-01-01
  term name = term::none;
};

// What the days of one Gregorian year need, without astronomy.
struct year_table {
  std::int32_t year = 0;                 // 1 .. 9999; 0 marks an empty cache slot
  std::size_t month_count = 0;           // the lunar months that overlap the year: 13 or 14
  std::array<lunar_month, 16> months{};  // [month_count]: only the start of the next one
  std::size_t term_count = 0;            // 24, but where 小寒 nears Jan 1 (after 8000)
  std::array<term_day, 26> terms{};      // in order
  std::int64_t new_year = 0;             // 正月初一; the day before is 除夕
  bool whole = false;                    // false: the days up to October only
};

// Appends the months of `s` that overlap the days [first, end).
void add_months(year_table& t, const sui& s, std::int64_t first, std::int64_t end) {
  std::int32_t lunar_year = s.year - 1;  // until its 正月, which begins in s.year
  for (std::int32_t j = 0; j < s.month_count; ++j) {
    const auto at = static_cast<std::size_t>(j);
    const auto number = static_cast<std::int8_t>(month_number(j, s.leap_index));
    const bool leap = j == s.leap_index;
    if (number == 1 && !leap) {
      lunar_year = s.year;
      if (s.year == t.year) t.new_year = s.month_starts[at];
    }
    const std::int64_t start = s.month_starts[at];
    const std::int64_t next = s.month_starts[at + 1];
    if (next <= first || start >= end) continue;
    assert(t.month_count + 1 < t.months.size());
    t.months[t.month_count++] = {start, lunar_year, number, leap};
    t.months[t.month_count].start = next;
  }
}

// Appends the terms of `s` from `from` on that fall in the days [first, end).
void add_terms(year_table& t, const sui& s, std::size_t from, std::int64_t first,
               std::int64_t end) {
  for (std::size_t j = from; j < s.term_days.size(); ++j) {
    if (s.term_days[j] < first || s.term_days[j] >= end) continue;
    assert(t.term_count < t.terms.size());
    t.terms[t.term_count++] = {s.term_days[j], static_cast<term>(j == 0 ? 23 : j - 1)};
  }
}

// A Gregorian year's days fall in the 岁 ending with its 冬至 and the next;
// without the next (nullptr), up to the month that holds its 冬至, which
// begins in November or December: the days up to October, whole.
year_table make_year_table(std::int32_t year, const sui& now, const sui* next) {
  year_table t;
  t.year = year;
  t.whole = next != nullptr;
  const std::int64_t first = calendar::days_from_civil(year, 1, 1);
  const std::int64_t end = calendar::days_from_civil(year + 1, 1, 1);
  add_months(t, now, first, end);
  if (next != nullptr) add_months(t, *next, first, end);
  add_terms(t, now, 0, first, end);
  if (next != nullptr) add_terms(t, *next, 1, first, end);  // its 冬至 of year - 1 is now's last
  return t;
}

// The few most recently used items, by year; views go month by month and
// year by year, mostly in order.
template <class Item, std::size_t size>
class recent {
 public:
  template <class Make>
  const Item& get(std::int32_t year, Make make) {
    return get(
        year, [](const Item&) { return true; }, make);
  }
  // The same, where a kept item of `year` may not do (`fits`): it is made
  // again in its place.
  template <class Fits, class Make>
  const Item& get(std::int32_t year, Fits fits, Make make) {
    std::size_t oldest = 0;
    for (std::size_t i = 0; i < size; ++i) {
      if (items_[i].year == year) {
        if (!fits(items_[i])) items_[i] = make(year);
        return items_[touch(i)];
      }
      if (used_[i] < used_[oldest]) oldest = i;
    }
    items_[oldest] = make(year);
    return items_[touch(oldest)];
  }
  // The item of `year` where it is kept, else nullptr; nothing is made.
  const Item* find(std::int32_t year) const {
    for (const Item& item : items_)
      if (item.year == year && year != 0) return &item;
    return nullptr;
  }

 private:
  std::size_t touch(std::size_t i) {
    used_[i] = ++clock_;
    return i;
  }
  std::array<Item, size> items_{};
  std::array<std::uint64_t, size> used_{};
  std::uint64_t clock_ = 0;
};

// Single-threaded like the rest of the program. A year needs two 岁, and the
// next year shares one of them.
constinit recent<sui, 4> suis;
constinit recent<year_table, 2> tables;

// The table that holds the days of `month` of `year`: its months 1 .. 10
// need only the year's own 岁.
const year_table& table_of(std::int32_t year, std::int32_t month) {
  const bool whole = month > 10;
  return tables.get(
      year, [whole](const year_table& t) { return t.whole || !whole; },
      [whole](std::int32_t y) {
        const sui now = suis.get(y, compute_sui);  // a copy: the next get may evict it
        return make_year_table(y, now, whole ? &suis.get(y + 1, compute_sui) : nullptr);
      });
}

}  // namespace

double kept_rough_term_tt(std::int32_t year, std::int32_t i) {
  if (year < first_year || year > last_year + 1) return rough_term_tt(year, i);
  return suis.get(year, compute_sui).rough_terms_tt[static_cast<std::size_t>(i)];
}

std::int64_t kept_term_day(std::int32_t year, std::int32_t i) {
  // 冬至 (term 23) is also the first term of the next 岁, which a year's
  // table keeps beside its own.
  if (i == 23)
    if (const sui* next = suis.find(year + 1)) return next->term_days[0];
  if (const sui* s = suis.find(year)) return s->term_days[static_cast<std::size_t>(i) + 1];
  return term_day_from(year, i, rough_term_tt(year, i));
}

namespace {

// The index of a 岁's 正月: the first month numbered 1 that is not the leap one.
std::int32_t first_month_index(const sui& s) {
  for (std::int32_t j = 0; j < s.month_count; ++j)
    if (j != s.leap_index && month_number(j, s.leap_index) == 1) return j;
  return s.month_count;  // unreachable: 正月 follows 冬月 and 腊月
}

// 正月初一 from the few months and terms it needs, as compute_sui finds them:
// the third month from month 11, or the fourth after a leap 冬月 or 腊月, that
// is where the 岁 has 13 months (month 11 of the next one begins on or before
// its 冬至) and month 12 or 1 holds no principal term.
std::int64_t new_year_from_few(std::int32_t year) {
  sui s;
  s.year = year;
  s.term_days.fill(std::numeric_limits<std::int64_t>::max());  // not computed: later than any
  const double solstice = rough_term_tt(year - 1, 23);
  s.term_days[0] = term_day_from(year - 1, 23, solstice);
  const first_months f = find_first_months(s, solstice);
  const auto month_start = [&](std::size_t j) {
    if (j >= f.known) s.month_starts[j] = new_moon_day(f.lunation + static_cast<std::int64_t>(j));
  };
  const auto principal = [&](std::size_t e) {  // term e - 1 of the year
    const auto i = static_cast<std::int32_t>(e) - 1;
    s.term_days[e] = term_day_from(year, i, rough_term_tt(year, i));
  };
  month_start(2);
  // Most years: 大寒 in the 29 days before month 1 and 雨水 in its first 29,
  // which a month has at least, so that months 12 and 1 both hold one.
  principal(2);
  principal(4);
  const std::int64_t first = s.month_starts[2];
  if (s.term_days[2] >= first - 29 && s.term_days[2] < first && s.term_days[4] >= first &&
      s.term_days[4] < first + 29)
    return first;
  // Else the principal terms up to the first not before month 1's end: the
  // later ones, left uncomputed, lie beyond months 12 and 1 too.
  month_start(1);
  month_start(3);
  for (std::size_t e = 6; e < s.term_days.size() && s.term_days[e - 2] < s.month_starts[3]; e += 2)
    principal(e);
  if (holds_principal_term(s, 1) && holds_principal_term(s, 2)) return first;
  const std::int64_t thirteenth = new_moon_day(f.lunation + 13);
  const bool thirteen_months = thirteenth <= term_day_from(year, 23, rough_term_tt(year, 23));
  return s.month_starts[thirteen_months ? 3 : 2];
}

}  // namespace

std::int64_t new_year_day(std::int32_t lunar_year) {
  if (const sui* kept = suis.find(lunar_year))
    return kept->month_starts[static_cast<std::size_t>(first_month_index(*kept))];
  return new_year_from_few(lunar_year);
}

namespace {

// A lunar month's first day, and the first day of the month after it.
struct month_span {
  std::int64_t start = 0;
  std::int64_t next = 0;
};

// The months 正月 to 十月 (and a leap one among them) of a lunar year lie in
// the 岁 of its own number, 冬月 and 腊月 in the next one's, before its 正月.
std::optional<month_span> find_month(std::int32_t lunar_year, std::int32_t month, bool leap) {
  const std::int32_t sui_year = month >= 11 ? lunar_year + 1 : lunar_year;
  if (sui_year < first_year || sui_year > last_year + 1) return std::nullopt;
  const sui& s = suis.get(sui_year, compute_sui);
  const std::int32_t first = first_month_index(s);
  const std::int32_t from = month >= 11 ? 0 : first;
  const std::int32_t to = month >= 11 ? first : s.month_count;
  for (std::int32_t j = from; j < to; ++j) {
    if (month_number(j, s.leap_index) != month || (j == s.leap_index) != leap) continue;
    const auto at = static_cast<std::size_t>(j);
    return month_span{s.month_starts[at], s.month_starts[at + 1]};
  }
  return std::nullopt;
}

constexpr std::int64_t first_civil_day = calendar::days_from_civil(first_year, 1, 1);
constexpr std::int64_t last_civil_day = calendar::days_from_civil(last_year, 12, 31);

constexpr bool supported_day(std::int64_t day) {
  return day >= first_civil_day && day <= last_civil_day;
}

struct fixed_feast {
  std::int8_t month, day;
  festival feast;
};
constexpr std::array<fixed_feast, 10> fixed_feasts{{
    {1, 1, festival::chunjie},
    {1, 15, festival::yuanxiao},
    {2, 2, festival::longtaitou},
    {5, 5, festival::duanwu},
    {7, 7, festival::qixi},
    {7, 15, festival::zhongyuan},
    {8, 15, festival::zhongqiu},
    {9, 9, festival::chongyang},
    {12, 8, festival::laba},
    {12, 23, festival::xiaonian},
}};

// The festivals of a fixed lunar date; none in a leap month. (除夕 is the
// day before 正月初一, whatever month it ends.)
constexpr festival festival_on(const lunar_date& d) {
  if (d.leap) return festival::none;
  for (const fixed_feast& f : fixed_feasts)
    if (f.month == d.month && f.day == d.day) return f.feast;
  return festival::none;
}

// Fills out[i] for the day first + i; the days lie in t's year.
void fill_days(const year_table& t, std::int64_t first, std::span<day_info> out) {
  std::size_t m = 0;
  while (t.months[m + 1].start <= first) ++m;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const std::int64_t day = first + static_cast<std::int64_t>(i);
    if (day >= t.months[m + 1].start) ++m;
    const lunar_month& month = t.months[m];
    const lunar_date date{month.year, month.number, month.leap,
                          static_cast<std::int8_t>(day - month.start + 1)};  // 1 .. 30
    out[i] = {date, term::none, day + 1 == t.new_year ? festival::chuxi : festival_on(date)};
  }
  for (std::size_t i = 0; i < t.term_count; ++i) {
    const std::int64_t at = t.terms[i].day - first;
    if (at >= 0 && at < static_cast<std::int64_t>(out.size()))
      out[static_cast<std::size_t>(at)].solar_term = t.terms[i].name;
  }
}

constexpr bool valid_month(std::int32_t year, std::int32_t month) {
  return supported(year) && month >= 1 && month <= 12;
}

}  // namespace

void month_days(std::int32_t year, std::int32_t month, std::span<day_info> out) {
  std::fill(out.begin(), out.end(), no_day);
  if (!valid_month(year, month)) return;
  const auto length = static_cast<std::size_t>(calendar::month_length(year, month));
  fill_days(table_of(year, month), calendar::days_from_civil(year, month, 1),
            out.first(std::min(length, out.size())));
}

day_info day_of(std::int32_t year, std::int32_t month, std::int32_t day) {
  if (!valid_month(year, month) || day < 1 || day > calendar::month_length(year, month))
    return no_day;
  day_info info = no_day;
  fill_days(table_of(year, month), calendar::days_from_civil(year, month, day), {&info, 1});
  return info;
}

day_lookup day_from_lunar(std::int32_t lunar_year, std::int32_t month, bool leap,
                          std::int32_t day) {
  if (month < 1 || month > 12) return {0, lunar_fault::no_such_month};
  if (day < 1 || day > 30) return {0, lunar_fault::no_such_day};
  // Lunar year 0 has only its 冬月 and 腊月 in the years the tables hold.
  if (lunar_year < 0 || lunar_year > last_year || (lunar_year == 0 && month <= 10))
    return {0, lunar_fault::out_of_range};
  const std::optional<month_span> span = find_month(lunar_year, month, leap);
  if (!span) return {0, leap ? lunar_fault::no_such_leap : lunar_fault::out_of_range};
  const std::int64_t civil = span->start + day - 1;
  if (civil >= span->next) return {0, lunar_fault::short_month};
  if (!supported_day(civil)) return {0, lunar_fault::out_of_range};
  return {civil, lunar_fault::none};
}

day_lookup day_from_lunar_customary(std::int32_t lunar_year, std::int32_t month, bool leap,
                                    std::int32_t day) {
  day_lookup found = day_from_lunar(lunar_year, month, leap, day);
  if (found.fault == lunar_fault::no_such_leap) {
    leap = false;
    found = day_from_lunar(lunar_year, month, leap, day);
  }
  if (found.fault == lunar_fault::short_month) found = day_from_lunar(lunar_year, month, leap, 29);
  return found;
}

std::int32_t lunar_month_length(std::int32_t lunar_year, std::int32_t month, bool leap) {
  if (month < 1 || month > 12 || lunar_year < 0 || lunar_year > last_year) return 0;
  const std::optional<month_span> span = find_month(lunar_year, month, leap);
  if (!span || !supported_day(span->start)) return 0;
  return static_cast<std::int32_t>(span->next - span->start);
}

std::int32_t leap_month_of(std::int32_t lunar_year) {
  if (!supported(lunar_year)) return 0;
  for (std::int32_t month = 1; month <= 12; ++month)
    if (find_month(lunar_year, month, true)) return month;
  return 0;
}

month_summary summarize(std::span<const day_info> days) {
  month_summary summary;
  if (days.empty()) return summary;
  summary.first = days.front().date;
  summary.last = days.back().date;
  for (std::size_t i = 0; i < days.size(); ++i) {
    if (days[i].solar_term == term::none) continue;
    const auto at = static_cast<std::size_t>(summary.term_count);
    if (at == summary.terms.size()) break;
    summary.terms[at] = {days[i].solar_term, static_cast<std::int8_t>(i + 1)};
    ++summary.term_count;
  }
  return summary;
}

month_summary month_summary_of(std::int32_t year, std::int32_t month) {
  if (!valid_month(year, month)) return {};
  std::array<day_info, 31> days{};
  const auto length = static_cast<std::size_t>(calendar::month_length(year, month));
  month_days(year, month, std::span(days).first(length));
  return summarize(std::span(days).first(length));
}

}  // namespace zhcal::lunar
