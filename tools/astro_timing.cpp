// Times the astronomy a lunar year view needs: for each Gregorian year, the
// 27 new moons and 26 solar terms from the December solstice before it.
// Built with -DZHCAL_ASTRO_TIMING=ON (Google Benchmark); not part of the tests.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "lunar/astronomy.hpp"

namespace {

using namespace zhcal::lunar;

double year_events(long year) {
  const double solstice = 2451900.06 + 365.242189 * static_cast<double>(year - 2001);
  double sum = 0.0;
  const std::int64_t k0 = lunation_near(solstice) - 1;
  for (std::int64_t k = k0; k < k0 + 27; ++k) sum += new_moon_tt(k);
  for (int i = 0; i < 26; ++i) {
    const int degrees = (270 + 15 * i) % 360;
    sum += sun_longitude_tt(degrees, solstice + 15.2184 * i);
  }
  return sum;
}

void YearOfEvents(benchmark::State& state) {
  long year = 1901;
  for (auto _ : state) {
    benchmark::DoNotOptimize(year_events(year));
    year = year == 2100 ? 1901 : year + 1;
  }
}
BENCHMARK(YearOfEvents)->Unit(benchmark::kMicrosecond);

void NewMoon(benchmark::State& state) {
  std::int64_t k = -1200;
  for (auto _ : state) {
    benchmark::DoNotOptimize(new_moon_tt(k));
    k = k == 1200 ? -1200 : k + 1;
  }
}
BENCHMARK(NewMoon);

void SolarTerm(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(sun_longitude_tt((i % 24) * 15, 2415020.0 + 15.2184 * i));
    i = i == 4800 ? 0 : i + 1;
  }
}
BENCHMARK(SolarTerm);

}  // namespace

BENCHMARK_MAIN();
