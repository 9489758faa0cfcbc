// Every user-visible text that is not plain ASCII data, in UTF-8. The console
// encodes each the first time it is written; "%d" stands for a number and
// "%c" for one raw byte.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace zhcal {

enum class text : std::uint16_t {  // more than 256 texts
  menu,  // its seven lines, each ended by a line feed; written after every view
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
  ambiguous_option,  // "%s": the abbreviation; its candidates follow
  option_takes_no_value,
  too_many_numbers,
  not_an_int32,
  cli_no_such_month,
  cli_no_such_day,
  // After a date's fault where the year seems to be typed last.
  cli_year_first,
  write_error,
  read_error,
  help,
  lunar_date_line,
  lunar_year_open,
  lunar_year_close,
  lunar_leap,
  solar_term_line,
  festival_line,
  lunar_out_of_range,
  lunar_month_1,  // 12 in order
  lunar_month_12 = lunar_month_1 + 11,
  lunar_day_1,  // 30 in order
  lunar_day_30 = lunar_day_1 + 29,
  solar_term_1,  // 24 in order
  solar_term_24 = solar_term_1 + 23,
  festival_1,  // 11 in order
  festival_11 = festival_1 + 10,
  stem_1,  // 10 in order
  stem_10 = stem_1 + 9,
  branch_1,  // 12 in order
  branch_12 = branch_1 + 11,
  animal_1,  // 12 in order
  animal_12 = animal_1 + 11,
  // The almanac's facts of a day: the 干支 pillars (their stem and branch
  // from stem_1 and branch_1), the counted periods, the further festivals and
  // the names of the seven public holidays.
  pillar_year,
  pillar_month,
  pillar_day,
  nine_1,  // 9 in order, 一九 to 九九
  nine_9 = nine_1 + 8,
  fu_1,  // 3 in order, 初伏 to 末伏
  fu_3 = fu_1 + 2,
  period_day,
  more_festival_1,  // 8 in order, as almanac::more_festival
  more_festival_8 = more_festival_1 + 7,
  public_holiday_1,  // 7 in order, as almanac::public_holiday
  public_holiday_7 = public_holiday_1 + 6,
  // The day's page of the 黄历: its entries' names and labels, the moon's
  // phases, sunrise and sunset, the 时辰, and the place setting's faults
  // (written after "zhcal: PATH:LINE: " as the settings' others).
  jianchu_1,  // 12 in order, 建 .. 闭
  jianchu_12 = jianchu_1 + 11,
  zhishen_1,  // 12 in order, 青龙 .. 勾陈
  zhishen_12 = zhishen_1 + 11,
  direction_1,  // 4 in order, 东 南 西 北
  direction_4 = direction_1 + 3,
  hou_third_1,  // 3 in order, 初候 二候 三候
  hou_third_3 = hou_third_1 + 2,
  moon_phase_1,  // 4 in order, 朔 上弦 望 下弦
  moon_phase_4 = moon_phase_1 + 3,
  page_zhishen,
  page_huangdao,
  page_heidao,
  page_jianchu,
  page_xiu,
  page_nayin,
  page_chong,
  page_sha,
  page_pengzu,
  page_hou,
  page_sign,  // the sign's name, then page_sign_end
  page_sign_end,
  page_moon,
  page_sunrise,
  page_sunset,
  page_day_length,  // "%d" twice: hours, minutes
  page_no_rise,
  page_no_set,
  page_polar_day,
  page_polar_night,
  page_shichen,
  page_hour,  // after a branch: 午时
  page_early_zi,
  page_late_zi,
  settings_place_value,
  settings_place_range,
  // Their lines in the date query and -t, and the full screen's distance.
  pillars_line,
  nine_line,
  fu_line,
  more_festival_line,
  // A festival's name in a narrow cell drops this ending: 元宵节 is 元宵.
  festival_suffix,
  term_beijing_time,  // "(北京时间%d%d:%d%d)": the hour's two digits, then the minute's
  term_local_time,
  next_holiday_line,  // the holiday's name, then next_holiday_date
  next_holiday_date,
  today_is_holiday,  // the holiday's name follows
  holiday_joiner,    // between two holidays of one day
  days_after,
  days_before,
  is_today,
  week_column,
  // -L and the month summary. The errors are written after "zhcal: "; the
  // month's name, then lunar_has_no and the day's name, follow lunar_short_month.
  from_lunar_needs_three,
  lunar_no_such_month,
  lunar_no_such_day,
  lunar_no_leap,
  lunar_short_month,
  lunar_has_no,
  lunar_lookup_out_of_range,
  summary_to,
  summary_day,
  // The holiday arrangements (-H, -w) and the user's holidays file.
  holiday_mark_off,
  holiday_mark_work,
  holiday_off_line,
  holiday_make_up_line,
  holiday_working_day,
  holiday_weekend,
  holidays_not_held,
  holidays_statutory_only,
  holiday_statutory,
  holiday_provisional,
  help_holidays,
  workday_numbers,
  holidays_unreadable,
  holidays_field_count,
  holidays_no_such_date,
  holidays_bad_kind,
  holidays_empty_name,
  holidays_bad_text,
  holidays_listed_twice,
  holidays_year_listed_twice,
  // --notice FILE (--tsv, --save): a notice read and checked, its faults,
  // and -A: a year's arrangement at a glance.
  notice_name,  // a year's notice, "%d": the year
  notice_item,  // "%s" its ordinal, then its holiday
  notice_count,
  notice_weekday,  // "%d月%d日" and "%s" twice: the weekday said, the date's own
  notice_work_on_weekday,
  notice_festival_day,
  notice_two_periods,
  notice_festival_missing,
  notice_title_year,
  notice_no_year,
  notice_nothing,
  notice_not_text,
  notice_unreadable,
  notice_options_alone,  // --tsv or --save without --notice
  notice_saved,
  notice_year_saved_before,
  notice_save_failed,
  notice_no_data_dir,
  notice_ordinal_1,  // 一 … 十
  notice_ordinal_10 = notice_ordinal_1 + 9,
  notice_day_label_1,  // each festival's own day, 元旦 … 国庆节
  notice_day_label_7 = notice_day_label_1 + 6,
  arrangements_weekday_1,  // 周日 … 周六
  arrangements_weekday_7 = arrangements_weekday_1 + 6,
  arrangements_date,       // "%d月%d日(%s)"
  arrangements_year_date,  // "%d年%d月%d日(%s)"
  arrangements_day,        // "%d日(%s)": the end of a range in its first day's month
  arrangements_to,
  arrangements_count,
  arrangements_make_up,
  arrangements_joiner,
  arrangements_workdays,
  arrangements_no_notice,
  arrangements_numbers,
  // --add-workdays and --count-workdays.
  workdays_add_numbers,
  workdays_count_numbers,
  workdays_reversed,
  workdays_provisional_year,
  workdays_provisional_years,
  // The law's days between notices: an owed day's words after its festival's name.
  holiday_owed,
  // --strict.
  strict_without_workdays,
  // -t on a day off of a period: 今天放假:NAME(第N天,至M月D日).
  today_day_off,
  today_day_off_of,
  // -t and --color.
  today_takes_no_numbers,
  bad_color_when,
  today_line,
  weekday_1,  // 7 in order, Sunday first
  weekday_7 = weekday_1 + 6,
  modes_conflict,  // "%s" twice: the options of two modes that do not go together
  holidays_not_regular,
  holidays_too_large,
  // The full-screen calendar (-i).
  tui_not_a_terminal,
  tui_no_sequences,
  tui_month_title,
  tui_weekday_1,  // 7 in order, 日 to 六
  tui_weekday_7 = tui_weekday_1 + 6,
  tui_date,
  tui_lunar_prefix,
  tui_term_time,
  // The full screen's key line: one word for each key (or keys) of the
  // screen's key table that has one, in its order.
  tui_key_move,
  tui_key_months,
  tui_key_years,
  tui_key_today,
  tui_key_go,
  tui_key_lunar,
  tui_key_weeks,
  tui_key_help,
  tui_key_quit,
  // Its help screen: a title, one line for each key (or keys) of the table
  // that has one, the keys and what they do parted by a tab, and two lines
  // after them.
  tui_help_title,
  tui_help_days,
  tui_help_weeks,
  tui_help_months,
  tui_help_years,
  tui_help_today,
  tui_help_go,
  tui_help_lunar,
  tui_help_week_column,
  tui_help_help,
  tui_help_quit,
  tui_help_suspend,
  tui_help_prompt,
  tui_help_back,
  tui_go_prompt,
  tui_lunar_prompt,
  tui_three_numbers,
  tui_too_small,
  tui_year_edge,
  tui_int32_edge,
  tui_year,
  // -i on a terminal that takes no sequences.
  tui_dumb_terminal,
  // --ics: its usage errors and notes, after "zhcal: " as the others (the
  // file's own texts are in file_texts.hpp).
  option_needs_value,
  ics_too_few,
  ics_year_range,
  ics_years_reversed,
  lunar_month_syntax,  // -L's MONTH (also the L prompt's)
  ics_name_without_lunar,
  ics_bad_name,
  ics_no_lunar_month,
  ics_no_lunar_day,
  ics_no_arrangements,
  ics_no_arrangements_range,
  ics_birthday_out_of_range,
  ics_anniversary_never,
  ics_anniversary_never_range,
  // The settings file's faults, each written after "zhcal: PATH:LINE: " (or
  // "zhcal: PATH: " for a file that cannot be read); what they name follows.
  // settings_twice is a warning: the run goes on.
  settings_unreadable,
  settings_not_key_value,
  settings_unknown_key,
  settings_twice,
  settings_lunar_value,
  settings_holidays_value,
  settings_week_start_value,
  settings_color_value,
  settings_not_regular,
  settings_too_large,
  // -3 and -c; the Chinese weekday names and the local today of the menu's views.
  three_numbers,
  settings_weekday_names_value,
  settings_today_value,
  // The anniversaries file's faults, each written after "zhcal: PATH:LINE: "
  // (or "zhcal: PATH: " for a file that cannot be read); the wording of an
  // anniversary (the count of its years, why it falls on another day); and
  // --anniversaries.
  anniversaries_unreadable,
  anniversaries_not_regular,
  anniversaries_too_large,
  anniversaries_fields,
  anniversaries_kind,
  anniversaries_month,
  anniversaries_day,
  anniversaries_year,
  anniversaries_text,
  anniversaries_twice,  // "%d": the line it repeats
  anniversary_birthday,
  anniversary_age,
  anniversary_years,
  anniversary_year_lacks,
  anniversary_moved_to,
  anniversary_this_year,
  anniversary_no_thirtieth,
  anniversary_no_february_29,
  anniversary_today,
  anniversaries_without_ics,
  anniversaries_none,
  json_numbers,         // --json without a year or -t
  json_years_reversed,  // --json FIRST..LAST with FIRST after LAST
  // -a: DAYS out of range, the settings' agenda-days; a holiday period's
  // first day (its end "%d": month, day) and a make-up day.
  agenda_days_range,
  settings_agenda_days_value,
  agenda_day_off,
  agenda_until,
  agenda_make_up,
  settings_week_numbers_value,  // week-numbers = yes|no
  // -Y (huangli = yes) and the place of its sunrise: --place's usage errors,
  // the settings' faults, and the full screen's help line of the page's key.
  place_option_value,
  place_option_range,
  settings_huangli_value,
  settings_agenda_hou_value,
  tui_help_page,
  count
};

constexpr std::size_t text_count = static_cast<std::size_t>(text::count);

inline constexpr std::array<std::string_view, text_count> utf8_texts = [] {
  std::array<std::string_view, text_count> t{};
  auto at = [&t](text id) -> std::string_view& { return t[static_cast<std::size_t>(id)]; };
  auto set_run = [&t](text first, std::initializer_list<std::string_view> names) {
    std::size_t i = static_cast<std::size_t>(first);
    for (std::string_view name : names) t[i++] = name;
  };
  at(text::menu) =
      "===================================菜单选项===================================\n"
      "请选择:\n"
      "* * * * * * * *               1.查找某一年的年历              * * * * * * * *\n"
      "* * * * * * * *               2.查找某一月的月历              * * * * * * * *\n"
      "* * * * * * * *               3.查找某一天                    * * * * * * * *\n"
      "* * * * * * * *               0.退出                          * * * * * * * *\n"
      "==============================================================================\n";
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
  at(text::ambiguous_option) = "选项 %s 有歧义: ";
  at(text::option_takes_no_value) = "选项不接受参数: ";
  at(text::too_many_numbers) = "参数太多: ";
  at(text::not_an_int32) = "不是32位有符号整数: ";
  at(text::cli_no_such_month) = "没有%d月";
  at(text::cli_no_such_day) = "%d月没有%d";
  at(text::cli_year_first) = "年份写在前面: 年 月 日，如 2027 2 6 或 2027-02-06";
  at(text::write_error) = "写入错误: ";
  at(text::read_error) = "读取错误: ";
  at(text::help) =
      "用法: zhcal [选项] [年 [月 [日]]]\n"
      "没有数字时进入交互式菜单；给出数字时只写出一个视图，然后退出：\n"
      "  zhcal 2019          2019年的年历\n"
      "  zhcal 2020 2        2020年2月的月历\n"
      "  zhcal 2019 5 4      2019年5月4日：节日、星期几、距离今天的天数\n"
      "  zhcal -t            本月的月历和今天的日期（按本地时区）\n"
      "  zhcal -i            全屏月历，用方向键翻看（按 ? 看按键）\n"
      "  zhcal -3            上个月、本月、下个月并排（zhcal -3 2026 12 亦可）\n"
      "  zhcal -c 2026       2026年各月并排，按终端宽度排列\n"
      "年、月、日都是32位有符号十进制整数。负数年份可以直接写，\n"
      "如 zhcal -44 3 15，也可以写在 -- 之后。日期也可以写作 2027-02-06，\n"
      "月份写作 2027-02(-L 的农历日期除外)。\n"
      "\n"
      "选项:\n"
      "  -l, --lunar         在每个视图中显示农历、二十四节气和传统节日\n"
      "      --no-lunar      不显示农历\n"
      "  -L, --from-lunar    三个数是农历的年 月 日(闰月写作 闰6 或 r6)：\n"
      "                      写出它所在那一天的日期查询，如 zhcal -L 2025 8 15\n"
      "  -H, --holidays      在每个视图中显示放假(休)和调休上班(班)的安排\n"
      "      --no-holidays   不显示放假安排\n"
      "  -w, --workday [年 月 日]\n"
      "                      这一天(不带数字时为本地时区的今天)上班还是放假:\n"
      "                      退出状态 0 上班，1 放假，2 出错\n"
      "      --add-workdays N [年 月 日]\n"
      "                      这一天(不带数字时为今天)之后第N个工作日的日期，\n"
      "                      如 2026-02-24；N为负数时往前数\n"
      "      --count-workdays 年 月 日 年 月 日\n"
      "                      两个日期之间(含首尾)的工作日数\n"
      "  -A, --arrangements [年]\n"
      "                      这一年(不带数字时为今年)的放假安排一览：每个假期一行，\n"
      "                      含调休上班的日子，然后是全年工作日数和安排的来源\n"
      "      --notice 文件 [--tsv | --save]\n"
      "                      读入国务院办公厅放假通知的文本(UTF-8 或 GBK，- 为标准\n"
      "                      输入)，检查后像 -A 一样显示；--tsv 写出 holidays.tsv\n"
      "                      的行，--save 把这些行加入用户的 holidays.tsv\n"
      "      --strict        与 -w、--add-workdays、--count-workdays 一起用：答案\n"
      "                      依据尚无通知的年份时退出状态为 3\n"
      "  -t, --today         显示本月的月历和今天的日期，不接受数字\n"
      "  -Y, --huangli       日期查询和 -t 加上这一天的黄历：值神、建除、星宿、纳音、\n"
      "                      冲煞、彭祖百忌、物候、星座、月相、日出日落和时辰\n"
      "      --place 地点    日出日落的地点：城市名(如 上海)或 '经度 纬度'(如\n"
      "                      '121.47 31.23')，默认北京\n"
      "  --color[=WHEN]      反色标出月历和年历中的今天：auto（默认，仅在终端上）、\n"
      "                      always（--color 即此）或 never\n"
      "  -i, --interactive   在终端里全屏显示月历，用键盘翻看，不接受数字\n"
      "  --ics 起始年 [结束年]\n"
      "                      把这些年的阳历节日写成 iCalendar 文件(UTF-8)，供日历\n"
      "                      程序导入；加 -l 有传统节日和节气，加 -H 有放假安排\n"
      "  --ics -L 月 日 起始年 [结束年] [--name 名称]\n"
      "                      每个农历年这一天的事件，如生日(闰月写作 闰6 或 r6)\n"
      "  --ics --anniversaries 起始年 [结束年]\n"
      "                      这些年里纪念日文件中的纪念日(见下)，不含阳历节日\n"
      "  --json 年 [月 [日]]\n"
      "                      这一年、这个月或这一天每天的全部信息写成 JSON(UTF-8)，\n"
      "                      供脚本读取；--json -t 为本月\n"
      "  --json 起始年..结束年\n"
      "                      这些年每天的全部信息，写成一个 JSON 文档\n"
      "  -a, --agenda[=天数]\n"
      "                      从今天(本地时区)起这些天(默认30，至多3660)里有事的日子，\n"
      "                      一天一行：节日、节气、放假、调休上班、数九、三伏、纪念日\n"
      "  -3                  紧凑格式：前一个月、这个月、后一个月并排，年 月或不带数字\n"
      "  -c, --compact [年 [月]]\n"
      "                      紧凑格式：一年各月并排，一行放得下几个就放几个(宽度为\n"
      "                      终端的列数，否则为 COLUMNS，否则为 80)；\n"
      "                      给出月份时只写这个月\n"
      "      --chinese-weekdays\n"
      "                      表头写作 日 一 二 三 四 五 六，日期查询写作 星期二\n"
      "  -M, --monday        每周从星期一开始\n"
      "      --sunday        每周从星期日开始（默认）\n"
      "  -W, --week-numbers  月历前加一列“周”：每行的 ISO 8601 周数\n"
      "      --no-week-numbers\n"
      "                      不显示周数\n"
      "      --no-config     不读取配置文件\n"
      "  -h, --help          显示本帮助并退出\n"
      "  -V, --version       显示版本并退出\n"
      "  --                  结束选项：其后的参数都是数字\n"
      "\n"
      "配置文件 $XDG_CONFIG_HOME/zhcal/config（默认 ~/.config/zhcal/config，\n"
      "Windows 上为 %APPDATA%\\zhcal\\config）每行一项“键 = 值”，# 之后是注释：\n"
      "  lunar = yes|no  holidays = yes|no  week-start = sunday|monday\n"
      "  color = auto|always|never  weekday-names = english|chinese\n"
      "  today = utc|local（日期查询的“今天”按 UTC 或本地时区，默认 UTC）\n"
      "  agenda-days = 30（-a 不带天数时看多少天）\n"
      "  week-numbers = yes|no（同 -W）\n"
      "  huangli = yes|no（同 -Y，也用于菜单的日期查询）  place = 上海（同 --place）\n"
      "  agenda-hou = yes|no（-a 也列出每候的第一天）\n"
      "命令行选项优先于配置文件。\n"
      "纪念日文件 zhcal/anniversaries 与配置文件在同一目录，每行一个纪念日:\n"
      "  农历|公历 月 日 名称 [第一次的年份]，如 农历 3 4 妈妈生日 1956；\n"
      "  -t 写出今天的纪念日，-a 写出将到的。--no-config 也不读取它。\n"
      "\n"
      "退出状态: 0 成功；1 没有这个月或这一天，或者读写出错；\n"
      "2 用法错误，或配置文件、纪念日文件有误；3 见 --strict。\n"
      "\n";
  at(text::lunar_date_line) = "农历:";
  at(text::lunar_year_open) = "年(";
  at(text::lunar_year_close) = "年)";
  at(text::lunar_leap) = "闰";
  at(text::solar_term_line) = "节气:";
  at(text::festival_line) = "传统节日:";
  at(text::lunar_out_of_range) = "农历:仅支持公元1年至9999年";
  set_run(text::lunar_month_1, {"正月", "二月", "三月", "四月", "五月", "六月", "七月", "八月",
                                "九月", "十月", "冬月", "腊月"});
  set_run(text::lunar_day_1,
          {"初一", "初二", "初三", "初四", "初五", "初六", "初七", "初八", "初九", "初十",
           "十一", "十二", "十三", "十四", "十五", "十六", "十七", "十八", "十九", "二十",
           "廿一", "廿二", "廿三", "廿四", "廿五", "廿六", "廿七", "廿八", "廿九", "三十"});
  set_run(text::solar_term_1, {"小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨",
                               "立夏", "小满", "芒种", "夏至", "小暑", "大暑", "立秋", "处暑",
                               "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"});
  set_run(text::festival_1, {"春节", "元宵节", "龙抬头", "端午节", "七夕节", "中元节", "中秋节",
                             "重阳节", "腊八节", "小年", "除夕"});
  set_run(text::stem_1, {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"});
  set_run(text::branch_1, {"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"});
  set_run(text::animal_1, {"鼠", "牛", "虎", "兔", "龙", "蛇", "马", "羊", "猴", "鸡", "狗", "猪"});
  at(text::pillar_year) = "年";
  at(text::pillar_month) = "月";
  at(text::pillar_day) = "日";
  set_run(text::nine_1, {"一九", "二九", "三九", "四九", "五九", "六九", "七九", "八九", "九九"});
  set_run(text::fu_1, {"初伏", "中伏", "末伏"});
  at(text::period_day) = "第%d天";
  set_run(text::more_festival_1,
          {"母亲节", "父亲节", "感恩节", "寒食节", "上巳节", "寒衣节", "下元节", "南方小年"});
  set_run(text::public_holiday_1,
          {"元旦", "春节", "清明节", "劳动节", "端午节", "中秋节", "国庆节"});
  set_run(text::jianchu_1,
          {"建", "除", "满", "平", "定", "执", "破", "危", "成", "收", "开", "闭"});
  set_run(text::zhishen_1, {"青龙", "明堂", "天刑", "朱雀", "金匮", "天德", "白虎", "玉堂", "天牢",
                            "玄武", "司命", "勾陈"});
  set_run(text::direction_1, {"东", "南", "西", "北"});
  set_run(text::hou_third_1, {"初候", "二候", "三候"});
  set_run(text::moon_phase_1, {"朔", "上弦", "望", "下弦"});
  at(text::page_zhishen) = "值神:";
  at(text::page_huangdao) = "(黄道日)";
  at(text::page_heidao) = "(黑道日)";
  at(text::page_jianchu) = "建除:";
  at(text::page_xiu) = "星宿:";
  at(text::page_nayin) = "纳音:";
  at(text::page_chong) = "冲";
  at(text::page_sha) = "煞";
  at(text::page_pengzu) = "彭祖百忌:";
  at(text::page_hou) = "物候:";
  at(text::page_sign) = "星座:";
  at(text::page_sign_end) = "座";
  at(text::page_moon) = "月相:";
  at(text::page_sunrise) = "日出";
  at(text::page_sunset) = "日落";
  at(text::page_day_length) = "昼长%d小时%d分";
  at(text::page_no_rise) = "当日不出";
  at(text::page_no_set) = "当日不落";
  at(text::page_polar_day) = "日出日落:极昼(太阳全天不落)";
  at(text::page_polar_night) = "日出日落:极夜(太阳全天不出)";
  at(text::page_shichen) = "时辰:";
  at(text::page_hour) = "时";
  at(text::page_early_zi) = "早子";
  at(text::page_late_zi) = "晚子";
  at(text::settings_place_value) = "place 的值应为城市名(如 上海)或经度 纬度(如 121.47 31.23): ";
  at(text::settings_place_range) = "place 的经度只能是 -180 到 180, 纬度只能是 -90 到 90: ";
  at(text::pillars_line) = "干支:";
  at(text::nine_line) = "数九:";
  at(text::fu_line) = "三伏:";
  at(text::more_festival_line) = "节日:";
  at(text::festival_suffix) = "节";
  at(text::term_beijing_time) = "(北京时间%d%d:%d%d)";
  at(text::term_local_time) = "(北京地方时%d%d:%d%d)";
  at(text::next_holiday_line) = "下一个节假日:";
  at(text::next_holiday_date) = "(%d年%d月%d日) 还有%d天";
  at(text::today_is_holiday) = "今天是";
  at(text::holiday_joiner) = "、";
  at(text::days_after) = "%d天后";
  at(text::days_before) = "%d天前";
  at(text::is_today) = "今天";
  at(text::week_column) = "周";
  at(text::from_lunar_needs_three) = "-L 需要三个参数: 农历的年 月 日";
  at(text::lunar_no_such_month) = "农历没有%d月";
  at(text::lunar_no_such_day) = "农历没有%d日";
  at(text::lunar_no_leap) = "农历%d年没有闰";
  at(text::lunar_short_month) = "农历%d年";
  at(text::lunar_has_no) = "没有";
  at(text::lunar_lookup_out_of_range) = "农历仅支持公元1年至9999年";
  at(text::summary_to) = "至";
  at(text::summary_day) = "日";
  at(text::holiday_mark_off) = "休";
  at(text::holiday_mark_work) = "班";
  at(text::holiday_off_line) = "放假:";
  at(text::holiday_make_up_line) = "调休上班:";
  at(text::holiday_working_day) = "工作日";
  at(text::holiday_weekend) = "周末";
  at(text::holidays_not_held) = "放假安排:尚无%d年的数据";
  at(text::holidays_statutory_only) = "放假安排:尚无%d年的通知,只标出法定假日和依法补假";
  at(text::holiday_statutory) = "(法定假日)";
  at(text::holiday_provisional) = "(%d年调休安排尚未公布)";
  at(text::help_holidays) =
      "放假安排: 内置国务院办公厅公布的%d年至%d年的安排；以后的年份只标出法定\n"
      "假日和依法补假，新的通知可以写入用户数据目录下的 zhcal/holidays.tsv\n"
      "(见手册页 zhcal(1))。\n";
  at(text::workday_numbers) = "-w 需要年、月、日三个数字，或者不带数字(今天)";
  at(text::workdays_add_numbers) = "--add-workdays 需要年、月、日三个数字，或者不带数字(今天)";
  at(text::workdays_count_numbers) = "--count-workdays 需要两个日期：年 月 日 年 月 日";
  at(text::workdays_reversed) = "--count-workdays 的第二个日期早于第一个";
  at(text::workdays_provisional_year) =
      "注意: %d年的调休安排尚未公布，只按法定假日、依法补假和星期计算";
  at(text::workdays_provisional_years) =
      "注意: %d年至%d年的调休安排尚未公布，只按法定假日、依法补假和星期计算";
  at(text::holiday_owed) = "补假(依法补假,具体日期以通知为准)";
  at(text::today_day_off) = "今天放假:";
  at(text::today_day_off_of) = "(第%d天,至%d月%d日)";
  at(text::strict_without_workdays) = "--strict 只用于 -w、--add-workdays 和 --count-workdays";
  at(text::holidays_unreadable) = "无法读取: ";
  at(text::holidays_field_count) = "应为三列: 日期、休或班、节日名称，以制表符或空格分隔";
  at(text::holidays_no_such_date) = "日期无效，应为实际存在的日期，格式如2027-01-01";
  at(text::holidays_bad_kind) = "第二列应为休、班或通知";
  at(text::holidays_empty_name) = "节日名称为空";
  at(text::holidays_bad_text) = "节日名称不是有效的UTF-8文本，或含有控制字符";
  at(text::holidays_listed_twice) = "这一天已经列过";
  at(text::holidays_year_listed_twice) = "这一年的通知行已经列过";
  at(text::notice_name) = "国务院办公厅关于%d年部分节假日安排的通知";
  at(text::notice_item) = "通知第%s项(%s)";
  at(text::notice_count) = "算得放假%d天,通知写的是共%d天";
  at(text::notice_weekday) = "%d月%d日不是%s,是%s";
  at(text::notice_work_on_weekday) = "%d月%d日上班,但这天是%s,不是周末";
  at(text::notice_festival_day) = "放假日期不含%d月%d日(%s)";
  at(text::notice_two_periods) = "%d月%d日已在通知第%s项(%s)放假";
  at(text::notice_festival_missing) = "通知里没有%s的放假安排";
  at(text::notice_title_year) = "标题是%d年的通知,放假日期却在%d年";
  at(text::notice_no_year) = "读不出年份: 标题或日期里应写明年份";
  at(text::notice_nothing) = "没有读出放假安排";
  at(text::notice_not_text) = "不是UTF-8或GBK文本";
  at(text::notice_unreadable) = "无法读取: ";
  at(text::notice_options_alone) = "%s 只用于 --notice";
  at(text::notice_saved) = "已把%d年的放假安排(%d行)写入 ";
  at(text::notice_year_saved_before) = "已有%d年的通知行,没有写入";
  at(text::notice_save_failed) = "无法写入: ";
  at(text::notice_no_data_dir) = "找不到用户数据目录(HOME 或 XDG_DATA_HOME 未设置),没有写入";
  set_run(text::notice_ordinal_1, {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"});
  set_run(text::notice_day_label_1,
          {"元旦", "正月初一", "清明", "劳动节", "五月初五", "八月十五", "国庆节"});
  set_run(text::arrangements_weekday_1, {"周日", "周一", "周二", "周三", "周四", "周五", "周六"});
  at(text::arrangements_date) = "%d月%d日(%s)";
  at(text::arrangements_year_date) = "%d年%d月%d日(%s)";
  at(text::arrangements_day) = "%d日(%s)";
  at(text::arrangements_to) = "至";
  at(text::arrangements_count) = "共%d天";
  at(text::arrangements_make_up) = "调休上班:";
  at(text::arrangements_joiner) = "、";
  at(text::arrangements_workdays) = "全年工作日%d天";
  at(text::arrangements_no_notice) = "尚无%d年的通知:只列出法定假日和依法补假";
  at(text::arrangements_numbers) = "-A 只接受一个年份";

  at(text::today_takes_no_numbers) = "-t 不接受数字: ";
  at(text::bad_color_when) = "--color 只能是 auto、always 或 never: ";
  at(text::today_line) = "今天:%d年%d月%d日 ";
  set_run(text::weekday_1, {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"});
  at(text::modes_conflict) = "%s 不能与 %s 同时使用";
  at(text::holidays_not_regular) = "无法读取: 不是普通文件";
  at(text::holidays_too_large) = "无法读取: 文件太大(超过16 MiB)";
  at(text::tui_not_a_terminal) = "交互界面需要终端";
  at(text::tui_no_sequences) = "这个控制台不支持虚拟终端序列, 交互界面无法显示";
  at(text::tui_month_title) = "%d年%d月";
  set_run(text::tui_weekday_1, {"日", "一", "二", "三", "四", "五", "六"});
  at(text::tui_date) = "%d年%d月%d日";
  at(text::tui_lunar_prefix) = "农历";
  at(text::tui_term_time) = "北京时间%d:%d%d";
  at(text::tui_key_move) = "hjkl:日周";
  at(text::tui_key_months) = "[]:月";
  at(text::tui_key_years) = "{}:年";
  at(text::tui_key_today) = "t:今天";
  at(text::tui_key_go) = "g:日期";
  at(text::tui_key_lunar) = "L:农历";
  at(text::tui_key_weeks) = "w:周数";
  at(text::tui_key_help) = "?:帮助";
  at(text::tui_key_quit) = "q:退出";
  at(text::tui_help_title) = "zhcal -i 的按键";
  at(text::tui_help_days) = "左右方向键, h l\t前一天, 后一天";
  at(text::tui_help_weeks) = "上下方向键, k j\t前一周, 后一周";
  at(text::tui_help_months) = "PgUp PgDn, [ ]\t前一月, 后一月";
  at(text::tui_help_years) = "{ }\t前一年, 后一年";
  at(text::tui_help_today) = "t\t回到今天";
  at(text::tui_help_go) = "g\t跳到公历日期, 如 2025 7 4";
  at(text::tui_help_lunar) = "L\t跳到农历日期, 如 2025 闰6 1 或 2025 r6 1";
  at(text::tui_help_week_column) = "w\t显示或隐藏周数(ISO 8601)";
  at(text::tui_help_help) = "?\t这个帮助";
  at(text::tui_help_quit) = "q, Ctrl-C\t退出";
  at(text::tui_help_suspend) = "Ctrl-Z\t挂起, 用 fg 回来";
  at(text::tui_help_prompt) = "在输入行: 回车确定, Esc 取消, 退格删除";
  at(text::tui_help_back) = "按任意键返回";
  at(text::tui_go_prompt) = "跳到日期(年 月 日): ";
  at(text::tui_lunar_prompt) = "跳到农历(年 月 日): ";
  at(text::tui_three_numbers) = "请输入年、月、日三个数";
  at(text::tui_too_small) = "终端太小: 至少需要%d列%d行";
  at(text::tui_year_edge) = "只能移动到公元1年至9999年之内, 其他年份请用 g 跳转";
  at(text::tui_int32_edge) = "年份超出32位有符号整数的范围";
  at(text::tui_year) = "年";
  at(text::tui_dumb_terminal) = "TERM=dumb 的终端不能移动光标, 交互界面无法显示";
  at(text::option_needs_value) = "选项需要参数: ";
  at(text::ics_too_few) = "参数太少";
  at(text::ics_year_range) = "年份不在1至9999之间: ";
  at(text::ics_years_reversed) = "起始年份晚于结束年份: ";
  at(text::lunar_month_syntax) = "农历月份应为1到12, 闰月写作闰6或r6: ";
  at(text::ics_name_without_lunar) = "--name 只用于 --ics -L";
  at(text::ics_bad_name) = "--name 的参数含有无效的字符";
  at(text::ics_no_lunar_month) = "农历没有%d月";
  at(text::ics_no_lunar_day) = "农历没有%d日";
  at(text::ics_no_arrangements) = "尚无%d年的放假安排";
  at(text::ics_no_arrangements_range) = "尚无%d年至%d年的放假安排";
  at(text::ics_birthday_out_of_range) = "农历%d年的这一天不在公元1年至9999年之内";
  at(text::ics_anniversary_never) = "农历%d年的这一天不在公元1年至9999年之内, 没有可导出的事件";
  at(text::ics_anniversary_never_range) =
      "农历%d年至%d年的这一天都不在公元1年至9999年之内, 没有可导出的事件";
  at(text::settings_unreadable) = "无法读取配置文件: ";
  at(text::settings_not_key_value) = "应为“键 = 值”的形式";
  at(text::settings_unknown_key) = "未知的设置项: ";
  at(text::settings_twice) = "警告: 设置项重复（第%d行已设置），以这一行为准: ";
  at(text::settings_lunar_value) = "lunar 的值只能是 yes 或 no: ";
  at(text::settings_holidays_value) = "holidays 的值只能是 yes 或 no: ";
  at(text::settings_week_start_value) = "week-start 的值只能是 sunday 或 monday: ";
  at(text::settings_color_value) = "color 的值只能是 auto、always 或 never: ";
  at(text::settings_not_regular) = "无法读取配置文件: 不是普通文件";
  at(text::settings_too_large) = "无法读取配置文件: 文件太大(超过64 KiB)";
  at(text::three_numbers) = "-3 需要年、月两个数字，或者不带数字(本月)";
  at(text::settings_weekday_names_value) = "weekday-names 的值只能是 english 或 chinese: ";
  at(text::settings_today_value) = "today 的值只能是 utc 或 local: ";
  at(text::settings_week_numbers_value) = "week-numbers 的值只能是 yes 或 no: ";
  at(text::anniversaries_unreadable) = "无法读取纪念日文件: ";
  at(text::anniversaries_not_regular) = "无法读取纪念日文件: 不是普通文件";
  at(text::anniversaries_too_large) = "无法读取纪念日文件: 文件太大(超过1 MiB)";
  at(text::anniversaries_fields) = "应为“农历或公历 月 日 名称 [年]”的形式";
  at(text::anniversaries_kind) = "第一项只能是农历或公历";
  at(text::anniversaries_month) = "没有这个月份(1至12, 农历闰月写作闰6或r6)";
  at(text::anniversaries_day) = "这个月没有这一天";
  at(text::anniversaries_year) = "年份只能是1至9999";
  at(text::anniversaries_text) = "名称含有控制字符或无效的UTF-8";
  at(text::anniversaries_twice) = "与第%d行重复";
  at(text::anniversary_birthday) = "生日";
  at(text::anniversary_age) = "%d岁";
  at(text::anniversary_years) = "(%d周年)";
  at(text::anniversary_year_lacks) = "该年没有";
  at(text::anniversary_moved_to) = "，改在";
  at(text::anniversary_this_year) = "该年";
  at(text::anniversary_no_thirtieth) = "没有三十";
  at(text::anniversary_no_february_29) = "该年没有2月29日，改在2月28日";
  at(text::anniversary_today) = "今天:";
  at(text::anniversaries_without_ics) = "--anniversaries 只用于 --ics";
  at(text::anniversaries_none) = "没有可导出的纪念日";
  at(text::json_numbers) = "--json 需要年 [月 [日]]、起止年份(起..止)，或者 -t(本月)";
  at(text::json_years_reversed) = "起始年份晚于结束年份: ";
  at(text::agenda_days_range) = "-a 的天数只能是 1 到 3660: ";
  at(text::settings_agenda_days_value) = "agenda-days 的值只能是 1 到 3660: ";
  at(text::agenda_day_off) = "放假";
  at(text::agenda_until) = "(至%d月%d日)";
  at(text::agenda_make_up) = "调休上班";
  at(text::place_option_value) = "--place 的值应为城市名(如 上海)或经度 纬度(如 '121.47 31.23'): ";
  at(text::place_option_range) = "--place 的经度只能是 -180 到 180, 纬度只能是 -90 到 90: ";
  at(text::settings_huangli_value) = "huangli 的值只能是 yes 或 no: ";
  at(text::settings_agenda_hou_value) = "agenda-hou 的值只能是 yes 或 no: ";
  at(text::tui_help_page) = "y\t显示或隐藏这一天的黄历";
  return t;
}();

constexpr bool every_text_is_set() {
  for (std::string_view s : utf8_texts)
    if (s.empty()) return false;
  return true;
}
static_assert(every_text_is_set());

// Texts end to end in one array: text i is bytes[end[i], end[i + 1]).
template <std::size_t size>
struct packed_texts {
  std::array<char, size> bytes{};
  std::array<std::uint32_t, text_count + 1> end{};
  [[nodiscard]] constexpr std::string_view of(text t) const {
    const auto i = static_cast<std::size_t>(t);
    return {bytes.data() + end[i], end[i + 1] - end[i]};
  }
};

// The texts so packed, for run time: the array above is for the compiler
// only, as each of its views would cost a relocation, and the page it
// writes, at every start.
inline constexpr std::size_t utf8_texts_size = [] {
  std::size_t size = 0;
  for (std::string_view s : utf8_texts) size += s.size();
  return size;
}();

inline constexpr packed_texts<utf8_texts_size> utf8_packed = [] {
  packed_texts<utf8_texts_size> p;
  std::size_t at = 0;
  for (std::size_t i = 0; i < text_count; ++i) {
    for (char c : utf8_texts[i]) p.bytes[at++] = c;
    p.end[i + 1] = static_cast<std::uint32_t>(at);
  }
  return p;
}();

constexpr std::string_view utf8_text(text t) { return utf8_packed.of(t); }

// The n-th text (0-based) of a run such as lunar_day_1 .. lunar_day_30.
constexpr text nth(text first, std::int32_t n) {
  return static_cast<text>(static_cast<std::int32_t>(first) + n);
}

}  // namespace zhcal
