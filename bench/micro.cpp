// Micro-benchmarks of the calendar arithmetic and the views' text.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>

#include "calendar/calendar.hpp"
#include "text/io.hpp"
#include "views/views.hpp"

namespace {

using namespace zhcal;

constexpr std::int32_t max_year = std::numeric_limits<std::int32_t>::max();

// The same bytes again and again, so a benchmark can read as often as it likes.
class repeating_source final : public console::byte_source {
 public:
  explicit repeating_source(std::string_view bytes) : bytes_(bytes) {}
  std::size_t read(std::span<char> into) override {
    std::size_t n = 0;
    while (n < into.size()) {
      const std::size_t take = std::min(into.size() - n, bytes_.size() - at_);
      std::copy_n(bytes_.data() + at_, take, into.data() + n);
      n += take;
      at_ = (at_ + take) % bytes_.size();
    }
    return n;
  }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

class counting_sink final : public console::byte_sink {
 public:
  void write(std::string_view bytes) override { count += bytes.size(); }
  std::size_t count = 0;
};

// Calls fn on dates spread over the 1024 years up to the argument.
template <auto fn>
void over_dates(benchmark::State& state) {
  const auto last = static_cast<std::int32_t>(state.range(0));
  std::int32_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(fn(last - (i & 1023), 1 + i % 12, 1 + i % 28));
    ++i;
  }
}

void show_week(benchmark::State& state) { over_dates<calendar::show_week>(state); }
BENCHMARK(show_week)->Arg(2019)->Arg(max_year);

// The distance to today must cost the same for any year.
std::int64_t distance_to_today(std::int32_t y, std::int32_t m, std::int32_t d) {
  constexpr std::int64_t today = calendar::days_from_civil(2019, 1, 11);
  return calendar::distance(calendar::days_from_civil(y, m, d), today);
}
void distance(benchmark::State& state) { over_dates<distance_to_today>(state); }
BENCHMARK(distance)->Arg(2019)->Arg(max_year);

// A month grid, and its text.
void month_grid(benchmark::State& state) {
  std::int32_t i = 0;
  for (auto _ : state) {
    const std::int32_t year = 1 + i % 9999;
    const std::int32_t month = 1 + i % 12;
    benchmark::DoNotOptimize(views::render_grid(views::grid_of(year, month)).data());
    ++i;
  }
}
BENCHMARK(month_grid);

// The whole year view, prompt and read included, through the console layer
// into a sink that only counts.
void year_view(benchmark::State& state) {
  const std::string typed = std::to_string(state.range(0)) + "\n";
  repeating_source in(typed);
  counting_sink out;
  {
    console::io io(in, out, console::encoding::utf8);
    views::dialogue dialogue;
    for (auto _ : state) views::print_year(io, dialogue);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(out.count));
}
BENCHMARK(year_view)->Arg(2019)->Arg(max_year);

}  // namespace
