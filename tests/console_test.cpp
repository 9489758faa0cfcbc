#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "calendar/calendar.hpp"
#include "platform/platform.hpp"
#include "text/io.hpp"
#include "text/memory.hpp"

namespace {

using namespace zhcal;
using console::encoding;

struct read_case {
  const char* input;
  std::optional<std::int32_t> value;
  char next;  // the first byte left unread, or 0 for none
};

TEST(Console, ReadInt32LikeScanf) {
  const read_case cases[] = {
      {"2019\n", 2019, '\n'},
      {" \t\r\n\v\f-12 7", -12, ' '},
      {"+5x", 5, 'x'},
      {"007", 7, 0},
      {"2147483647", 2147483647, 0},
      {"-2147483648\n", -2147483647 - 1, '\n'},
      {"2147483648 1", std::nullopt, ' '},
      {"-2147483649", std::nullopt, 0},
      {"99999999999999999999999999999999\n", std::nullopt, '\n'},
      {"abc", std::nullopt, 'a'},
      {"-\n", std::nullopt, '\n'},
      {"+-1", std::nullopt, '-'},
      {"12abc", 12, 'a'},
  };
  for (const auto& c : cases) {
    console::memory_source in(c.input);
    console::string_sink out;
    console::io io(in, out, encoding::utf8);
    EXPECT_EQ(io.read_int32(), c.value) << c.input;
    if (c.next != 0) {
      EXPECT_EQ(io.read_char(), c.next) << c.input;
    } else {
      EXPECT_THROW(io.read_char(), console::input_ended) << c.input;
    }
  }
}

TEST(Console, EndOfInputEndsEveryRead) {
  for (const char* input : {"", "   \n\n", "-", "+"}) {
    console::memory_source in(input);
    console::string_sink out;
    console::io io(in, out, encoding::utf8);
    EXPECT_THROW(io.read_int32(), console::input_ended) << '"' << input << '"';
    EXPECT_THROW(io.read_char(), console::input_ended);
  }
}

TEST(Console, DiscardLineStreamsPastAnyLength) {
  std::string input(3 << 16, '7');  // longer than the input buffer
  input += "\nz";
  console::memory_source in(input);
  console::string_sink out;
  console::io io(in, out, encoding::utf8);
  io.discard_line();
  EXPECT_EQ(io.read_char(), 'z');
  io.discard_line();  // stops at the end of input
  EXPECT_THROW(io.read_char(), console::input_ended);
}

TEST(Console, FormatsNumbersAndRawBytes) {
  console::memory_source in("");
  console::string_sink out;
  {
    console::io io(in, out, encoding::utf8);
    io.write(text::confirm_prompt, {'\xff'});
    io.write(text::no_such_day, {std::int32_t{2}, std::int32_t{-2147483647 - 1}});
    io.write(text::distance_line, {std::int64_t{1568703112937}});
  }
  EXPECT_EQ(out.bytes(),
            "确定选择\xff吗? (y/Y )或者(n/N):   "
            "2月没有-2147483648,请重新输入(格式如2012 12 12 ):"
            "距离今天有1568703112937天\n");
}

// The count the compile-time check compares: each '%' with the byte after
// it, as the formatter scans, so "%%" is one and a '%' at the end none.
static_assert(console::placeholders("") == 0 && console::placeholders("%d月没有%d") == 2 &&
              console::placeholders("%%") == 1 && console::placeholders("100%") == 0 &&
              console::placeholders("%c%s%d") == 3);
static_assert(console::placeholders(utf8_text(text::no_such_day)) == 2);

// A text chosen at run time is checked as it is formatted: a placeholder
// left without an argument ends the program; arguments left over do not.
TEST(ConsoleDeathTest, RuntimeTextWithTooFewArguments) {
  EXPECT_EQ(console::expand_utf8(console::runtime_text{text::year_banner}, {2025, 7}),
            console::expand_utf8(text::year_banner, {2025}));
  EXPECT_DEATH(console::expand_utf8(console::runtime_text{text::no_such_day}, {2}), "");
}

TEST(Console, GbkTexts) {
  EXPECT_EQ(console::encode("妇女节¨（", encoding::gbk),
            "\xb8\xbe\xc5\xae\xbd\xda\xa1\xa7\xa3\xa8");
  // In GBK the menu's rules are 78 bytes and its four items 77 bytes each.
  const std::string menu = console::encode(utf8_text(text::menu), encoding::gbk);
  std::vector<std::size_t> lengths;
  for (std::size_t at = 0, end; (end = menu.find('\n', at)) != std::string::npos; at = end + 1)
    lengths.push_back(end - at);
  EXPECT_EQ(lengths, (std::vector<std::size_t>{78, 7, 77, 77, 77, 77, 78}));
}

#ifndef _WIN32
TEST(Console, EveryTextIsReadyInGbk) {
  // So that no text has to load iconv's converter; the ctest
  // console.gbk_table_current holds the table to iconv's own bytes.
  for (std::size_t i = 0; i < text_count; ++i)
    EXPECT_FALSE(console::ready_text(static_cast<text>(i), encoding::gbk).empty()) << utf8_texts[i];
}
#endif

TEST(Console, DropWrittenCutsWhereAShortWriteStopped) {
  const struct {
    std::size_t written;
    std::vector<std::string> left;
  } cases[] = {
      {0, {"abc", "", "de", "f"}},
      {2, {"c", "", "de", "f"}},
      {3, {"de", "f"}},
      {4, {"e", "f"}},
      {5, {"f"}},
      {6, {}},
  };
  for (const auto& c : cases) {
    std::array<std::string_view, 4> pieces{"abc", "", "de", "f"};
    const auto rest = console::drop_written(pieces, c.written);
    EXPECT_EQ(std::vector<std::string>(rest.begin(), rest.end()), c.left) << c.written;
  }
}

// Records each hand-over: one string per write, the pieces of a gathering
// write joined by '|'.
class recording_sink final : public console::byte_sink {
 public:
  void write(std::string_view bytes) override { calls.emplace_back(bytes); }
  void write_pieces(std::span<std::string_view> pieces) override {
    std::string call;
    for (std::string_view piece : pieces) (call += piece) += '|';
    calls.push_back(call);
  }
  std::vector<std::string> calls;
};

TEST(Console, KeptTextsGoOutBetweenTheBytesAroundThem) {
  const std::string big(1024, 'k');  // long enough to be kept, not copied
  console::memory_source in("");
  recording_sink out;
  {
    console::io io(in, out, encoding::utf8);
    io.write("a");
    io.write_kept(big);
    io.write_kept(big);
    io.write("b");
    io.write_kept("short");  // copied like any text
    io.write_kept(big);
  }
  ASSERT_EQ(out.calls.size(), 1u);
  EXPECT_EQ(out.calls[0], "a|" + big + "|" + big + "|bshort|" + big + "|");
}

TEST(Console, KeptTextsFlushAtTheirLimits) {
  const std::string big(100 * 1024, 'k');
  const std::string small(1024, 's');
  console::memory_source in("");
  recording_sink out;
  {
    console::io io(in, out, encoding::utf8);
    for (int i = 0; i < 3; ++i) io.write_kept(big);  // the third passes a quarter megabyte
    io.flush();
    for (std::size_t i = 0; i <= console::max_kept; ++i) io.write_kept(small);
  }
  ASSERT_EQ(out.calls.size(), 4u);
  EXPECT_EQ(out.calls[0], big + "|" + big + "|");
  EXPECT_EQ(out.calls[1], big + "|");
  EXPECT_EQ(out.calls[2].size(), console::max_kept * (small.size() + 1));
  EXPECT_EQ(out.calls[3], small + "|");
}

TEST(Console, OutputOverflowsBlocksWholeAndInOrder) {
  // Pieces of every kind and size around the 64 KiB block, the longest
  // larger than a block, must reach the sink unchanged and in order.
  struct block_sink final : console::byte_sink {
    std::string bytes;
    std::size_t writes = 0;
    void write(std::string_view b) override {
      bytes.append(b);
      ++writes;
    }
  } out;
  console::memory_source in("");
  std::string expected;
  {
    console::io io(in, out, encoding::utf8);
    // A block filled exactly, then a byte; a piece that only fits a fresh
    // block; small ones; one longer than a block.
    for (const std::size_t size :
         std::initializer_list<std::size_t>{65536, 65535, 1, 2, 70000, 3}) {
      const std::string piece(size, static_cast<char>('a' + size % 26));
      io.write(piece);
      io.write('|');
      io.write_number(static_cast<std::int64_t>(size));
      expected += piece + '|' + std::to_string(size);
    }
    io.write(text::distance_line, {std::int64_t{-1}});
    expected += "距离今天有-1天\n";
  }
  EXPECT_EQ(out.bytes, expected);
  EXPECT_LE(out.writes, 8u);  // block-sized writes, not one per piece
}

TEST(Console, OutputWaitsForTheNextBlockingRead) {
  // Output is handed over before the source is asked for more input, and not before.
  struct probe_source final : console::byte_source {
    const console::string_sink* out = nullptr;
    std::string seen_at_read;
    std::size_t read(std::span<char> into) override {
      seen_at_read = out->bytes();
      into[0] = 'x';
      return 1;
    }
  } in;
  console::string_sink out;
  in.out = &out;
  console::io io(in, out, encoding::utf8);
  io.write("prompt");
  EXPECT_EQ(out.bytes(), "");
  EXPECT_EQ(io.read_char(), 'x');
  EXPECT_EQ(in.seen_at_read, "prompt");
}

}  // namespace

#ifndef _WIN32
// The local date of an instant, both sides of UTC midnight; POSIX TZ strings
// need no time-zone database.
TEST(Console, LocalDateFollowsTz) {
  const char* saved = std::getenv("TZ");
  const std::string old = saved != nullptr ? saved : "";
  constexpr std::int64_t utc_2330 = 1798155000;  // 2026-12-24 23:30 UTC
  struct tz_case {
    const char* tz;
    calendar::civil_date date;
  };
  for (const auto& [tz, date] : {tz_case{"UTC0", {2026, 12, 24}}, tz_case{"CST-8", {2026, 12, 25}},
                                 tz_case{"EST5", {2026, 12, 24}}}) {
    ::setenv("TZ", tz, 1);
    ::tzset();
    EXPECT_EQ(calendar::date_at(utc_2330, console::utc_offset(utc_2330)), date) << tz;
  }
  constexpr std::int64_t utc_0030 = utc_2330 + 3600;  // 2026-12-25 00:30 UTC
  ::setenv("TZ", "EST5", 1);
  ::tzset();
  EXPECT_EQ(calendar::date_at(utc_0030, console::utc_offset(utc_0030)),
            (calendar::civil_date{2026, 12, 24}));
  saved != nullptr ? ::setenv("TZ", old.c_str(), 1) : ::unsetenv("TZ");
  ::tzset();
}
#endif
