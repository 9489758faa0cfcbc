// The whole dialogue in process, at the limits of its input: end of input at
// each kind of read, and today at either end of the clock's range.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

#include "menu/menu.hpp"
#include "text/memory.hpp"

namespace {

using namespace zhcal;

const std::string menu =
    "===================================菜单选项===================================\n"
    "请选择:\n"
    "* * * * * * * *               1.查找某一年的年历              * * * * * * * *\n"
    "* * * * * * * *               2.查找某一月的月历              * * * * * * * *\n"
    "* * * * * * * *               3.查找某一天                    * * * * * * * *\n"
    "* * * * * * * *               0.退出                          * * * * * * * *\n"
    "==============================================================================\n"
    "请输入您的选择:   ";

std::string confirm(char choice) {
  return "\n确定选择" + std::string(1, choice) + "吗? (y/Y )或者(n/N):   ";
}

std::int64_t clock_seconds = 0;
std::int64_t test_clock() { return clock_seconds; }

std::string run(std::string_view input, std::int64_t seconds = 1547208000) {
  clock_seconds = seconds;
  console::memory_source in(input);
  console::string_sink out;
  {
    console::io io(in, out, console::encoding::utf8);
    EXPECT_EQ(menu::run(io, test_clock), 0) << input;
  }
  return out.bytes();
}

// The kinds of read not already ended in a golden dialogue (end_at_*,
// end_between_numbers, end_in_whitespace): each ends the run with a line feed.
TEST(Limits, EndOfInputAtEveryRead) {
  const std::string year = "请输入想要查询的年月(格式如2012):";
  const std::string month = "请输入想要查询的年月(格式如2012 12):";
  const std::string date = "请输入想要查询的年月(格式如2012 12 12 ):";
  const std::string bad = "输入有误,请输入数字\n";
  const struct {
    const char* input;
    std::string after_confirm;
  } cases[] = {
      {"1y-", "\n" + year + "\n"},                      // after a sign
      {"1y+ ", "\n" + year + bad + year + "\n"},        // in the rest of a bad line
      {"1yabc", "\n" + year + bad + year + "\n"},       // idem, no line feed
      {"3y", "\n" + date + "\n"},                       // the date's first number
      {"3y2019 5", "\n" + date + "\n"},                 // its last number
      {"3y2019 x\n", "\n" + date + bad + date + "\n"},  // a date after a bad line
      {"3y2019 2 29\n", "\n" + date + "\n2月没有29,请重新输入(格式如2012 12 12 ):\n"},
      {"3y2019 13 1\n", "\n" + date + "\n没有13月,请重新输入(格式如2012 12 12 ):\n"},
      {"2y2019 13\n", "\n" + month + "您输入的月份有误哦~请输入正确的月份\n" + month + "\n"},
      {"2y2019 2", "\n" + month +
                       "=====================2019年2月======================\n"
                       "Sun\tMon\tTue\tWed\tThu\tFri\tSat\n"
                       "\t\t\t\t\t1\t2\t\n3\t4\t5\t6\t7\t8\t9\t\n10\t11\t12\t13\t14\t15\t16\t\n"
                       "17\t18\t19\t20\t21\t22\t23\t\n24\t25\t26\t27\t28\t\n"
                       "请按任意键返回!\n\n"},  // the pause's first read
  };
  for (const auto& c : cases)
    EXPECT_EQ(run(c.input), menu + confirm(c.input[0]) + c.after_confirm) << c.input;
}

// Today is clamped to the 32-bit year range, so a distance spans at most
// the whole range: 2^32 years less one day, computed apart as 1568704592609.
TEST(Limits, DistanceWithTodayAtEitherEnd) {
  const struct {
    std::int64_t clock;
    const char* input;
    const char* distance;
  } cases[] = {
      {std::numeric_limits<std::int64_t>::max(), "3y-2147483648 1 1\n",
       "距离今天有1568704592609天\n"},
      {std::numeric_limits<std::int64_t>::max(), "3y2147483647 12 31\n", "距离今天有0天\n"},
      {std::numeric_limits<std::int64_t>::min(), "3y2147483647 12 31\n",
       "距离今天有1568704592609天\n"},
      {std::numeric_limits<std::int64_t>::min(), "3y-2147483648 1 1\n", "距离今天有0天\n"},
      // The first and last second of the range, and one past either.
      {67767976233532799, "3y2147483647 12 31\n", "距离今天有0天\n"},
      {67767976233532800, "3y2147483647 12 30\n", "距离今天有1天\n"},
      {-67768100567971200, "3y-2147483648 1 1\n", "距离今天有0天\n"},
      {-67768100567971201, "3y-2147483648 1 2\n", "距离今天有1天\n"},
  };
  for (const auto& c : cases) {
    const std::string out = run(c.input, c.clock);
    EXPECT_NE(out.find(c.distance), std::string::npos) << c.clock << ' ' << c.input << out;
  }
}

}  // namespace
