# The views' forms: Monday first, -t, -3 and -c, Chinese weekday names, week numbers, -a.

# Weeks from Monday to Sunday: a year whose March starts on a Sunday, whose May
# ends on one and whose February is a leap one, with and without the 农历;
# a month view ending on a Sunday; the dialogue's views.
zhcal_add_cli(monday_year ARGS -M 2020)
zhcal_add_cli(monday_lunar_year ARGS --monday -l 2020)
zhcal_add_cli(monday_month ARGS 2020 -M 5)
# With the arrangements: a year whose 春节 month starts on a Sunday, and a
# month whose 班 falls on a Sunday, the last column, with the 农历 rows too.
zhcal_add_cli(monday_holidays_year ARGS -MH 2026)
zhcal_add_cli(monday_lunar_holidays ARGS -MlH 2025 1)
# -t and today's mark: May 2026 ends on a Sunday, a full last week; 2026-03-01
# is a Sunday, the last cell of its week, in the kept year text.
zhcal_add_cli(today_monday ARGS -tM --color=always TODAY 2026-05-31)
zhcal_add_cli(monday_year_marked ARGS -M --color=always 2026 TODAY 2026-03-01)
zhcal_add_dialogue(monday_views ARGS -M)

# -t by the local time zone, on either side of UTC midnight: in UTC+8 the new
# year has begun, in UTC-5 the old one has not ended. With -l its 农历 lines;
# October 2026 ends on a Saturday, whose full last week ends in a blank line
# already. --color=always marks today even into a file; auto and never do not.
# POSIX-style zones, which Windows' C runtime reads too, so these run under Wine as well.
zhcal_add_cli(today_east ARGS -t NOW "2026-12-31 23:30:00" TZ CST-8)
zhcal_add_cli(today_west ARGS --today --color=auto NOW "2027-01-01 00:30:00" TZ EST5)
zhcal_add_cli(today_lunar ARGS -lt --color=always TODAY 2026-10-08)
# Past 2262-04-11, where a clock counted in nanoseconds overflows 64 bits.
zhcal_add_cli(today_after_2262 ARGS -t TODAY 2300-01-01)
zhcal_add_dialogue(today_marked ARGS --color=always TODAY 2026-12-24)
# With -H: 休 and 班 after the numbers, outside the mark, and today's place in
# its period, the next holiday the one after it; a law's period joined across
# the weekend before its owed Monday; a working day's line as the query's.
zhcal_add_cli(today_holidays ARGS -ltH --color=always TODAY 2026-02-16)
zhcal_add_cli(today_owed_day ARGS -tH TODAY 2099-05-04)
zhcal_add_cli(today_working_day ARGS -tH TODAY 2099-05-05)
zhcal_add_cli(today_with_numbers ARGS 2026 -t STATUS 2 STDERR "zhcal: -t 不接受数字: 2026" ${see_help})
zhcal_add_cli(today_with_workday ARGS -t -w STATUS 2 STDERR "zhcal: -t 不能与 -w 同时使用" ${see_help})
zhcal_add_cli(color_unknown ARGS --color=yes STATUS 2
  STDERR "zhcal: --color 只能是 auto、always 或 never: --color=yes" ${see_help})
# The mark on a pseudo-terminal: each --color, NO_COLOR, TERM=dumb, and a pipe.
# Under Wine the terminal becomes a Windows console, whose virtual-terminal
# mode zhcal.exe turns on for the mark.
if(NOT CMAKE_CROSSCOMPILING OR wine_env)
  add_test(NAME today.mark_on_terminal
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/mark_on_terminal.sh $<TARGET_FILE:zhcal> ${FAKETIME}
            ${CMAKE_CURRENT_BINARY_DIR}/today.mark_on_terminal ${CMAKE_CROSSCOMPILING_EMULATOR})
  set_tests_properties(today.mark_on_terminal PROPERTIES TIMEOUT 300)
  if(wine_env)
    set_tests_properties(today.mark_on_terminal PROPERTIES FIXTURES_REQUIRED wine
                         ENVIRONMENT "${wine_env}")
  endif()
endif()

# -3 and -c, the compact form: across a year's end, today's month (marked only
# with --color=always), as many across as COLUMNS lets (one more column, one
# more month; anything but a positive number is 80), the 农历 rows with
# labels of two characters at most (a leap month's first day and 龙抬头 by
# the day, 父亲节 as 父亲, so that 南方小年 in -3 -l -H does not push 3 months
# past 120 columns), 休/班, Monday first, one month alone, the ends of the
# 32-bit years, and the usage errors.
zhcal_add_cli(three_year_end ARGS -3 2026 12)
zhcal_add_cli(three_today ARGS -3 --color=always TODAY 2026-12-24)
zhcal_add_cli(three_not_a_number_columns ARGS 2026 -3 12 COLUMNS 80x SAME_AS three_year_end)
zhcal_add_cli(three_narrow ARGS -3 2026 2 COLUMNS 41)
zhcal_add_cli(three_two_across ARGS -3 2026 2 COLUMNS 42)
zhcal_add_cli(three_lunar_leap ARGS -3l 2025 7 COLUMNS 160)
zhcal_add_cli(three_lunar_holidays ARGS -3 -l -H 2026 2 COLUMNS 120)
zhcal_add_cli(three_int32_start ARGS -3 -- -2147483648 1)
zhcal_add_cli(compact_year ARGS -c 2026)
zhcal_add_cli(compact_year_wide ARGS --compact -M 2026 COLUMNS 200)
zhcal_add_cli(compact_year_widest ARGS -c 2026 COLUMNS 2147483647)
zhcal_add_cli(compact_year_holidays ARGS -cH 2026 COLUMNS 100)
zhcal_add_cli(compact_month_lunar_holidays ARGS -c -lH 2026 2)
zhcal_add_cli(compact_year_not_held ARGS -cH 2003 COLUMNS 20)
zhcal_add_cli(three_with_today ARGS -3 -t STATUS 2 STDERR "zhcal: -3 不能与 -t 同时使用" ${see_help})
zhcal_add_cli(compact_with_ics ARGS --ics -c 2026 STATUS 2
  STDERR "zhcal: --ics 不能与 -c 同时使用" ${see_help})
zhcal_add_cli(three_with_compact ARGS -3c 2026 1 STATUS 2
  STDERR "zhcal: -3 不能与 -c 同时使用" ${see_help})
zhcal_add_cli(three_with_from_lunar ARGS -3 -L 2025 8 15 STATUS 2
  STDERR "zhcal: -3 不能与 -L 同时使用" ${see_help})
zhcal_add_cli(three_one_number ARGS -3 2026 STATUS 2
  STDERR "zhcal: -3 需要年、月两个数字，或者不带数字(本月)" ${see_help})
zhcal_add_cli(compact_three_numbers ARGS -c 2026 2 3 STATUS 2 STDERR "zhcal: 参数太多: 3" ${see_help})
zhcal_add_cli(three_month_13 ARGS -3 2026 13 STATUS 1 STDERR "zhcal: 没有13月")
# The year -3 is still typed "-03", or "-3" after "--".
zhcal_add_cli(year_minus_3 ARGS -03 2)
zhcal_add_cli(year_minus_3_after_dashes ARGS -- -3 2 SAME_AS year_minus_3)

# Chinese weekday names in the menu's views, by option and by setting: the
# month's header, the kept year text with today spliced out of it, the date
# query's weekday line, and the dialogue; English stays the default.
zhcal_add_cli(chinese_weekdays_month ARGS --chinese-weekdays -M 2026 3)
zhcal_add_cli(chinese_weekdays_year_marked ARGS --color=always 2026 CONFIG chinese_weekdays.conf
  TODAY 2026-03-01)
zhcal_add_cli(chinese_weekdays_date ARGS --chinese-weekdays 2026 12 22 TODAY 2026-12-01)
zhcal_add_dialogue(chinese_weekdays_views CONFIG chinese_weekdays.conf TODAY 2019-01-11)
zhcal_add_cli(settings_bad_weekday_names ARGS 2026 CONFIG bad_weekday_names.conf STATUS 2
  STDERR "zhcal: @CONFIG@:1: weekday-names 的值只能是 english 或 chinese: zh")
# -W, week-numbers = yes: a first column 周, each row's ISO week. January 2021
# starts in 2020's week 53 (Sunday and Monday first); 2005 and 2022 have the
# same shape, but their first rows are weeks 53 and 52, which the dialogue's
# kept year texts must tell apart; the label rows' and the marks' column;
# today's mark after a week cell (2026-03-01, a Sunday); the compact layouts.
zhcal_add_cli(weeks_month ARGS -W 2021 1)
zhcal_add_cli(weeks_monday_month ARGS --week-numbers -M 2021 1)
zhcal_add_cli(weeks_monday_year ARGS -MW 2022)
zhcal_add_cli(weeks_lunar_holidays ARGS -WlH 2026 2)
zhcal_add_cli(weeks_holidays_year ARGS -WH 2026)
zhcal_add_cli(weeks_today ARGS -tW --color=always TODAY 2026-03-01)
zhcal_add_cli(weeks_year_marked ARGS -W --color=always 2026 TODAY 2026-03-01)
zhcal_add_cli(weeks_three ARGS -3 -W 2021 1 COLUMNS 80)
zhcal_add_cli(weeks_compact ARGS -c -W -lH 2026 COLUMNS 100)
zhcal_add_cli(weeks_overridden ARGS --no-week-numbers 2020 2 CONFIG week_numbers.conf SAME_AS month)
zhcal_add_dialogue(week_numbers_views CONFIG week_numbers.conf TODAY 2021-01-11)
zhcal_add_cli(settings_bad_week_numbers ARGS 2026 CONFIG bad_week_numbers.conf STATUS 2
  STDERR "zhcal: @CONFIG@:1: week-numbers 的值只能是 yes 或 no: maybe")
# today = local: at 07:30 on New Year's Day in Beijing, 2027-01-01 is today,
# as -t says.
zhcal_add_cli(local_today_date ARGS 2027 1 1 NOW "2026-12-31 23:30:00" TZ CST-8
  CONFIG local_today.conf)
# The command line's date queries count from the local date without it: at
# 06:00 on 2027-01-04 in Beijing that day is today and 春节 33 days away, as -t
# says. The menu's stays UTC's, where 2027-01-04 is still a day away, unless
# today = local.
zhcal_add_cli(date_local_today ARGS 2027 1 4 NOW "2027-01-03 22:00:00" TZ CST-8)
zhcal_add_cli(lunar_date_local_today ARGS -l 2027 2 6 NOW "2027-01-03 22:00:00" TZ CST-8)
zhcal_add_cli(from_lunar_local_today ARGS -L 2027 1 1 NOW "2027-01-03 22:00:00" TZ CST-8
  SAME_AS lunar_date_local_today)
set(query_2027_01_04 ${CMAKE_CURRENT_SOURCE_DIR}/dialogues/query_2027_01_04.in)
zhcal_add_cli(menu_utc_today STDIN ${query_2027_01_04} NOW "2027-01-03 22:00:00" TZ CST-8)
zhcal_add_cli(menu_local_today STDIN ${query_2027_01_04} NOW "2027-01-03 22:00:00" TZ CST-8
  CONFIG local_today.conf)

# -a: what is coming, from the local date. Over 春节 2026: a holiday period
# with its last day, the make-up days, terms with their minute, the nines, an
# anniversary of each kind; 90 days over 三伏; 冬至 and 一九 today by the local
# date (the UTC date is the day before), then 元旦, in years far after the
# data, each without its notice.
zhcal_add_cli(agenda_spring_festival ARGS -a 40 NOW "2026-02-01 20:00:00" TZ CST-8
  ANNIVERSARIES agenda)
zhcal_add_cli(agenda_summer ARGS --agenda 90 NOW "2026-06-20 08:00:00" TZ CST-8)
zhcal_add_cli(agenda_winter ARGS -a 12 NOW "2098-12-20 20:00:00" TZ CST-8)
zhcal_add_cli(agenda_setting ARGS -a NOW "2026-02-10 08:00:00" TZ CST-8
  CONFIG agenda_days.conf ANNIVERSARIES agenda)
zhcal_add_cli(agenda_days_typed ARGS -a 7 NOW "2026-02-10 08:00:00" TZ CST-8
  CONFIG agenda_days.conf ANNIVERSARIES agenda SAME_AS agenda_setting)
zhcal_add_cli(agenda_without_holidays ARGS -a 10 --no-holidays NOW "2026-02-10 08:00:00"
  TZ CST-8)
zhcal_add_cli(agenda_days_0 ARGS -a 0 STATUS 2 STDERR "zhcal: -a 的天数只能是 1 到 3660: 0"
  ${see_help})
zhcal_add_cli(agenda_days_3661 ARGS --agenda 3661 STATUS 2
  STDERR "zhcal: -a 的天数只能是 1 到 3660: 3661" ${see_help})
zhcal_add_cli(agenda_two_numbers ARGS -a 30 2 STATUS 2 STDERR "zhcal: 参数太多: 2" ${see_help})
zhcal_add_cli(agenda_with_today ARGS -a -t STATUS 2 STDERR "zhcal: -a 不能与 -t 同时使用"
  ${see_help})
zhcal_add_cli(agenda_bad_setting ARGS -a CONFIG bad_agenda_days.conf STATUS 2
  STDERR "zhcal: @CONFIG@:1: agenda-days 的值只能是 1 到 3660: 3661")

# -Y: the day's page under the date query (-l and -L too) and -t, the place
# from --place (a name typed in each console's encoding, or numbers) or the
# settings; the menu's date query with huangli = yes; a polar night at a place
# by numbers; a bad place on the command line and in the settings file.
zhcal_add_cli(page_date ARGS -Y 2027 2 6 TODAY 2027-01-03)
zhcal_add_cli(page_lunar_place ARGS -lY --place "121.47 31.23" 2027-02-06 TODAY 2027-01-03)
zhcal_add_cli(page_from_lunar ARGS --huangli -L 2026 8 15 TODAY 2027-01-03)
zhcal_add_cli(page_polar_night ARGS -Y --place "25.0 70.0" 2026 12 21 TODAY 2027-01-03)
zhcal_add_cli(page_today ARGS -tY NOW "2027-01-03 04:30:00" TZ CST-8)
zhcal_add_cli(page_today_late_zi ARGS -t NOW "2027-01-03 15:10:00" TZ CST-8 CONFIG huangli.conf)
zhcal_add_cli(page_setting ARGS 2027 2 6 CONFIG huangli.conf TODAY 2027-01-03)
# (Under Wine a run with a settings file gets an argument with a space split in two.)
zhcal_add_cli(page_setting_overridden ARGS --place "116.4 39.9" 2027 2 6 CONFIG huangli.conf
  TODAY 2027-01-03 NOT_WINDOWS)
zhcal_add_dialogue(page_menu CONFIG huangli.conf TODAY 2027-01-03)
if(NOT WIN32)
  foreach(enc IN LISTS dialogue_encodings)
    zhcal_add_run(cli.${enc}.page_place_name ${enc} -DTODAY=2027-01-03
      "-DARGS=-lY|--place|上海|2027-02-06" -DARGS_IN_ENCODING=ON -DINPUT=/dev/null
      -DEXPECTED=${CMAKE_CURRENT_SOURCE_DIR}/cli/page_setting.out)
  endforeach()
endif()
zhcal_add_cli(page_bad_place ARGS -Y --place "121.47" 2027 2 6 STATUS 2
  STDERR "zhcal: --place 的值应为城市名(如 上海)或经度 纬度(如 '121.47 31.23'): 121.47" ${see_help})
zhcal_add_cli(page_place_range ARGS 2027 2 6 --place "121 91" STATUS 2
  STDERR "zhcal: --place 的经度只能是 -180 到 180, 纬度只能是 -90 到 90: 121 91" ${see_help})
zhcal_add_cli(settings_bad_place ARGS -Y 2027 2 6 CONFIG bad_place.conf STATUS 2
  STDERR "zhcal: @CONFIG@:2: place 的值应为城市名(如 上海)或经度 纬度(如 121.47 31.23): 东京")
zhcal_add_cli(settings_place_range ARGS -Y 2027 2 6 CONFIG place_range.conf STATUS 2
  STDERR "zhcal: @CONFIG@:1: place 的经度只能是 -180 到 180, 纬度只能是 -90 到 90: 190 30")
# -a with each 候's first day (agenda-hou = yes), beside the 朔 and 望 it always lists.
zhcal_add_cli(agenda_hou ARGS -a 20 TODAY 2027-01-03 CONFIG agenda_hou.conf)
