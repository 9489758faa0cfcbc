# The holiday arrangements: -H, -w, the user's holidays.tsv and the workday counts.

# The holiday arrangements (-H, -w, the user's holidays.tsv).
target_sources(zhcal_unit_tests PRIVATE holidays_test.cpp workdays_test.cpp notice_test.cpp)
target_compile_definitions(zhcal_unit_tests PRIVATE
  ZHCAL_HOLIDAYS_DATA="${PROJECT_SOURCE_DIR}/data/cn-holidays.tsv")
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME holidays.built_in_table_current
    COMMAND ${ZHCAL_PYTHON} ${PROJECT_SOURCE_DIR}/src/holidays/built_in_table.py --check)
endif()

# -H in the grids and the date query: a 春节 month with 休 and 班, the 2020
# extension, a year with its one-off period, years outside the data (before it;
# far after it, its statutory days, the note after the 农历 lines), with -l.
zhcal_add_cli(holidays_spring_month ARGS -H 2026 2)
zhcal_add_cli(holidays_2020_extension ARGS --holidays 2020 2)
zhcal_add_cli(holidays_year ARGS -H 2015)
zhcal_add_cli(holidays_not_held_year ARGS -H 2003)
zhcal_add_cli(holidays_provisional_month ARGS -lH 2099 2)
zhcal_add_cli(holidays_provisional_date ARGS -H 2099 1 22 TODAY 2019-01-11)
zhcal_add_cli(holidays_lunar_month ARGS -lH 2026 2)
zhcal_add_cli(holidays_lunar_out_of_range ARGS -lH 10000 1)
zhcal_add_cli(holidays_lunar_date ARGS -lH 2026 2 17 TODAY 2019-01-11)
zhcal_add_dialogue(holidays_queries ARGS -H TODAY 2019-01-11)

# -w: each answer and its status (-l and -H change nothing); every failure is 2.
zhcal_add_cli(workday_off ARGS -w 2026 2 16 STATUS 1)
zhcal_add_cli(workday_off_iso ARGS -w 2026-02-16 STATUS 1 SAME_AS workday_off)
zhcal_add_cli(workday_make_up ARGS --workday 2026 2 14)
zhcal_add_cli(workday_working ARGS -lHw 2026 3 2)
zhcal_add_cli(workday_weekend ARGS 2026 3 7 -w STATUS 1)
zhcal_add_cli(workday_not_held ARGS -w 2003 1 1 STATUS 2 STDERR "zhcal: 放假安排:尚无2003年的数据")
# After the data: a statutory day, and the week, provisional, answered as any other day.
zhcal_add_cli(workday_statutory ARGS -w 2099 1 22 STATUS 1)
zhcal_add_cli(workday_provisional_working ARGS -w 2099 1 8)
zhcal_add_cli(workday_provisional_weekend ARGS -w 2099 1 10 STATUS 1)
zhcal_add_cli(workday_no_such_day ARGS -w 2026 2 29 STATUS 2 STDERR "zhcal: 2月没有29")
zhcal_add_cli(workday_no_such_month ARGS -w 2026 0 1 STATUS 2 STDERR "zhcal: 没有0月")
zhcal_add_cli(workday_two_numbers ARGS -w 2026 2 STATUS 2
  STDERR "zhcal: -w 需要年、月、日三个数字，或者不带数字(今天)" ${see_help})
zhcal_add_cli(workday_bad_option ARGS -w -x STATUS 2 STDERR "zhcal: 无效的选项 -- x" ${see_help})
zhcal_add_cli(workday_write_error ARGS -w 2026 3 2 STDOUT /dev/full STATUS 2
  STDERR "zhcal: 写入错误: No space left on device")
# Today by the local time zone: 2026-02-14 (a 班 Saturday) and 02-15 (休)
# either side of midnight in Beijing and in New York. Wine's C runtime does
# not take TZ, so these run on POSIX only.
zhcal_add_cli(workday_today_utc ARGS -w NOW "2026-02-14 20:00:00" TZ UTC NOT_WINDOWS)
zhcal_add_cli(workday_today_beijing ARGS -w NOW "2026-02-14 20:00:00" TZ Asia/Shanghai STATUS 1
  NOT_WINDOWS)
zhcal_add_cli(workday_today_new_york ARGS -w NOW "2026-02-15 02:00:00" TZ America/New_York
  NOT_WINDOWS)

# The user's holidays.tsv: a year added (a name GBK cannot show comes out as
# '?'), days of a built-in year amended and the rest of it kept, each kind of faulty
# line, a file that cannot be read; and a faulty file is not read at all by a
# run that does not show the arrangements. Wine keeps its own %APPDATA%, so
# these run on POSIX only; the parsing is the same code there.

zhcal_add_cli(holidays_added ARGS -H 2099 1 DATA_HOME ${user}/added NOT_WINDOWS)
zhcal_add_cli(holidays_added_date ARGS -H 2099 1 20 TODAY 2019-01-11 DATA_HOME ${user}/added
  NOT_WINDOWS)
zhcal_add_cli(workday_user_added ARGS -w 2099 1 3 DATA_HOME ${user}/added NOT_WINDOWS)
zhcal_add_cli(holidays_replaced ARGS -H 2026 2 DATA_HOME ${user}/replaced NOT_WINDOWS)
# A user's line decides its own day only: a company's day off added to a
# built-in year, a built-in day off taken back by 班 on a weekday, the rest of
# the year kept; a year marked complete by its 通知 line is not provisional.
zhcal_add_cli(workday_user_day_off ARGS -w 2026 12 21 DATA_HOME ${user}/amended STATUS 1
  NOT_WINDOWS)
zhcal_add_cli(workday_user_takes_back ARGS -w 2026 2 18 DATA_HOME ${user}/amended NOT_WINDOWS)
zhcal_add_cli(workday_user_rest_kept ARGS -w 2026 2 17 DATA_HOME ${user}/amended STATUS 1
  NOT_WINDOWS)
# Columns lined up by runs of spaces (and tabs) as well as by one tab; the name keeps its inner space.
zhcal_add_cli(workday_user_spaces ARGS -w 2026 12 21 DATA_HOME ${user}/spaces STATUS 1
  NOT_WINDOWS)
zhcal_add_cli(workday_user_spaces_make_up ARGS -w 2026 2 18 DATA_HOME ${user}/spaces
  SAME_AS workday_user_takes_back NOT_WINDOWS)
zhcal_add_cli(workday_user_complete ARGS -w 2099 1 8 DATA_HOME ${user}/complete NOT_WINDOWS)
zhcal_add_cli(holidays_replaced_other_year ARGS -H 2025 1 29 TODAY 2019-01-11
  DATA_HOME ${user}/replaced NOT_WINDOWS)
foreach(fault IN ITEMS
    "field_count|2|应为三列: 日期、休或班、节日名称，以制表符或空格分隔"
    "no_such_date|2|日期无效，应为实际存在的日期，格式如2027-01-01"
    "bad_kind|1|第二列应为休、班或通知"
    "empty_name|1|节日名称为空"
    "bad_text|1|节日名称不是有效的UTF-8文本，或含有控制字符"
    "listed_twice|3|这一天已经列过"
    "year_twice|3|这一年的通知行已经列过")
  string(REPLACE "|" ";" parts "${fault}")
  list(GET parts 0 name)
  list(GET parts 1 line)
  list(GET parts 2 reason)
  zhcal_add_cli(holidays_fault_${name} ARGS -H 2026 2 DATA_HOME ${user}/${name} STATUS 1
    STDERR "zhcal: ${user}/${name}/zhcal/holidays.tsv:${line}: ${reason}" NOT_WINDOWS)
endforeach()
zhcal_add_cli(workday_fault ARGS -w 2026 3 2 DATA_HOME ${user}/bad_kind STATUS 2
  STDERR "zhcal: ${user}/bad_kind/zhcal/holidays.tsv:1: 第二列应为休、班或通知" NOT_WINDOWS)
zhcal_add_cli(holidays_unreadable ARGS -H DATA_HOME ${user}/unreadable STATUS 1
  STDERR "zhcal: ${user}/unreadable/zhcal/holidays.tsv: 无法读取: Is a directory" NOT_WINDOWS)
zhcal_add_cli(holidays_file_unread ARGS 2020 2 DATA_HOME ${user}/bad_kind NOT_WINDOWS)
# A holidays file of 1 TiB, refused with the statuses of a file that cannot be read.
zhcal_add_cli(holidays_huge ARGS -H 2026 2 DATA_HOME HUGE STATUS 1
  STDERR "zhcal: @DATA_HOME@/zhcal/holidays.tsv: 无法读取: 文件太大(超过16 MiB)" NOT_WINDOWS)
zhcal_add_cli(workday_huge ARGS -w 2026 2 14 DATA_HOME HUGE STATUS 2
  STDERR "zhcal: @DATA_HOME@/zhcal/holidays.tsv: 无法读取: 文件太大(超过16 MiB)" NOT_WINDOWS)
# A FIFO without a writer, and a device that never ends, as the user's file:
# refused at once rather than waited on or read for ever.
if(NOT WIN32)
  set(special ${CMAKE_CURRENT_BINARY_DIR}/holidays-special)
  file(MAKE_DIRECTORY ${special}/fifo/zhcal ${special}/device/zhcal)
  if(NOT EXISTS ${special}/fifo/zhcal/holidays.tsv)
    execute_process(COMMAND mkfifo ${special}/fifo/zhcal/holidays.tsv COMMAND_ERROR_IS_FATAL ANY)
  endif()
  file(CREATE_LINK /dev/zero ${special}/device/zhcal/holidays.tsv SYMBOLIC)
  foreach(kind IN ITEMS fifo device)
    zhcal_add_cli(workday_${kind} ARGS -w 2026 2 14 DATA_HOME ${special}/${kind} STATUS 2
      STDERR "zhcal: ${special}/${kind}/zhcal/holidays.tsv: 无法读取: 不是普通文件")
    foreach(enc IN LISTS dialogue_encodings)
      set_tests_properties(cli.${enc}.workday_${kind} PROPERTIES TIMEOUT 20)
    endforeach()
  endforeach()
endif()
# The whole data file as a user's file: every year replaced by the same, read
# in more than one piece.
configure_file(${PROJECT_SOURCE_DIR}/data/cn-holidays.tsv
               ${CMAKE_CURRENT_BINARY_DIR}/holidays-full/zhcal/holidays.tsv COPYONLY)
zhcal_add_cli(holidays_full_file ARGS -H 2020 2 DATA_HOME ${CMAKE_CURRENT_BINARY_DIR}/holidays-full
  NOT_WINDOWS)

# --add-workdays and --count-workdays: through 春节 2026 either way (N typed
# after = or as the next argument), today by the local date, a year's count;
# in the provisional years (far from any data) with their warning, and a
# whole such year exact: 2099's 261 weekdays less 13 statutory days; the
# user's file counted; and every failure, status 2.
set(provisional_2099 "zhcal: 注意: 2099年的调休安排尚未公布，只按法定假日、依法补假和星期计算")
zhcal_add_cli(workdays_add ARGS --add-workdays 5 2026 2 10)
zhcal_add_cli(workdays_add_iso ARGS --add-workdays 5 2026-02-10 SAME_AS workdays_add)
zhcal_add_cli(workdays_add_back ARGS --add-workdays=-5 2026 2 24)
zhcal_add_cli(workdays_add_back_next ARGS 2026 2 24 --add-workdays -5 SAME_AS workdays_add_back)
zhcal_add_cli(workdays_add_today ARGS --add-workdays 1 NOW "2026-02-13 20:00:00" TZ Asia/Shanghai
  SAME_AS workdays_add NOT_WINDOWS)
zhcal_add_cli(workdays_count ARGS --count-workdays 2026 1 1 2026 12 31)
zhcal_add_cli(workdays_count_iso ARGS --count-workdays 2026-01-01 2026-12-31 SAME_AS workdays_count)
zhcal_add_cli(workdays_count_iso_second ARGS --count-workdays 2026 1 1 2026-12-31
  SAME_AS workdays_count)
zhcal_add_cli(workdays_count_options_last ARGS 2026 1 1 2026 12 31 --count SAME_AS workdays_count)
zhcal_add_cli(workdays_add_provisional ARGS --add-workdays 5 2099 4 30 STDERR ${provisional_2099})
zhcal_add_cli(workdays_count_provisional ARGS --count-workdays 2099 1 1 2099 12 31
  STDERR ${provisional_2099})
zhcal_add_cli(workdays_count_provisional_years ARGS --count-workdays 2098 1 1 2099 12 31
  STDERR "zhcal: 注意: 2098年至2099年的调休安排尚未公布，只按法定假日、依法补假和星期计算")
# --strict: the same answers, status 3 where they rest on a year without a
# notice (a day by the week, an owed day, a span reaching one); a statutory
# day and the built-in years as without it; with another mode a usage error.
zhcal_add_cli(strict_count ARGS --strict --count-workdays 2099 1 1 2099 12 31 STATUS 3
  SAME_AS workdays_count_provisional STDERR ${provisional_2099})
zhcal_add_cli(strict_add ARGS --add-workdays 5 2099 4 30 --strict STATUS 3
  SAME_AS workdays_add_provisional STDERR ${provisional_2099})
zhcal_add_cli(strict_count_announced ARGS --strict --count-workdays 2026 1 1 2026 12 31
  SAME_AS workdays_count)
zhcal_add_cli(strict_workday_provisional ARGS -w --strict 2099 1 8 STATUS 3
  SAME_AS workday_provisional_working)
zhcal_add_cli(strict_workday_owed ARGS --strict -w 2099 5 4 STATUS 3)
zhcal_add_cli(strict_workday_statutory ARGS --strict -w 2099 1 22 STATUS 1 SAME_AS workday_statutory)
zhcal_add_cli(strict_workday_announced ARGS --strict -w 2026 2 16 STATUS 1 SAME_AS workday_off)
zhcal_add_cli(strict_workday_complete ARGS --strict -w 2099 1 8 DATA_HOME ${user}/complete
  SAME_AS workday_user_complete NOT_WINDOWS)
zhcal_add_cli(strict_with_month ARGS --strict 2099 5 STATUS 2
  STDERR "zhcal: --strict 只用于 -w、--add-workdays 和 --count-workdays" ${see_help})
zhcal_add_cli(workdays_user_day_off ARGS --count-workdays 2026 12 21 2026 12 25
  DATA_HOME ${user}/amended NOT_WINDOWS)
zhcal_add_cli(workdays_count_not_held ARGS --count-workdays 2003 12 1 2004 1 31 STATUS 2
  STDERR "zhcal: 放假安排:尚无2003年的数据")
# The day a count starts from is not counted: with a user's line for
# 2003-12-31 alone, 2003-12-30 starts a count as that day does.
zhcal_add_cli(workdays_add_from_unknown_day ARGS --add-workdays 1 2003 12 30
  DATA_HOME ${user}/one_day_2003 NOT_WINDOWS)
zhcal_add_cli(workdays_add_beyond ARGS --add-workdays 2147483647 2026 1 1 STATUS 2
  STDERR "zhcal: 放假安排:尚无10000年的数据")
zhcal_add_cli(workdays_add_before ARGS --add-workdays -2147483648 2026 1 1 STATUS 2
  STDERR "zhcal: 放假安排:尚无2003年的数据")
zhcal_add_cli(workdays_reversed ARGS --count-workdays 2026 3 2 2026 3 1 STATUS 2
  STDERR "zhcal: --count-workdays 的第二个日期早于第一个")
zhcal_add_cli(workdays_count_no_such_day ARGS --count-workdays 2026 1 1 2026 2 30 STATUS 2
  STDERR "zhcal: 2月没有30")
zhcal_add_cli(workdays_count_five_numbers ARGS --count-workdays 2026 1 1 2026 2 STATUS 2
  STDERR "zhcal: --count-workdays 需要两个日期：年 月 日 年 月 日" ${see_help})
zhcal_add_cli(workdays_count_seven_numbers ARGS --count-workdays 2026 1 1 2026 2 1 8 STATUS 2
  STDERR "zhcal: 参数太多: 8" ${see_help})
zhcal_add_cli(workdays_add_two_numbers ARGS --add-workdays 1 2026 2 STATUS 2
  STDERR "zhcal: --add-workdays 需要年、月、日三个数字，或者不带数字(今天)" ${see_help})
zhcal_add_cli(workdays_add_not_a_number ARGS --add-workdays 5x 2026 2 10 STATUS 2
  STDERR "zhcal: 不是32位有符号整数: 5x" ${see_help})
zhcal_add_cli(workdays_add_no_value ARGS --add-workdays STATUS 2
  STDERR "zhcal: 选项需要参数: --add-workdays" ${see_help})
zhcal_add_cli(workdays_with_workday ARGS -w --add-workdays 1 STATUS 2
  STDERR "zhcal: -w 不能与 --add-workdays 同时使用" ${see_help})
zhcal_add_cli(workdays_both ARGS --count-workdays --add-workdays 1 STATUS 2
  STDERR "zhcal: --count-workdays 不能与 --add-workdays 同时使用" ${see_help})
zhcal_add_cli(workdays_write_error ARGS --add-workdays 1 2026 3 2 STDOUT /dev/full STATUS 2
  STDERR "zhcal: 写入错误: No space left on device")
zhcal_add_cli(workdays_fault ARGS --count-workdays 2026 3 2 2026 3 6 DATA_HOME ${user}/bad_kind
  STATUS 2 STDERR "zhcal: ${user}/bad_kind/zhcal/holidays.tsv:1: 第二列应为休、班或通知" NOT_WINDOWS)
zhcal_add_cli(settings_not_read_for_workdays ARGS --add-workdays 5 2026 2 10 CONFIG bad_value.conf
  SAME_AS workdays_add)

# --notice: each year 2010-2026 of the data written as notices in several
# shapes (tests/notice_texts.py) and read back by --tsv equal to the data;
# a made-up 2027 notice shown as -A shows a year, from a file, from standard
# input, in GBK, and as holidays.tsv lines; one small text for each fault,
# status 1 and nothing on standard output.
set(notice ${CMAKE_CURRENT_SOURCE_DIR}/notice)
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME holidays.notice_texts_2010_2026
    COMMAND ${ZHCAL_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/notice_texts.py $<TARGET_FILE:zhcal>
            ${PROJECT_SOURCE_DIR}/data/cn-holidays.tsv)
endif()
# Under Wine a file is named by its Windows path: there the texts come on
# standard input.
zhcal_add_cli(notice_made_up ARGS --notice ${notice}/made_up_2027.txt SAME_AS notice_made_up_stdin
  NOT_WINDOWS)
zhcal_add_cli(notice_made_up_stdin ARGS --notice - STDIN ${notice}/made_up_2027.txt)
zhcal_add_cli(notice_made_up_gbk ARGS --notice - STDIN ${notice}/made_up_2027.gbk.txt
  SAME_AS notice_made_up_stdin)
zhcal_add_cli(notice_made_up_tsv ARGS --notice ${notice}/made_up_2027.txt --tsv NOT_WINDOWS)
foreach(fault IN ITEMS
    "count|通知第二项(春节): 算得放假9天,通知写的是共8天"
    "weekday|通知第二项(春节): 2月5日不是星期四,是星期五"
    "work_on_weekday|通知第二项(春节): 2月4日上班,但这天是星期四,不是周末"
    "festival_day|通知第五项(端午节): 放假日期不含6月9日(五月初五)"
    "two_periods|通知第七项(国庆节): 10月1日已在通知第六项(中秋节)放假"
    "festival_missing|${notice}/fault_festival_missing.txt: 通知里没有端午节的放假安排"
    "title_year|${notice}/fault_title_year.txt: 标题是2026年的通知,放假日期却在2027年"
    "no_year|${notice}/fault_no_year.txt: 读不出年份: 标题或日期里应写明年份"
    "nothing|${notice}/fault_nothing.txt: 没有读出放假安排"
    "not_text|${notice}/fault_not_text.txt: 不是UTF-8或GBK文本")
  string(REPLACE "|" ";" parts "${fault}")
  list(GET parts 0 name)
  list(GET parts 1 message)
  zhcal_add_cli(notice_fault_${name} ARGS --notice ${notice}/fault_${name}.txt --tsv STATUS 1
    STDERR "zhcal: ${message}" NOT_WINDOWS)
endforeach()
zhcal_add_cli(notice_missing_file ARGS --notice ${notice}/none.txt STATUS 1
  STDERR "zhcal: ${notice}/none.txt: 无法读取: No such file or directory" NOT_WINDOWS)
zhcal_add_cli(notice_with_numbers ARGS --notice - 2027 STATUS 2
  STDERR "zhcal: 参数太多: 2027" ${see_help})
zhcal_add_cli(notice_tsv_alone ARGS --tsv 2027 STATUS 2
  STDERR "zhcal: --tsv 只用于 --notice" ${see_help})
zhcal_add_cli(notice_tsv_and_save ARGS --notice - --tsv --save STATUS 2
  STDERR "zhcal: --tsv 不能与 --save 同时使用" ${see_help})
# --save: the lines added to the user's file, every other byte kept, the
# folder made; refused for a year already there and for lines the file
# would not read with; a folder that cannot be written keeps the old file.
if(NOT CMAKE_CROSSCOMPILING AND NOT WIN32)
  add_test(NAME holidays.notice_save
    COMMAND ${ZHCAL_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/notice_save.py $<TARGET_FILE:zhcal>
            ${notice}/made_up_2027.txt ${CMAKE_CURRENT_BINARY_DIR}/notice-save)
endif()

# -A: a year at a glance, its working days and its source: a built-in year,
# one whose 元旦 began in the December before, 2015 with its one-off period,
# this year by the local date, a year after the data, a user's 通知 line,
# a year before the data, and too many numbers.
zhcal_add_cli(arrangements_2026 ARGS -A 2026)
zhcal_add_cli(arrangements_2023 ARGS --arrangements 2023)
zhcal_add_cli(arrangements_2015 ARGS -A 2015)
zhcal_add_cli(arrangements_this_year ARGS -A NOW "2026-05-01 12:00:00" TZ Asia/Shanghai
  SAME_AS arrangements_2026 NOT_WINDOWS)
zhcal_add_cli(arrangements_provisional ARGS -A 2099)
zhcal_add_cli(arrangements_user_notice ARGS -A 2099 DATA_HOME ${user}/complete NOT_WINDOWS)
zhcal_add_cli(arrangements_not_held ARGS -A 2003 STATUS 1 STDERR "zhcal: 放假安排:尚无2003年的数据")
zhcal_add_cli(arrangements_two_numbers ARGS -A 2026 2 STATUS 2
  STDERR "zhcal: -A 只接受一个年份" ${see_help})
