// Every user-visible text that is not plain ASCII data, in UTF-8. The console
// encodes the whole table once at start-up; "%d" stands for a number and "%c"
// for one raw byte.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace zhcal {

enum class text : std::uint8_t {
  menu_title,
  menu_choose,
  menu_item_year,
  menu_item_month,
  menu_item_day,
  menu_item_quit,
  menu_rule,
  choice_prompt,
  confirm_prompt,
  ask_yes_no,
  chose_no,
  not_a_number,
  not_a_choice,
  press_any_key,
  year_prompt,
  year_banner,
  year_month_banner,
  month_prompt,
  month_wrong,
  month_banner,
  date_prompt,
  no_such_day,
  no_such_month,
  week_line,
  distance_line,
  not_a_holiday,
  new_year,
  valentines,
  womens_day,
  arbor_day,
  april_fools,
  tomb_sweeping,
  labor_day,
  youth_day,
  childrens_day,
  army_day,
  teachers_day,
  national_day,
  halloween,
  christmas,
  // The command line: usage errors (the argument follows each), the views'
  // own date errors, input and output failures (the system's reason follows)
  // and the help. Every one of these lines is written after "zhcal: ".
  see_help,
  bad_short_option,
  bad_long_option,
  option_takes_no_value,
  too_many_numbers,
  not_an_int32,
  cli_no_such_month,
  cli_no_such_day,
  write_error,
  read_error,
  help,
  count
};

constexpr std::size_t text_count = static_cast<std::size_t>(text::count);

inline constexpr std::array<std::string_view, text_count> utf8_texts = [] {
  std::array<std::string_view, text_count> t{};
  auto at = [&t](text id) -> std::string_view& { return t[static_cast<std::size_t>(id)]; };
  at(text::menu_title) =
      "===================================菜单选项===================================";
  at(text::menu_choose) = "请选择:";
  at(text::menu_item_year) =
      "* * * * * * * *               1.查找某一年的年历              * * * * * * * *";
  at(text::menu_item_month) =
      "* * * * * * * *               2.查找某一月的月历              * * * * * * * *";
  at(text::menu_item_day) =
      "* * * * * * * *               3.查找某一天                    * * * * * * * *";
  at(text::menu_item_quit) =
      "* * * * * * * *               0.退出                          * * * * * * * *";
  at(text::menu_rule) =
      "==============================================================================";
  at(text::choice_prompt) = "请输入您的选择:   ";
  at(text::confirm_prompt) = "确定选择%c吗? (y/Y )或者(n/N):   ";
  at(text::ask_yes_no) = "请输入y/n:   ";
  at(text::chose_no) = "你选择了否,请重新输入选项:   ";
  at(text::not_a_number) = "输入有误,请输入数字";
  at(text::not_a_choice) = "输入有误,请输入0-3之间的数字";
  at(text::press_any_key) = "请按任意键返回!";

  at(text::year_prompt) = "请输入想要查询的年月(格式如2012):";
  at(text::year_banner) = "=======================%d年===========================\n";
  at(text::year_month_banner) = "=====================%d月日历如下========================\n";

  at(text::month_prompt) = "请输入想要查询的年月(格式如2012 12):";
  at(text::month_wrong) = "您输入的月份有误哦~请输入正确的月份";
  at(text::month_banner) = "=====================%d年%d月======================\n";

  at(text::date_prompt) = "请输入想要查询的年月(格式如2012 12 12 ):";
  at(text::no_such_day) = "%d月没有%d,请重新输入(格式如2012 12 12 ):";
  at(text::no_such_month) = "没有%d月,请重新输入(格式如2012 12 12 ):";
  at(text::week_line) = "%d年%d月%d号是:";
  at(text::distance_line) = "距离今天有%d天\n";
  at(text::not_a_holiday) = "不是阳历节日";

  at(text::new_year) = "元旦";
  at(text::valentines) = "情人节(Valentines Day)";
  at(text::womens_day) = "妇女节¨（Women's Day)";
  at(text::arbor_day) = "植树节（Arbor Day)";
  at(text::april_fools) = "愚人节(April Fools Day)";
  at(text::tomb_sweeping) = "清明节（Tomb-sweeping Day)";
  at(text::labor_day) = "劳动节（Labor Day)";
  at(text::youth_day) = "中国青年节（Chinese Youth Day)";
  at(text::childrens_day) = "儿童节(Children's Day)";
  at(text::army_day) = "建军节(the Army's Day)";
  at(text::teachers_day) = "教师节(Teacher's Day)";
  at(text::national_day) = "国庆节(National Day)";
  at(text::halloween) = "万圣节(Helloween Day)";
  at(text::christmas) = "圣诞节(Christmas Day)";

  at(text::see_help) = "请使用 zhcal --help 查看用法";
  at(text::bad_short_option) = "无效的选项 -- ";
  at(text::bad_long_option) = "无法识别的选项: ";
  at(text::option_takes_no_value) = "选项不接受参数: ";
  at(text::too_many_numbers) = "参数太多: ";
  at(text::not_an_int32) = "不是32位有符号整数: ";
  at(text::cli_no_such_month) = "没有%d月";
  at(text::cli_no_such_day) = "%d月没有%d";
  at(text::write_error) = "写入错误: ";
  at(text::read_error) = "读取错误: ";
  at(text::help) =
      "用法: zhcal [选项] [年 [月 [日]]]\n"
      "没有数字时进入交互式菜单；给出数字时只写出一个视图，然后退出：\n"
      "  zhcal 2019          2019年的年历\n"
      "  zhcal 2020 2        2020年2月的月历\n"
      "  zhcal 2019 5 4      2019年5月4日：节日、星期几、距离今天的天数\n"
      "年、月、日都是32位有符号十进制整数。负数年份可以直接写，\n"
      "如 zhcal -44 3 15，也可以写在 -- 之后。\n"
      "\n"
      "选项:\n"
      "  -l, --lunar         在每个视图中显示农历、二十四节气和传统节日\n"
      "  -h, --help          显示本帮助并退出\n"
      "  -V, --version       显示版本并退出\n"
      "  --                  结束选项：其后的参数都是数字\n"
      "\n"
      "退出状态: 0 成功；1 没有这个月或这一天，或者读写出错；2 用法错误。\n";
  return t;
}();

constexpr bool every_text_is_set() {
  for (std::string_view s : utf8_texts)
    if (s.empty()) return false;
  return true;
}
static_assert(every_text_is_set());

}  // namespace zhcal
