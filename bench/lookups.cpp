// -L's lookups against the date query's, in one process: 10,000 lunar dates
// to their days against 10,000 days to their lunar dates, the same days both
// ways. Prints "NAME median minimum" (seconds) for each of the two kinds of
// day sets, then their ratios; exits 1 if a lookup gave a wrong answer.
//
//   zhcal_lookups [ROUNDS]   # rounds of each measurement (default 5)
//
// spread: days scattered over 1..9999, so that nearly every lookup computes
// the year it needs; cached: the days of 2025 over and over, whose tables
// stay cached, so that the lookup itself is what costs.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "calendar/calendar.hpp"
#include "lunar/lunar.hpp"

namespace {

using namespace zhcal;

constexpr std::size_t count = 10000;

struct sample {
  calendar::civil_date civil;
  lunar::lunar_date lunar;
  std::int64_t day;
};

std::vector<sample> spread_days() {
  const std::int64_t first = calendar::days_from_civil(1, 1, 1);
  const std::int64_t span = calendar::days_from_civil(9999, 12, 31) - first + 1;
  std::vector<sample> days;
  std::uint64_t seed = 2025;
  for (std::size_t i = 0; i < count; ++i) {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    days.push_back({{}, {}, first + static_cast<std::int64_t>((seed >> 33) % span)});
  }
  return days;
}

std::vector<sample> days_of_2025() {
  const std::int64_t first = calendar::days_from_civil(2025, 1, 1);
  std::vector<sample> days;
  for (std::size_t i = 0; i < count; ++i)
    days.push_back({{}, {}, first + static_cast<std::int64_t>(i % 365)});
  return days;
}

// Fills in each day's civil and lunar date.
void complete(std::vector<sample>& days) {
  for (sample& s : days) {
    s.civil = calendar::civil_from_days(s.day);
    const auto year = static_cast<std::int32_t>(s.civil.year);
    s.lunar = lunar::day_of(year, s.civil.month, s.civil.day).date;
  }
}

// Seconds of one pass of `fn` over the days; `wrong` counts wrong answers.
template <class Fn>
double time_pass(const std::vector<sample>& days, Fn fn, std::size_t& wrong) {
  const auto start = std::chrono::steady_clock::now();
  for (const sample& s : days) wrong += fn(s) ? 0 : 1;
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  return took.count();
}

bool forward(const sample& s) {
  const auto year = static_cast<std::int32_t>(s.civil.year);
  return lunar::day_of(year, s.civil.month, s.civil.day).date == s.lunar;
}

bool back(const sample& s) {
  const lunar::lunar_date& d = s.lunar;
  return lunar::day_from_lunar(d.year, d.month, d.leap, d.day).day == s.day;
}

struct timing {
  double median;
  double minimum;
};

// Rounds in turns, so that the machine's drift falls on both alike.
std::array<timing, 2> measure(const std::vector<sample>& days, int rounds, std::size_t& wrong) {
  std::array<std::vector<double>, 2> times;
  for (int r = 0; r < rounds; ++r) {
    times[0].push_back(time_pass(days, forward, wrong));
    times[1].push_back(time_pass(days, back, wrong));
  }
  std::array<timing, 2> result{};
  for (std::size_t k = 0; k < 2; ++k) {
    std::vector<double>& t = times[k];
    std::sort(t.begin(), t.end());
    result[k] = {t[t.size() / 2], t.front()};
  }
  return result;
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  std::size_t wrong = 0;
  for (const auto& [name, days] :
       {std::pair{"spread", spread_days()}, std::pair{"cached", days_of_2025()}}) {
    std::vector<sample> samples = days;
    complete(samples);
    const std::array<timing, 2> t = measure(samples, rounds, wrong);
    std::printf("%s_day_of %.6f %.6f\n", name, t[0].median, t[0].minimum);
    std::printf("%s_from_lunar %.6f %.6f\n", name, t[1].median, t[1].minimum);
    std::printf("%s_ratio %.3f %.3f\n", name, t[1].median / t[0].median,
                t[1].minimum / t[0].minimum);
  }
  if (wrong != 0) {
    std::fprintf(stderr, "%zu wrong answers\n", wrong);
    return 1;
  }
  return 0;
}
