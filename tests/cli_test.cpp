// The command line in process: what the parser makes of argv, and how a run
// ends when its input or output fails.
#include "cli/cli.hpp"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "options/arguments.hpp"
#include "parse_argv.hpp"
#include "platform/platform.hpp"
#include "text/memory.hpp"

namespace {

using namespace zhcal;
using console::mode;

using testing_argv::parse;

TEST(Arguments, FormsOptionsAndNumbers) {
  const struct {
    std::initializer_list<const char*> args;
    mode what;
    bool lunar;
    std::array<std::int32_t, 3> numbers;
  } cases[] = {
      {{}, mode::dialogue, false, {}},
      {{"-l"}, mode::dialogue, true, {}},
      {{"--lun"}, mode::dialogue, true, {}},  // long options may be abbreviated
      {{"2019"}, mode::year, false, {2019, 0, 0}},
      {{"2020", "-l", "2"}, mode::month, true, {2020, 2, 0}},
      {{"-44", "3", "15"}, mode::date, false, {-44, 3, 15}},
      {{"--", "-1"}, mode::year, false, {-1, 0, 0}},
      {{"-l", "+7", "--", "-0", "-2147483648"}, mode::date, true, {7, 0, -2147483647 - 1}},
      {{"-lh"}, mode::help, true, {}},
      {{"2019", "-hx"}, mode::help, false, {2019, 0, 0}},  // reading stops at -h
      {{"--version", "-x"}, mode::version, false, {}},
      // -3 is the one option that is a digit: alone or leading a cluster.
      {{"-3"}, mode::three, false, {}},
      {{"-3l", "2026", "12"}, mode::three, true, {2026, 12, 0}},
      {{"2026", "-3", "12"}, mode::three, false, {2026, 12, 0}},
      {{"-30", "2"}, mode::month, false, {-30, 2, 0}},
      {{"-03"}, mode::year, false, {-3, 0, 0}},
      {{"--", "-3"}, mode::year, false, {-3, 0, 0}},
      {{"-lc", "2026"}, mode::compact, true, {2026, 0, 0}},
      {{"--compact"}, mode::compact, false, {}},
  };
  for (const auto& c : cases) {
    const console::arguments got = parse(c.args);
    const std::string shown =
        testing::PrintToString(std::vector<std::string>(c.args.begin(), c.args.end()));
    EXPECT_EQ(got.what, c.what) << shown;
    EXPECT_EQ(got.lunar, c.lunar) << shown;
    EXPECT_EQ(got.numbers, c.numbers) << shown;
  }
}

// The cells a line may take: the terminal's, else a positive COLUMNS, else 80.
TEST(Arguments, OutputColumns) {
  const struct {
    std::int32_t terminal;
    const char* columns;
    std::int32_t want;
  } cases[] = {
      {120, "50", 120}, {0, "50", 50},  {0, nullptr, 80}, {0, "", 80}, {0, "0", 80},
      {0, "-5", 80},    {0, "80x", 80}, {0, "+30", 30},   {0, "1", 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(console::columns_of(c.terminal, c.columns), c.want)
        << c.terminal << " " << (c.columns != nullptr ? c.columns : "null");
}

TEST(Arguments, UsageErrorsNameTheArgument) {
  const struct {
    std::initializer_list<const char*> args;
    text error;
    const char* culprit;
  } cases[] = {
      {{"-x"}, text::bad_short_option, "x"},
      {{"-lx", "-h"}, text::bad_short_option, "x"},
      {{"-l4"}, text::bad_short_option, "4"},
      {{"--foo"}, text::bad_long_option, "--foo"},
      {{"--lunar=1"}, text::option_takes_no_value, "--lunar=1"},
      {{"1", "2", "3", "4", "5"}, text::too_many_numbers, "4"},
      {{"2019", "5x"}, text::not_an_int32, "5x"},
      {{"2147483648"}, text::not_an_int32, "2147483648"},
      {{"+-5"}, text::not_an_int32, "+-5"},
      {{"-"}, text::not_an_int32, "-"},
      {{""}, text::not_an_int32, ""},
      {{"--", "-l"}, text::not_an_int32, "-l"},  // after "--" nothing is an option
  };
  for (const auto& c : cases) {
    const console::arguments got = parse(c.args);
    EXPECT_EQ(got.what, mode::usage_error) << c.culprit;
    EXPECT_EQ(got.error, c.error) << c.culprit;
    EXPECT_EQ(got.culprit, c.culprit);
  }
}

// Of the options that choose a mode only --ics and -L go together; any other
// two are a usage error naming both, the earlier first, wherever the numbers
// stand and however the option is spelt.
TEST(Arguments, ModesThatDoNotGoTogether) {
  const struct {
    std::initializer_list<const char*> args;
    const char* first;
    const char* second;
  } cases[] = {
      {{"--ics", "-w", "2025"}, "--ics", "-w"},
      {{"--ics", "-i", "2025"}, "--ics", "-i"},
      {{"--ics", "-t"}, "--ics", "-t"},
      {{"--today", "--ics", "2025"}, "-t", "--ics"},
      {{"-w", "-L", "2025", "1", "1"}, "-w", "-L"},
      {{"-L", "2025", "1", "1", "-w"}, "-L", "-w"},
      {{"-tL"}, "-t", "-L"},
      {{"-t", "-w"}, "-t", "-w"},
      {{"-w", "-i"}, "-w", "-i"},
      {{"--interactive", "-L"}, "-i", "-L"},
      {{"-L", "--ics", "8", "15", "2025", "-t"}, "-L", "-t"},
      {{"-i", "-w", "2026", "12", "24"}, "-i", "-w"},
  };
  for (const auto& c : cases) {
    const console::arguments got = parse(c.args);
    const std::string shown =
        testing::PrintToString(std::vector<std::string>(c.args.begin(), c.args.end()));
    EXPECT_EQ(got.what, mode::usage_error) << shown;
    EXPECT_EQ(got.error, text::modes_conflict) << shown;
    EXPECT_EQ(got.names, (std::array<std::string, 2>{c.first, c.second})) << shown;
  }
  // A mode option typed twice is that mode once.
  EXPECT_EQ(parse({"-t", "--today"}).what, mode::today);
  EXPECT_EQ(parse({"--ics", "-L", "8", "15", "2025", "-L", "--ics"}).what, mode::ics);
}

// An abbreviation of two or more long options names them, as getopt_long
// would, in the order of its table; one of none is unknown.
TEST(Arguments, AmbiguousAbbreviations) {
  const struct {
    std::initializer_list<const char*> args;
    text error;
    const char* abbreviation;
    const char* culprit;
  } cases[] = {
      {{"--h", "2026", "2"}, text::ambiguous_option, "--h", "--help --holidays --huangli"},
      {{"--no", "2026", "2"},
       text::ambiguous_option,
       "--no",
       "--no-lunar --no-holidays --no-config --no-week-numbers --notice"},
      {{"--no-=1"},
       text::ambiguous_option,
       "--no-",
       "--no-lunar --no-holidays --no-config --no-week-numbers"},
      {{"--hx"}, text::bad_long_option, "", "--hx"},
      {{"--=1"}, text::bad_long_option, "", "--=1"},
  };
  for (const auto& c : cases) {
    const console::arguments got = parse(c.args);
    EXPECT_EQ(got.what, mode::usage_error) << c.culprit;
    EXPECT_EQ(got.error, c.error) << c.culprit;
    EXPECT_EQ(got.names[0], c.abbreviation) << c.culprit;
    EXPECT_EQ(got.culprit, c.culprit);
  }
  EXPECT_EQ(parse({"--from", "2025", "8", "15"}).what, mode::from_lunar);  // one candidate
}

// -i shows the 农历 and the arrangements unless --no-lunar or --no-holidays
// turns them off (the settings file may still turn off what was not typed).
// ISO 8601's "YYYY-MM-DD" and "YYYY-MM" are the numbers they hold, as the
// first date or month of any mode that takes one, and as --count-workdays'
// second date; never -L's lunar date, nor after a number.
TEST(Arguments, IsoDatesAndMonths) {
  const struct {
    std::initializer_list<const char*> args;
    mode what;
    std::array<std::int32_t, 3> numbers;
    std::array<std::int32_t, 3> until;
  } cases[] = {
      {{"2027-02-06"}, mode::date, {2027, 2, 6}, {}},
      {{"2027-2-6"}, mode::date, {2027, 2, 6}, {}},
      {{"2027-02"}, mode::month, {2027, 2, 0}, {}},
      {{"-0044-03-15"}, mode::date, {-44, 3, 15}, {}},
      {{"+10000-12"}, mode::month, {10000, 12, 0}, {}},
      {{"-l", "2027-02-30"}, mode::date, {2027, 2, 30}, {}},  // the date's fault is the view's
      {{"-w", "2027-02-06"}, mode::workday, {2027, 2, 6}, {}},
      {{"--add-workdays", "5", "2027-02-01"}, mode::add_workdays, {2027, 2, 1}, {}},
      {{"--count-workdays", "2026-01-01", "2026-12-31"},
       mode::count_workdays,
       {2026, 1, 1},
       {2026, 12, 31}},
      {{"--count-workdays", "2026-01-01", "2026", "12", "31"},
       mode::count_workdays,
       {2026, 1, 1},
       {2026, 12, 31}},
      {{"-3", "2027-02"}, mode::three, {2027, 2, 0}, {}},
      {{"--json", "2027-02"}, mode::json, {2027, 2, 0}, {}},
  };
  for (const auto& c : cases) {
    const console::arguments got = parse(c.args);
    const std::string shown =
        testing::PrintToString(std::vector<std::string>(c.args.begin(), c.args.end()));
    EXPECT_EQ(got.what, c.what) << shown;
    EXPECT_EQ(got.numbers, c.numbers) << shown;
    EXPECT_EQ(got.until, c.until) << shown;
  }
  const struct {
    std::initializer_list<const char*> args;
    const char* culprit;
  } refused[] = {
      {{"027-02-06"}, "027-02-06"},  // a year of four digits at least
      {{"2027-002-06"}, "2027-002-06"},
      {{"2027-02-06-01"}, "2027-02-06-01"},
      {{"2027-02-"}, "2027-02-"},
      {{"2027--02"}, "2027--02"},
      {{"2027-0x"}, "2027-0x"},
      {{"2027", "2027-02"}, "2027-02"},
      {{"-L", "2027-02-06"}, "2027-02-06"},
      {{"2027-02-06", "-L"}, "2027-02-06"},
      {{"--count-workdays", "2026-01-01", "2026-12"}, "2026-12"},
  };
  for (const auto& r : refused) {
    const console::arguments got = parse(r.args);
    EXPECT_EQ(got.what, mode::usage_error) << r.culprit;
    EXPECT_EQ(got.error, text::not_an_int32) << r.culprit;
    EXPECT_EQ(got.culprit, r.culprit);
  }
}

// -a's DAYS as GNU tools take an optional argument: attached (-a3,
// --agenda=3), or as the number that follows (-a 3).
TEST(Arguments, AgendaDaysAttachedOrApart) {
  for (const auto& args : {std::initializer_list<const char*>{"-a3"},
                           {"--agenda=3"},
                           {"-a", "3"},
                           {"--agenda", "3"},
                           {"-la3"},
                           {"3", "-a"}}) {
    const console::arguments got = parse(args);
    const std::string shown =
        testing::PrintToString(std::vector<std::string>(args.begin(), args.end()));
    EXPECT_EQ(got.what, mode::agenda) << shown;
    EXPECT_EQ(got.agenda_days, 3) << shown;
  }
  EXPECT_EQ(parse({"-a"}).agenda_days, 0);  // the settings' or the default
  const console::arguments twice = parse({"-a3", "4"});
  EXPECT_EQ(twice.error, text::too_many_numbers);
  EXPECT_EQ(twice.culprit, "4");
  const console::arguments letters = parse({"--agenda=x"});
  EXPECT_EQ(letters.error, text::not_an_int32);
  EXPECT_EQ(letters.culprit, "x");
  EXPECT_EQ(parse({"-a0"}).error, text::agenda_days_range);
}

TEST(Arguments, FullScreenShowsAllUnlessTurnedOff) {
  const struct {
    std::initializer_list<const char*> args;
    bool lunar, holidays;
  } cases[] = {
      {{"-i"}, true, true},
      {{"-i", "--no-lunar"}, false, true},
      {{"--no-holidays", "-i"}, true, false},
      {{"--no-lunar", "-lH", "--no-holidays", "-i"}, true, false},
  };
  for (const auto& c : cases) {
    const console::arguments got = parse(c.args);
    ASSERT_EQ(got.what, mode::interactive);
    EXPECT_EQ(got.lunar, c.lunar);
    EXPECT_EQ(got.holidays, c.holidays);
  }
  EXPECT_FALSE(parse({"-i"}).given.lunar);  // a setting may still say lunar = no
}

// A character that is not an option letter is named whole, by the encoding
// of the arguments; a byte that starts no character is named alone.
TEST(Arguments, UnknownOptionIsNamedWhole) {
  using console::encoding;
  const struct {
    const char* arg;
    encoding enc;
    const char* culprit;
  } cases[] = {
      {"-\xC3\xA9", encoding::utf8, "\xC3\xA9"},                  // é
      {"-l\xE4\xB8\xADl", encoding::utf8, "\xE4\xB8\xAD"},        // 中, after an option
      {"-\xF0\x9F\x98\x80", encoding::utf8, "\xF0\x9F\x98\x80"},  // four bytes
      {"-\xE4\xB8", encoding::utf8, "\xE4"},                      // cut short
      {"-\xA9l", encoding::utf8, "\xA9"},                         // a stray trail byte
      {"-\xC3l", encoding::utf8, "\xC3"},                         // a lead byte without trail
      {"-\xD6\xD0", encoding::gbk, "\xD6\xD0"},                   // 中
      {"-l\xA8\xA6x", encoding::gbk, "\xA8\xA6"},                 // é
      {"-\xD6\x7F", encoding::gbk, "\xD6"},                       // 0x7F trails nothing
      {"-\xD6", encoding::gbk, "\xD6"},
      {"-\xC3\xA9", encoding::gbk, "\xC3\xA9"},  // the UTF-8 bytes of é are a GBK pair
      {"-lx\xC3\xA9", encoding::utf8, "x"},
  };
  for (const auto& c : cases) {
    const console::arguments got = parse({c.arg}, c.enc);
    EXPECT_EQ(got.error, text::bad_short_option) << c.arg;
    EXPECT_EQ(got.culprit, c.culprit) << testing::PrintToString(std::string(c.arg));
  }
}

// getopt_long keeps its place between calls; a scan that stopped inside a
// cluster must not leak into the next one (the fuzzer parses again and again).
TEST(Arguments, EachScanStartsAfresh) {
  EXPECT_EQ(parse({"-hl"}).what, mode::help);
  EXPECT_EQ(parse({"-44", "3", "15"}).numbers, (std::array<std::int32_t, 3>{-44, 3, 15}));
  EXPECT_EQ(parse({"-xl"}).what, mode::usage_error);
  EXPECT_FALSE(parse({"2019"}).lunar);
}

// A sink that refuses every write, a source that counts its reads or refuses them.
struct failing_sink final : console::byte_sink {
  void write(std::string_view) override {
    throw console::io_failed{text::write_error, "disk full"};
  }
};
struct test_source final : console::byte_source {
  bool fail = false;
  int reads = 0;
  std::size_t read(std::span<char> into) override {
    ++reads;
    if (fail) throw console::io_failed{text::read_error, "no such device"};
    into[0] = '0';
    return 1;
  }
};

std::int64_t fixed_clock() { return 0; }

int run(std::initializer_list<const char*> args, console::byte_source& in, console::byte_sink& out,
        console::byte_sink& err, console::encoding enc = console::encoding::utf8) {
  console::io io(in, out, err, enc);
  return cli::run(parse(args), io, fixed_clock);
}

TEST(Cli, WriteFailureEndsTheRunAtOnce) {
  test_source in;
  failing_sink out;
  console::string_sink err;
  // The dialogue's menu is handed over before the first read, which never comes.
  EXPECT_EQ(run({}, in, out, err), 1);
  EXPECT_EQ(in.reads, 0);
  EXPECT_EQ(err.bytes(), "zhcal: 写入错误: disk full\n");
  // A view fits the block: only the final flush can fail, and it is checked.
  console::string_sink err_of_view;
  EXPECT_EQ(run({"2019"}, in, out, err_of_view, console::encoding::gbk), 1);
  EXPECT_EQ(err_of_view.bytes(),
            "zhcal: " + console::encode("写入错误: ", console::encoding::gbk) + "disk full\n");
}

TEST(Cli, ReadFailureIsNotTheEndOfInput) {
  test_source in;
  in.fail = true;
  console::string_sink out;
  console::string_sink err;
  EXPECT_EQ(run({}, in, out, err), 1);
  EXPECT_TRUE(out.bytes().ends_with("请输入您的选择:   ")) << out.bytes();
  EXPECT_EQ(err.bytes(), "zhcal: 读取错误: no such device\n");
}

// Standard error on a console of its own (Windows) gets that console's
// encoding, whatever standard output's is; the argument is named as typed.
struct console_of_its_own final : console::byte_sink {
  console::string_sink bytes;
  console::encoding enc;
  explicit console_of_its_own(console::encoding e) : enc(e) {}
  void write(std::string_view b) override { bytes.write(b); }
  [[nodiscard]] std::optional<console::encoding> own_encoding() const override { return enc; }
};

TEST(Cli, MessagesTakeTheEncodingOfTheirOwnConsole) {
  using console::encoding;
  for (const auto& [out_enc, err_enc] :
       {std::pair{encoding::gbk, encoding::utf8}, std::pair{encoding::utf8, encoding::gbk},
        std::pair{encoding::gbk, encoding::gbk}}) {
    test_source in;
    console::string_sink out;
    console_of_its_own err(err_enc);
    EXPECT_EQ(run({"--lunr"}, in, out, err, out_enc), 2);
    EXPECT_EQ(err.bytes.bytes(),
              console::encode(
                  "zhcal: 无法识别的选项: --lunr\nzhcal: 请使用 zhcal --help 查看用法\n", err_enc));
    EXPECT_EQ(out.bytes(), "");
  }
}

// A lunar date's message names the month and the day by texts of their own:
// those are in the message's encoding too, not standard output's.
TEST(Cli, LunarFaultsTakeTheEncodingOfTheirOwnConsole) {
  using console::encoding;
  const struct {
    std::initializer_list<const char*> args;
    std::string message;
  } cases[] = {
      {{"-L", "2025", "r5", "1"}, "zhcal: 农历2025年没有闰五月\n"},
      {{"-L", "2025", "r6", "30"}, "zhcal: 农历2025年闰六月没有三十\n"},
      {{"-L", "2026", "4", "30"}, "zhcal: 农历2026年四月没有三十\n"},
  };
  for (const auto& c : cases) {
    for (const auto& [out_enc, err_enc] :
         {std::pair{encoding::gbk, encoding::utf8}, std::pair{encoding::utf8, encoding::gbk}}) {
      test_source in;
      console::string_sink out;
      console_of_its_own err(err_enc);
      EXPECT_EQ(run(c.args, in, out, err, out_enc), 1);
      EXPECT_EQ(err.bytes.bytes(), console::encode(c.message, err_enc)) << c.message;
      EXPECT_EQ(out.bytes(), "");
    }
  }
}

// A message that names a place (a data file's line) is one encoding through.
TEST(Cli, PlacedMessagesTakeTheEncodingOfTheirOwnConsole) {
  using console::encoding;
  const std::string_view bad_kind = utf8_text(text::holidays_bad_kind);
  for (const auto& [out_enc, err_enc] :
       {std::pair{encoding::gbk, encoding::utf8}, std::pair{encoding::utf8, encoding::gbk}}) {
    test_source in;
    console::string_sink out;
    console_of_its_own err(err_enc);
    console::io io(in, out, err, out_enc);
    io.report_at("/家/holidays.tsv:3", text::holidays_bad_kind);
    EXPECT_EQ(
        err.bytes.bytes(),
        console::encode("zhcal: /家/holidays.tsv:3: " + std::string(bad_kind) + "\n", err_enc));
  }
}

TEST(Cli, OneViewReadsNoInput) {
  test_source in;
  in.fail = true;
  console::string_sink out;
  console::string_sink err;
  EXPECT_EQ(run({"2019", "5", "4"}, in, out, err), 0);
  EXPECT_EQ(in.reads, 0);
  EXPECT_TRUE(out.bytes().starts_with("中国青年节")) << out.bytes();
  EXPECT_EQ(err.bytes(), "");
}

}  // namespace
