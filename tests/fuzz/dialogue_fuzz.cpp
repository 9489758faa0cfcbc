// libFuzzer target: the whole dialogue, in process, on arbitrary bytes.
//
// The first eight bytes (little-endian; fewer when the input is shorter) are
// the clock, in seconds since 1970-01-01 UTC; the rest is standard input.
// Besides the sanitizers' own checks, every run must end with status 0, its
// output closed by a line feed and bounded by the length of its input.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "calendar/calendar.hpp"
#include "console/memory.hpp"
#include "menu/menu.hpp"
#include "views/views.hpp"

namespace {

using namespace zhcal;

std::int64_t fuzz_seconds = 0;
std::int64_t fuzz_clock() { return fuzz_seconds; }

// Output per byte of input: a year view needs at least "1y" plus a digit and
// writes under 2 KB, so this leaves ample room and still catches a runaway.
constexpr std::size_t output_per_input_byte = 4096;

// Each run starts from the state a fresh process has.
void reset_state() {
  calendar::day_of_month = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  calendar::current_year = calendar::current_month = calendar::current_day = 0;
  views::year = views::month = 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::size_t clock_bytes = std::min<std::size_t>(size, 8);
  std::uint64_t raw = 0;
  for (std::size_t i = 0; i < clock_bytes; ++i) raw |= std::uint64_t{data[i]} << (8 * i);
  fuzz_seconds = static_cast<std::int64_t>(raw);
  reset_state();

  const std::string_view input(reinterpret_cast<const char*>(data) + clock_bytes,
                               size - clock_bytes);
  console::memory_source in(input);
  console::string_sink out;
  int status = -1;
  {
    console::io io(in, out, console::encoding::utf8);
    status = menu::run(io, fuzz_clock);
  }
  const std::string& written = out.bytes();
  if (status != 0 || written.empty() || written.back() != '\n' ||
      written.size() > output_per_input_byte * (input.size() + 1))
    __builtin_trap();
  return 0;
}
