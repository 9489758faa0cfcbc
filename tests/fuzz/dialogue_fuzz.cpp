// libFuzzer target: the whole program, command line and dialogue, in
// process, on arbitrary bytes.
//
// The first byte, modulo 8, is the number of arguments; the arguments follow,
// each ended by a NUL byte. The next eight bytes (little-endian; fewer when
// the input is shorter) are the clock, in seconds since 1970-01-01 UTC. Then
// the user's files, each where a bit of the first byte is set (bit 3 the
// holidays file, bit 4 the anniversaries file, bit 5 the settings file), in
// that order: two bytes of length (little-endian), then as many bytes (fewer
// when the input is shorter); without its bit there is no such file. The rest
// is standard input.
// Besides the sanitizers' own checks, every run must end with status 0, 1 or
// 2; status 0 with output closed by a line feed and nothing on standard
// error but the settings file's warnings, any other with a message and no
// output, except -w's day off (status 1, its line, no message); and the
// output bounded by the length of the input.
// --ics writes whole files, and its notes (years without arrangements) on
// standard error after one with status 0. An --ics of more than a few years
// is parsed but not run: its output grows with the years, not with the input,
// and the sweeps of the tests cover the long ranges.
//
// With -i the rest of the input is not standard input but the keys of the
// full-screen calendar, which takes no terminal here: its first two bytes
// are the screen's size, the others are decoded into keys and fed to its
// state machine, and each frame is drawn and repainted, with the user's
// holidays and anniversaries files where they parse. Every frame must hold
// whole characters, every selected day a signed 32-bit year.

#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "almanac/anniversaries.hpp"
#include "calendar/calendar.hpp"
#include "cli/cli.hpp"
#include "holidays/holidays.hpp"
#include "options/arguments.hpp"
#include "platform/data_file.hpp"
#include "platform/keys.hpp"
#include "screen/render.hpp"
#include "text/memory.hpp"
#include "texts/texts.hpp"
#include "views/views.hpp"

namespace {

using namespace zhcal;

std::int64_t fuzz_seconds = 0;
std::int64_t fuzz_clock() { return fuzz_seconds; }

// Output per byte of input: a year view needs at least "1y" plus a digit (or
// a count byte and a digit as arguments) and writes about 3 KB, 5 KB with
// its lunar rows, so this leaves ample room and still catches a runaway.
constexpr std::size_t output_per_input_byte = 4096;

// Takes the arguments off the front of `rest`; the last one may lack its NUL.
std::vector<std::string> take_arguments(std::string_view& rest) {
  std::vector<std::string> args{"zhcal"};
  if (rest.empty()) return args;
  const auto count = static_cast<unsigned char>(rest.front()) % 8;
  rest.remove_prefix(1);  // bits 3 to 5 are the user files', read by the caller first
  for (int i = 0; i < count && !rest.empty(); ++i) {
    const std::size_t end = std::min(rest.find('\0'), rest.size());
    args.emplace_back(rest.substr(0, end));
    rest.remove_prefix(std::min(end + 1, rest.size()));
  }
  return args;
}

std::int64_t take_clock(std::string_view& rest) {
  const std::size_t clock_bytes = std::min<std::size_t>(rest.size(), 8);
  std::uint64_t raw = 0;
  for (std::size_t i = 0; i < clock_bytes; ++i)
    raw |= std::uint64_t{static_cast<unsigned char>(rest[i])} << (8 * i);
  rest.remove_prefix(clock_bytes);
  return static_cast<std::int64_t>(raw);
}

// The fuzzer's own directory, the user's directory of data and of settings
// alike, so that no file of the machine's user is read.
const std::filesystem::path& user_directory() {
  static const std::filesystem::path zhcal = [] {
    std::string dir = std::filesystem::temp_directory_path() / "zhcal-fuzz-XXXXXX";
    if (::mkdtemp(dir.data()) == nullptr) __builtin_trap();
    ::setenv("XDG_DATA_HOME", dir.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", dir.c_str(), 1);
    std::filesystem::create_directory(std::filesystem::path(dir) / "zhcal");
    return std::filesystem::path(dir) / "zhcal";
  }();
  return zhcal;
}

// Writes a user's file from the front of `rest`, or removes it; its bytes.
std::string take_user_file(bool present, std::string_view name, std::string_view& rest) {
  const std::filesystem::path file = user_directory() / name;
  if (!present) {
    std::filesystem::remove(file);
    return {};
  }
  std::size_t length = 0;
  for (std::size_t i = 0; i < 2 && !rest.empty(); ++i) {
    length |= std::size_t{static_cast<unsigned char>(rest.front())} << (8 * i);
    rest.remove_prefix(1);
  }
  length = std::min(length, rest.size());
  std::string bytes(rest.substr(0, length));
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  rest.remove_prefix(length);
  return bytes;
}

struct user_files {
  std::string holidays, anniversaries;
  bool settings = false;
};

// The files the first byte's bits 3 to 5 ask for, in their order.
user_files take_user_files(std::uint8_t first, std::string_view& rest) {
  user_files files;
  files.holidays = take_user_file((first & 8) != 0, "holidays.tsv", rest);
  files.anniversaries = take_user_file((first & 16) != 0, "anniversaries", rest);
  files.settings = (first & 32) != 0;
  take_user_file(files.settings, "config", rest);
  return files;
}

// Nothing on standard error but lines of the settings file's warnings.
bool only_warnings(std::string_view err) {
  const std::string_view text = utf8_text(text::settings_twice);
  const std::string_view warning = text.substr(0, text.find('%'));
  while (!err.empty()) {
    const std::size_t end = err.find('\n');
    if (end == std::string_view::npos || err.substr(0, end).find(warning) == std::string_view::npos)
      return false;
    err.remove_prefix(end + 1);
  }
  return true;
}

bool ends_line(const std::string& s) { return !s.empty() && s.back() == '\n'; }

// The most years of an --ics run: some 16 KB each with -l and -H.
constexpr std::int32_t ics_years_run = 3;

bool too_many_years(const console::arguments& parsed) {
  return parsed.what == console::mode::ics &&
         parsed.ics.last_year - parsed.ics.first_year >= ics_years_run;
}

// Whether a frame's every row is `columns` wide, in whole characters.
bool whole(const screen::frame& f) {
  for (std::int32_t row = 0; row < f.rows(); ++row) {
    if (f.at(row, 0).width == 0) return false;
    if (screen::width_of(f.row_text(row), console::encoding::gbk) != f.columns()) return false;
  }
  return true;
}

void run_screen(std::string_view keys, std::int64_t seconds, const user_files& files) {
  std::int32_t columns = 80;
  std::int32_t rows = 24;
  if (keys.size() >= 2) {
    columns = 1 + static_cast<unsigned char>(keys[0]) % 120;
    rows = 1 + static_cast<unsigned char>(keys[1]) % 40;
    keys.remove_prefix(2);
  }
  screen::state s;
  s.today = screen::within_years(calendar::floor_div(seconds, 86400));
  s.selected = s.today;
  // The user's files where they parse, as the run would show them.
  auto user = holidays::parse(files.holidays);
  const holidays::table arrangements =
      std::holds_alternative<holidays::table>(user)
          ? holidays::merge(holidays::built_in(), std::get<holidays::table>(std::move(user)))
          : holidays::built_in();
  const almanac::anniversaries_read anniversaries =
      almanac::parse_anniversaries(files.anniversaries);
  screen::look_options looks;
  looks.anniversaries = anniversaries.list;
  screen::renderer draw(looks, &arrangements);
  screen::painter paint(console::encoding::gbk);
  screen::frame shown(columns, rows, console::encoding::gbk);
  draw.draw(s, shown);
  while (!keys.empty()) {
    console::key k;
    keys.remove_prefix(console::decode_key(keys, console::encoding::utf8, false, k));
    if (screen::step(s, k) == screen::outcome::quit) break;
    const std::int64_t year = screen::selected_date(s).year;
    if (year < INT32_MIN || year > INT32_MAX) __builtin_trap();
    screen::frame next(columns, rows, console::encoding::gbk);
    draw.draw(s, next);
    if (!whole(next)) __builtin_trap();
    paint.changes(shown, next);
    shown = std::move(next);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  const std::uint8_t first = size > 0 ? data[0] : 0;
  std::vector<std::string> args = take_arguments(rest);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  fuzz_seconds = take_clock(rest);
  const user_files files = take_user_files(first, rest);
  const console::arguments parsed =
      console::parse_arguments(static_cast<int>(args.size()), argv.data(), console::encoding::utf8);
  if (too_many_years(parsed)) return 0;
  const console::mode what = parsed.what;
  if (what == console::mode::interactive) {
    run_screen(rest, fuzz_seconds, files);
    return 0;
  }
  const bool workday = what == console::mode::workday;
  const bool ics = what == console::mode::ics;

  console::memory_source in(rest);
  console::string_sink out;
  console::string_sink err;
  int status = -1;
  {
    console::io io(in, out, err, console::encoding::utf8);
    status = cli::main(static_cast<int>(args.size()), argv.data(), io, fuzz_clock,
                       console::read_user_settings);
  }
  const std::string& written = out.bytes();
  const bool ended_well = status == 0 && ends_line(written) && only_warnings(err.bytes());
  const bool failed_well =
      (status == 1 || status == 2) && written.empty() && ends_line(err.bytes());
  const bool day_off = workday && status == 1 && ends_line(written) && only_warnings(err.bytes());
  const bool file_with_notes =
      ics && status == 0 && written.ends_with("END:VCALENDAR\r\n") && ends_line(err.bytes());
  if (!(ended_well || failed_well || day_off || file_with_notes) ||
      written.size() > output_per_input_byte * (size + 1))
    __builtin_trap();
  return 0;
}
