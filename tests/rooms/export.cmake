# --ics and --json.

# --ics: the writer, the arguments and the anniversary's customary days.
target_sources(zhcal_unit_tests PRIVATE ics_test.cpp)

# One year of each kind: the solar holidays (清明节 on the term's day), -l's festivals and terms,
# -H's periods and make-up days, and an anniversary on 闰六月三十 in a year with a 29-day leap
# month, a year without one, and a year whose 六月 has 29 days, its name escaped.
zhcal_add_ics(solar_2025 ARGS --ics 2025)
zhcal_add_ics(lunar_2025 ARGS --ics -l 2025)
zhcal_add_ics(holidays_2026 ARGS --ics -H 2026)
zhcal_add_ics(anniversary ARGS --ics -L r6 30 2025 2027 "--name=Li Lei, 1985")
# Years before the arrangements: one line for each run of them, after the file.
zhcal_add_cli(ics_years_not_held ARGS --ics -H 2001 2004 STDOUT /dev/null
  STDERR "zhcal: 尚无2001年至2003年的放假安排")
zhcal_add_cli(ics_year_not_held ARGS --ics -lH 2003 STDOUT /dev/null
  STDERR "zhcal: 尚无2003年的放假安排")
# A year far after the data: its statutory days, each saying that the year's 调休 is not known.
zhcal_add_ics(holidays_2099 ARGS --ics -H 2099)
# 腊月廿九 of lunar 9999 falls in 10000: that year has no event, and a note says so.
zhcal_add_cli(ics_anniversary_after_9999 ARGS --ics -L 12 29 9998 9999 STDOUT /dev/null
  STDERR "zhcal: 农历9999年的这一天不在公元1年至9999年之内")
# Errors: nothing on standard output.
zhcal_add_cli(ics_no_year ARGS --ics -l STATUS 2 STDERR "zhcal: 参数太少" ${see_help})
zhcal_add_cli(ics_year_0 ARGS --ics 0 STATUS 2 STDERR "zhcal: 年份不在1至9999之间: 0" ${see_help})
zhcal_add_cli(ics_years_reversed ARGS --ics 2026 2025 STATUS 2
  STDERR "zhcal: 起始年份晚于结束年份: 2026 2025" ${see_help})
zhcal_add_cli(ics_name_needs_value ARGS --ics -L 8 15 2025 --name STATUS 2
  STDERR "zhcal: 选项需要参数: --name" ${see_help})
zhcal_add_cli(name_without_ics ARGS --name x 2025 STATUS 2
  STDERR "zhcal: --name 只用于 --ics -L" ${see_help})
# A calendar holds at least one event: 腊月初四 of lunar 9999 falls in 10000.
zhcal_add_cli(ics_anniversary_never ARGS --ics -L 12 4 9999 STATUS 1
  STDERR "zhcal: 农历9999年的这一天不在公元1年至9999年之内, 没有可导出的事件")
zhcal_add_cli(ics_lunar_month_13 ARGS --ics -L 13 1 2025 STATUS 1 STDERR "zhcal: 农历没有13月")
zhcal_add_cli(ics_lunar_day_31 ARGS --ics -L 1 31 2025 STATUS 1 STDERR "zhcal: 农历没有31日")
zhcal_add_cli(ics_write_error ARGS --ics -l 2025 STDOUT /dev/full STATUS 1
  STDERR "zhcal: 写入错误: No space left on device")

# The iCalendar export of 1901-2100 read by python3-icalendar, against the lunar module's days,
# the arrangements' data file, PyEphem's term instants and zhcal's own date queries; parts of it
# imported into calcurse and into khal (twice: the second import updates by UID) and read back.
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME ics.reference
    COMMAND ${ZHCAL_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/ics_reference.py $<TARGET_FILE:zhcal>
            $<TARGET_FILE:lunar_dump> $<TARGET_FILE:astro_dump>
            ${PROJECT_SOURCE_DIR}/data/cn-holidays.tsv ${CALCURSE} ${KHAL})
  set_tests_properties(ics.reference PROPERTIES TIMEOUT 120)
endif()

# --json: the writer, the terms' UTC minutes, a day's facts and the command line.
target_sources(zhcal_unit_tests PRIVATE json_test.cpp)

# A month of the built-in notice (春节's days off, its make-up Saturdays, 雨水, 元宵节 and
# 情人节), and -t's; a day of the years before Beijing time (立春 by the mean time, in UTC);
# a day beyond the 农历's years; -l and -H change nothing.
zhcal_add_json(month_2026_02 ARGS --json 2026 2)
zhcal_add_json(today ARGS --json -t SAME_AS month_2026_02)
zhcal_add_json(options_irrelevant ARGS -lH --json 2026 2 SAME_AS month_2026_02)
zhcal_add_json(mean_time_term ARGS --json 1905 2 4)
zhcal_add_json(beyond_lunar ARGS --json 10000 1 1)
# The user's names, quotes and backslashes escaped (Wine keeps its own %APPDATA%).
if(NOT WIN32)
  zhcal_add_json(user_names ARGS --json 2099 1 DATA_HOME ${user}/json_names)
endif()
# Its errors, as the views': nothing on standard output, the same statuses.
zhcal_add_cli(json_no_numbers ARGS --json STATUS 2
  STDERR "zhcal: --json 需要年 [月 [日]]、起止年份(起..止)，或者 -t(本月)" ${see_help})
zhcal_add_cli(json_february_30 ARGS --json 2026 2 30 STATUS 1 STDERR "zhcal: 2月没有30")
zhcal_add_cli(json_month_13 ARGS --json 2026 13 STATUS 1 STDERR "zhcal: 没有13月")
zhcal_add_cli(json_today_takes_no_numbers ARGS --json -t 2026 STATUS 2
  STDERR "zhcal: -t 不接受数字: 2026" ${see_help})
foreach(other IN ITEMS --ics -i -w -L -3 -c)
  zhcal_add_cli(json_with${other} ARGS --json ${other} 2026 STATUS 2
    STDERR "zhcal: --json 不能与 ${other} 同时使用" ${see_help})
endforeach()
zhcal_add_cli(json_write_error ARGS --json 2026 STDOUT /dev/full STATUS 1
  STDERR "zhcal: 写入错误: No space left on device")
zhcal_add_cli(json_years_reversed ARGS --json 2026..2025 STATUS 2
  STDERR "zhcal: 起始年份晚于结束年份: 2026..2025" ${see_help})
zhcal_add_cli(json_years_and_a_month ARGS --json 2025..2026 3 STATUS 2
  STDERR "zhcal: 参数太多: 3" ${see_help})
zhcal_add_cli(json_years_without_json ARGS 2025..2026 STATUS 2
  STDERR "zhcal: 不是32位有符号整数: 2025..2026" ${see_help})
zhcal_add_cli(json_years_write_error ARGS --json 2025..2026 STDOUT /dev/full STATUS 1
  STDERR "zhcal: 写入错误: No space left on device")
zhcal_add_cli(json_holidays_fault ARGS --json 2026 DATA_HOME ${user}/bad_kind STATUS 1
  STDERR "zhcal: ${user}/bad_kind/zhcal/holidays.tsv:1: 第二列应为休、班或通知" NOT_WINDOWS)
# Every day of 1901-2100 read by Python's json against datetime, PyEphem's terms, the lunar
# and almanac dumps, the holidays data and the date queries; and the document read by jq.
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME json.reference_1901_2100
    COMMAND ${ZHCAL_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/json_reference.py $<TARGET_FILE:zhcal>
            $<TARGET_FILE:lunar_dump> $<TARGET_FILE:almanac_dump>
            ${PROJECT_SOURCE_DIR}/data/cn-holidays.tsv)
  set_tests_properties(json.reference_1901_2100 PROPERTIES TIMEOUT 180)
  add_test(NAME json.years COMMAND ${ZHCAL_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/json_years.py
                                   $<TARGET_FILE:zhcal>)
  set_tests_properties(json.years PROPERTIES TIMEOUT 60)
  add_test(NAME json.jq COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/json_jq.sh $<TARGET_FILE:zhcal>)
  set_tests_properties(json.jq PROPERTIES TIMEOUT 60 SKIP_RETURN_CODE 77)
endif()
