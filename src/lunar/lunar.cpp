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
// error (days), where no midnight lies within the bound. Delta T changes by
// far less than a hundredth of the bound across it: in UT the bound is the
// same but for that, which a hundredth more covers.
std::optional<std::int64_t> day_within(double rough_tt, double error) {
  const double rough_ut = ut_from_tt(rough_tt);
  const std::int64_t day = civil_day(rough_ut - 1.01 * error);
  if (day == civil_day(rough_ut + 1.01 * error)) return day;
  return std::nullopt;
}

}  // namespace

double rough_new_moon_error_days(std::int64_t lunation) {
  const double from_2000 = std::fabs(static_cast<double>(lunation)) / 12.3685;  // years
  return (10 + from_2000 / 32) / 1440;  // the worst of 0..10000 is at 4/5 of it
}

std::optional<civil_time> quick_term_time(std::int32_t i, double rough_tt, bool to_the_minute) {
  const double rough_ut = ut_from_tt(rough_tt);
  quick_sun_longitude quick(term_degrees(i), rough_tt);
  do {
    // Delta T changes by under 1e-5 of a span: in UT the step and the error
    // are the same but for that, which a hundredth more covers.
    const double step = quick.jd_tt() - rough_tt;
    const double error = 1.01 * quick.error_days() + 1e-5 * std::fabs(step);
    const civil_time early = civil_time_of(rough_ut + step - error);
    const civil_time late = civil_time_of(rough_ut + step + error);
    if (early.day == late.day && (!to_the_minute || early.minute == late.minute)) return early;
  } while (quick.next_stage());
  return std::nullopt;
}

namespace {

// Near midnight, the quick step of the Sun mostly decides the day without
// the full solve.
std::int64_t term_day_from(std::int32_t year, std::int32_t i, double rough) {
  if (const auto day = day_within(rough, rough_term_error_days(year))) return *day;
  if (const auto quick = quick_term_time(i, rough, false)) return quick->day;
  return civil_day(ut_from_tt(sun_longitude_tt(term_degrees(i), rough)));
}

}  // namespace

std::int64_t term_day(std::int32_t year, std::int32_t i) {
  return term_day_from(year, i, rough_term_tt(year, i));
}

std::int64_t new_moon_day(std::int64_t lunation) {
  const double error = rough_new_moon_error_days(lunation);
  // Most lie far enough from midnight for the rough instant's largest terms alone.
  rough_new_moon rough(lunation);
  if (const auto day = day_within(rough.jd_tt(), error + rough.tail_days())) return *day;
  rough.complete();
  if (const auto day = day_within(rough.jd_tt(), error)) return *day;
  // Nearer midnight, the coarse series' root mostly decides it without the full series.
  new_moon_solve solve(rough.jd_tt());
  if (const auto day = day_within(solve.jd_tt(), solve.error_days())) return *day;
  solve.complete();
  return civil_day(ut_from_tt(solve.jd_tt()));  // new_moon_tt's
}

namespace {

// The number (1 .. 12) of the month at `index` of a 岁, which starts at month
// 11; the leap month repeats the number before it.
constexpr std::int32_t month_number(std::int32_t index, std::int32_t leap_index) {
  const std::int32_t after_eleven = index - (leap_index >= 0 && index >= leap_index ? 1 : 0);
  return (after_eleven + 10) % 12 + 1;  // 0 -> 11, 1 -> 12, 2 -> 1
}
static_assert(month_number(0, -1) == 11 && month_number(2, -1) == 1 && month_number(12, -1) == 11);
static_assert(month_number(7, 7) == 5 && month_number(8, 7) == 6 && month_number(12, 7) == 10);

struct month_name {
  std::int8_t number = 0;  // 1 .. 12
  bool leap = false;
  friend constexpr bool operator==(const month_name&, const month_name&) = default;
};

// A 岁: the months from the one holding 冬至 of year - 1 (month 11) up to,
// not including, the one holding 冬至 of year. Days count from 1970-01-01.
// Its new moons and terms are solved when first asked for, and kept: the
// month or two of -a or of a month's export need a third of them, a year's
// views all.
class sui {
 public:
  constexpr sui() = default;  // an empty cache slot: year 0
  explicit sui(std::int32_t year) : year_(year) {}
  // The 岁 after `before`, which begins with before's last 冬至 and its
  // next month 11: what before has solved of them is not solved again.
  static sui after(const sui& before) {
    sui s(before.year_ + 1);
    s.rough_terms_tt_[0] = before.rough_terms_tt_[24];
    s.term_days_[0] = before.term_days_[24];
    s.rough_known_ = known(before.rough_known_, 24) ? bit(0) : 0;
    s.terms_known_ = known(before.terms_known_, 24) ? bit(0) : 0;
    if (before.month_count_ != 0) {  // its months up to [13] are known
      const auto count = static_cast<std::size_t>(before.month_count_);
      s.lunation_ = before.lunation_ + before.month_count_;
      for (std::size_t j = count; j < before.month_starts_.size(); ++j)
        s.month_starts_[j - count] = before.month_starts_[j];
      s.months_known_ = before.months_known_ >> count;
    }
    return s;
  }
  [[nodiscard]] std::int32_t year() const { return year_; }

  // Term e of the 岁 (0 .. 24): [0] 冬至 of year - 1, [1 + i] term i of year;
  // its rough instant (JD TT) and its civil day.
  double rough_term(std::size_t e) {
    if (!known(rough_known_, e)) {
      rough_terms_tt_[e] = e == 0 ? rough_term_tt(year_ - 1, 23)
                                  : rough_term_tt(year_, static_cast<std::int32_t>(e) - 1);
      rough_known_ |= bit(e);
    }
    return rough_terms_tt_[e];
  }
  std::int64_t term_day(std::size_t e) {
    if (!known(terms_known_, e)) {
      term_days_[e] = e == 0
                          ? term_day_from(year_ - 1, 23, rough_term(e))
                          : term_day_from(year_, static_cast<std::int32_t>(e) - 1, rough_term(e));
      terms_known_ |= bit(e);
    }
    return term_days_[e];
  }

  // The first day of month j (0 .. 13), month 11 being 0; [month_count()]
  // is the next month 11.
  std::int64_t month_start(std::size_t j) {
    if (months_known_ == 0) find_month_eleven();
    if (!known(months_known_, j)) {
      month_starts_[j] = new_moon_day(lunation_ + static_cast<std::int64_t>(j));
      months_known_ |= bit(j);
    }
    return month_starts_[j];
  }
  // 13 where the next month 11 begins on or before this 岁's last 冬至, else 12.
  std::int32_t month_count() {
    if (month_count_ == 0) month_count_ = month_start(13) <= term_day(24) ? 13 : 12;
    return month_count_;
  }
  // Whether j is past the last month: its count is needed only from 12 on.
  bool past_end(std::size_t j) { return j >= 12 && j >= static_cast<std::size_t>(month_count()); }

  // The name of month j, from the months up to it where they hold a
  // principal term each, as most do.
  month_name name(std::size_t j) {
    while (plain_through_ < j && first_without_ == 0) {
      if (holds_principal_term(plain_through_ + 1))
        ++plain_through_;
      else
        first_without_ = plain_through_ + 1;
    }
    const auto at = static_cast<std::int32_t>(j);
    if (j <= plain_through_) return {static_cast<std::int8_t>(month_number(at, -1)), false};
    // Of 13 months, the first that holds no principal term is the leap month.
    const std::int32_t leap = month_count() == 13 ? static_cast<std::int32_t>(first_without_) : -1;
    return {static_cast<std::int8_t>(month_number(at, leap)), at == leap};
  }

  // The index of 正月: the third month, or the fourth after a leap 冬月 or 腊月.
  std::size_t first_month() {
    if (first_month_ != 0) return first_month_;
    // Most years: 大寒 in the 29 days before month 1 begins and 雨水 in its
    // first 29, which a month has at least, so that months 12 and 1 both hold
    // one, without the starts of the months around them.
    const std::int64_t start = month_start(2);
    const std::int64_t dahan = term_day(2);
    const std::int64_t yushui = term_day(4);
    const bool plain =
        (dahan >= start - 29 && dahan < start && yushui >= start && yushui < start + 29) ||
        name(2) == month_name{1, false};
    first_month_ = plain ? 2 : 3;
    return first_month_;
  }
  // The lunar year of month j: the 岁's number from its 正月 on.
  std::int32_t lunar_year_of(std::size_t j) {
    return j >= 2 && j >= first_month() ? year_ : year_ - 1;
  }
  // Whether month j is the last of its lunar year, before 正月.
  bool ends_lunar_year(std::size_t j) { return (j == 1 || j == 2) && j + 1 == first_month(); }

 private:
  static constexpr std::uint32_t bit(std::size_t i) { return std::uint32_t{1} << i; }
  static constexpr bool known(std::uint32_t mask, std::size_t i) { return (mask & bit(i)) != 0; }

  // Month 11 is the lunation nearest 冬至 or the one before; the nearest is
  // month 12 where it begins after 冬至.
  void find_month_eleven() {
    std::int64_t k = lunation_near(rough_term(0));
    std::int64_t day = new_moon_day(k);
    if (day > term_day(0)) {
      month_starts_[1] = day;
      months_known_ |= bit(1);
      day = new_moon_day(--k);
    }
    assert(day <= term_day(0));
    lunation_ = k;
    month_starts_[0] = day;
    months_known_ |= bit(0);
  }

  // Whether month j holds a principal term (中气, an even e): the first not
  // before its start, sought from 2 j, the one most months hold.
  bool holds_principal_term(std::size_t j) {
    const std::int64_t start = month_start(j);
    std::size_t e = std::min<std::size_t>(2 * j, 24);
    while (e >= 2 && term_day(e - 2) >= start) e -= 2;
    while (e <= 24 && term_day(e) < start) e += 2;
    return e <= 24 && term_day(e) < month_start(j + 1);
  }

  std::int32_t year_ = 0;  // 1 .. 10000
  std::uint32_t rough_known_ = 0;
  std::uint32_t terms_known_ = 0;
  std::uint32_t months_known_ = 0;  // none: month 11 not yet found
  std::array<double, 25> rough_terms_tt_{};
  std::array<std::int64_t, 25> term_days_{};
  std::int64_t lunation_ = 0;  // month 11's
  std::array<std::int64_t, 14> month_starts_{};
  std::int32_t month_count_ = 0;   // 0: not yet known
  std::size_t plain_through_ = 0;  // months 0 .. this hold a principal term each
  std::size_t first_without_ = 0;  // the first that holds none, once found; 0: none yet
  std::size_t first_month_ = 0;    // 0: not yet known
};

// The few most recently used 岁, by year; views go month by month and year
// by year, mostly in order. A Gregorian year needs two of them, and the next
// year shares one.
class recent_suis {
 public:
  sui& get(std::int32_t year) {
    std::size_t oldest = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
      if (items_[i].year() == year) return items_[touch(i)];
      if (used_[i] < used_[oldest]) oldest = i;
    }
    const sui* before = find(year - 1);
    items_[oldest] = before != nullptr ? sui::after(*before) : sui(year);
    return items_[touch(oldest)];
  }
  // The 岁 of `year` where it is kept, else nullptr; nothing is made.
  sui* find(std::int32_t year) {
    for (sui& item : items_)
      if (item.year() == year && year != 0) return &item;
    return nullptr;
  }

 private:
  std::size_t touch(std::size_t i) {
    used_[i] = ++clock_;
    return i;
  }
  std::array<sui, 4> items_{};
  std::array<std::uint64_t, 4> used_{};
  std::uint64_t clock_ = 0;
};

// Single-threaded like the rest of the program.
constinit recent_suis suis;

}  // namespace

double kept_rough_term_tt(std::int32_t year, std::int32_t i) {
  if (sui* s = suis.find(year)) return s->rough_term(static_cast<std::size_t>(i) + 1);
  return rough_term_tt(year, i);
}

std::int64_t kept_term_day(std::int32_t year, std::int32_t i) {
  // 冬至 (term 23) is also the first term of the next 岁, which a year's
  // days keep beside its own.
  if (i == 23)
    if (sui* next = suis.find(year + 1)) return next->term_day(0);
  if (sui* s = suis.find(year)) return s->term_day(static_cast<std::size_t>(i) + 1);
  return term_day(year, i);
}

std::int64_t new_year_day(std::int32_t lunar_year) {
  // Where its 岁 is not kept (the next 春节 of -t), one of its own solves the
  // few months and terms it needs without touching the kept ones' memory.
  sui* kept = suis.find(lunar_year);
  sui own(lunar_year);
  sui& s = kept != nullptr ? *kept : own;
  return s.month_start(s.first_month());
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
  sui& s = suis.get(sui_year);
  const std::size_t first = s.first_month();
  const month_name wanted{static_cast<std::int8_t>(month), leap};
  for (std::size_t j = month >= 11 ? 0 : first; month >= 11 ? j < first : !s.past_end(j); ++j)
    if (s.name(j) == wanted) return month_span{s.month_start(j), s.month_start(j + 1)};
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

// The festivals of fixed lunar dates in a month: none in a leap month, and
// the table's few of its number otherwise, which it lists together. (除夕 is
// the day before 正月初一, whatever month it ends.)
constexpr std::span<const fixed_feast> feasts_in(const month_name& name) {
  if (name.leap) return {};
  const auto same = [&name](const fixed_feast& f) { return f.month == name.number; };
  const auto first = std::find_if(fixed_feasts.begin(), fixed_feasts.end(), same);
  return {first, std::find_if_not(first, fixed_feasts.end(), same)};
}
static_assert(feasts_in({1, false}).size() == 2 && feasts_in({12, false}).size() == 2 &&
              feasts_in({3, false}).empty() && feasts_in({7, true}).empty());

constexpr festival feast_on(std::span<const fixed_feast> feasts, std::int8_t day) {
  for (const fixed_feast& f : feasts)
    if (f.day == day) return f.feast;
  return festival::none;
}

// Fills out[i] with the lunar date of the day first + i, for the days from
// `first` on that lie in `s`; returns how many: fewer than out.size() where
// the 岁 ends before them.
std::size_t fill_dates(sui& s, std::int64_t first, std::span<day_info> out) {
  const std::int64_t end = first + static_cast<std::int64_t>(out.size());
  std::int64_t day = first;
  for (std::size_t j = 0; day < end && !s.past_end(j); ++j) {
    const std::int64_t next = s.month_start(j + 1);
    if (next <= day) continue;
    const std::int64_t start = s.month_start(j);
    const month_name name = s.name(j);
    const std::int32_t year = s.lunar_year_of(j);
    const bool eve = next <= end && s.ends_lunar_year(j);  // its last day, 除夕, is shown
    const std::span<const fixed_feast> feasts = feasts_in(name);
    for (; day < std::min(next, end); ++day) {
      const auto number = static_cast<std::int8_t>(day - start + 1);  // 1 .. 30
      out[static_cast<std::size_t>(day - first)] = {
          {year, name.number, name.leap, number},
          term::none,
          eve && day + 1 == next ? festival::chuxi : feast_on(feasts, number)};
    }
  }
  return static_cast<std::size_t>(day - first);
}

// Marks the terms of `s` (from e = lowest on) that fall on the days first +
// i of out, sought from its term `guess`; returns whether the days go on past
// its last term, 冬至, where a far year's drift may bring the next 小寒.
bool mark_terms(sui& s, std::size_t lowest, std::size_t guess, std::int64_t first,
                std::span<day_info> out) {
  const std::int64_t end = first + static_cast<std::int64_t>(out.size());
  std::size_t e = guess;
  while (e > lowest && s.term_day(e - 1) >= first) --e;
  while (e < 25 && s.term_day(e) < first) ++e;
  for (; e < 25 && s.term_day(e) < end; ++e)
    out[static_cast<std::size_t>(s.term_day(e) - first)].solar_term =
        static_cast<term>(e == 0 ? 23 : e - 1);
  return e == 25;
}

// Fills out[i] for the day first + i of `month` of `year`: the 岁 of the
// year holds its days up to its month 11, which begins in November or
// December, and the next 岁 the rest.
void fill_days(std::int32_t year, std::int32_t month, std::int64_t first, std::span<day_info> out) {
  const std::size_t filled = fill_dates(suis.get(year), first, out);
  if (filled < out.size())
    fill_dates(suis.get(year + 1), first + static_cast<std::int64_t>(filled), out.subspan(filled));
  // Most months begin with their 节, term 2 (month - 1).
  if (mark_terms(suis.get(year), 0, static_cast<std::size_t>(2 * month - 1), first, out))
    mark_terms(suis.get(year + 1), 1, 1, first, out);  // its [0] is the other's [24]
}

constexpr bool valid_month(std::int32_t year, std::int32_t month) {
  return supported(year) && month >= 1 && month <= 12;
}

}  // namespace

void month_days(std::int32_t year, std::int32_t month, std::span<day_info> out) {
  std::fill(out.begin(), out.end(), no_day);
  if (!valid_month(year, month)) return;
  const auto length = static_cast<std::size_t>(calendar::month_length(year, month));
  fill_days(year, month, calendar::days_from_civil(year, month, 1),
            out.first(std::min(length, out.size())));
}

day_info day_of(std::int32_t year, std::int32_t month, std::int32_t day) {
  if (!valid_month(year, month) || day < 1 || day > calendar::month_length(year, month))
    return no_day;
  day_info info = no_day;
  fill_days(year, month, calendar::days_from_civil(year, month, day), {&info, 1});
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
