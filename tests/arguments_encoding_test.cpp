// An argument as typed, in the encoding argv arrives in, written into a
// message of another encoding (Windows: argv in the ANSI code page, the
// console after chcp 65001 in UTF-8).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/cli.hpp"
#include "options/arguments.hpp"
#include "parse_argv.hpp"
#include "text/memory.hpp"

namespace {

using namespace zhcal;
using console::encoding;

TEST(ArgumentsEncoding, RecodeByCharacter) {
  const struct {
    std::string bytes;
    encoding from, to;
    std::string want;
  } cases[] = {
      {"-\xD0\xDD", encoding::gbk, encoding::utf8, "-休"},
      {"\xB0\xE0x", encoding::gbk, encoding::utf8, "班x"},
      {"\xD0\xDD\xD0", encoding::gbk, encoding::utf8, "休?"},    // cut off
      {"\x80\xFF\xFFz", encoding::gbk, encoding::utf8, "???z"},  // no lead bytes
      {"\xD0\x7F", encoding::gbk, encoding::utf8, "?\x7F"},      // 0x7F trails nothing
      {"休-", encoding::utf8, encoding::gbk, "\xD0\xDD-"},
      {"\xF0\x9F\x98\x80\xE4\xBC", encoding::utf8, encoding::gbk, "???"},  // not in GBK; cut off
      {"\xD0\xFF", encoding::utf8, encoding::utf8, "\xD0\xFF"},            // one encoding: as typed
      {"\xD0\xFF", encoding::gbk, encoding::gbk, "\xD0\xFF"},
  };
  for (const auto& c : cases) EXPECT_EQ(console::recode(c.bytes, c.from, c.to), c.want) << c.bytes;
}

// The culprit is cut by argv's encoding and written in the message's.
TEST(ArgumentsEncoding, CulpritInTheMessagesEncoding) {
  const struct {
    std::string arg;
    encoding args, console;
    std::string want;
  } cases[] = {
      {"-\xD0\xDD", encoding::gbk, encoding::utf8, "zhcal: 无效的选项 -- 休\n"},
      {"-休", encoding::utf8, encoding::gbk,
       "zhcal: \xCE\xDE\xD0\xA7\xB5\xC4\xD1\xA1\xCF\xEE -- \xD0\xDD\n"},
      {"--\xD0\xDD", encoding::gbk, encoding::utf8, "zhcal: 无法识别的选项: --休\n"},
      {"-休", encoding::utf8, encoding::utf8, "zhcal: 无效的选项 -- 休\n"},
  };
  for (const auto& c : cases) {
    std::string arg = c.arg;
    std::vector<char*> argv{const_cast<char*>("zhcal"), arg.data(), nullptr};
    const console::arguments args = console::parse_arguments(2, argv.data(), c.args);
    console::memory_source in("");
    console::string_sink out;
    console::string_sink err;
    console::io io(in, out, err, c.console);
    EXPECT_EQ(cli::run(args, io, [] { return std::int64_t{0}; }), cli::status_usage);
    const std::string got = err.bytes();
    EXPECT_EQ(got.substr(0, got.find('\n') + 1), c.want) << c.arg;
    EXPECT_EQ(out.bytes(), "");
  }
}

// A second pass over the arguments (where one may be --ics, --interactive
// or --count-workdays) keeps argv's encoding for the culprit.
TEST(ArgumentsEncoding, CulpritEncodingAfterTheSecondPass) {
  for (const char* mode : {"--ics", "--count-workdays", "-w"}) {
    const console::arguments args = testing_argv::parse({mode, "2025", "\xD0\xDD"}, encoding::gbk);
    EXPECT_EQ(args.what, console::mode::usage_error) << mode;
    EXPECT_EQ(args.culprit_encoding, encoding::gbk) << mode;
  }
}

}  // namespace
