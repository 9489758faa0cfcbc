# The command line: its forms, usage errors and the standard streams' failures.

# The command line: each form, options among the numbers, negative years. The
# views' expectations are cut from the golden dialogues' outputs.
zhcal_add_cli(year ARGS 2100)
zhcal_add_cli(month ARGS 2020 2)
zhcal_add_cli(date ARGS 2019 5 4 TODAY 2019-01-11)
zhcal_add_cli(negative_year ARGS -2147483648 12 31 TODAY 2019-01-11)
zhcal_add_cli(after_double_dash ARGS -- -2147483648 2)
zhcal_add_cli(option_between_numbers ARGS 2020 -l 2)
# ISO 8601's dates and months stand for the numbers they hold.
zhcal_add_cli(date_iso ARGS 2019-05-04 TODAY 2019-01-11 SAME_AS date)
zhcal_add_cli(month_iso ARGS 2020-02 SAME_AS month)
zhcal_add_cli(negative_year_iso ARGS -2147483648-12-31 TODAY 2019-01-11 SAME_AS negative_year)
zhcal_add_cli(help ARGS --help)
zhcal_add_cli(help_after_numbers ARGS 2019 -lh 5)
zhcal_add_cli(version ARGS -V)
# Dates that do not exist; February by the leap rule.

zhcal_add_cli(month_13 ARGS 2019 13 STATUS 1 STDERR "zhcal: 没有13月")
zhcal_add_cli(date_month_0 ARGS 2019 0 1 STATUS 1 STDERR "zhcal: 没有0月")
zhcal_add_cli(february_30 ARGS 2020 2 30 STATUS 1 STDERR "zhcal: 2月没有30")
zhcal_add_cli(february_29_of_1900 ARGS 1900 2 29 STATUS 1 STDERR "zhcal: 2月没有29")
# The year typed last, as some write a date: a hint says it goes first.
set(year_first "zhcal: 年份写在前面: 年 月 日，如 2027 2 6 或 2027-02-06")
zhcal_add_cli(year_last_month ARGS 2 2027 STATUS 1 STDERR "zhcal: 没有2027月" ${year_first})
zhcal_add_cli(year_last_date ARGS 15 3 2027 STATUS 1 STDERR "zhcal: 3月没有2027" ${year_first})
# Usage errors name the argument.
zhcal_add_cli(unknown_option ARGS 2019 -x STATUS 2 STDERR "zhcal: 无效的选项 -- x" ${see_help})
zhcal_add_cli(unknown_in_cluster ARGS -l4 STATUS 2 STDERR "zhcal: 无效的选项 -- 4" ${see_help})
zhcal_add_cli(unknown_long_option ARGS --lunr STATUS 2
  STDERR "zhcal: 无法识别的选项: --lunr" ${see_help})
zhcal_add_cli(option_with_value ARGS --help=1 STATUS 2
  STDERR "zhcal: 选项不接受参数: --help=1" ${see_help})
# An abbreviation of several long options names them all, in getopt_long's order.
zhcal_add_cli(ambiguous_option ARGS --no 2026 2 STATUS 2
  STDERR "zhcal: 选项 --no 有歧义: --no-lunar --no-holidays --no-config --no-week-numbers --notice"
  ${see_help})
zhcal_add_cli(ambiguous_option_with_value ARGS 2026 --h=1 STATUS 2
  STDERR "zhcal: 选项 --h 有歧义: --help --holidays --huangli" ${see_help})
zhcal_add_cli(four_numbers ARGS 1 2 -l 3 4 5 STATUS 2 STDERR "zhcal: 参数太多: 4" ${see_help})
zhcal_add_cli(not_a_number ARGS 2019 5x STATUS 2 STDERR "zhcal: 不是32位有符号整数: 5x" ${see_help})
zhcal_add_cli(iso_after_a_number ARGS 2019 2019-05 STATUS 2
  STDERR "zhcal: 不是32位有符号整数: 2019-05" ${see_help})
zhcal_add_cli(out_of_range ARGS -2147483649 STATUS 2
  STDERR "zhcal: 不是32位有符号整数: -2147483649" ${see_help})
# Failures of the standard streams: in a view, in the dialogue, at its first read.
zhcal_add_cli(write_error ARGS 2019 STDOUT /dev/full STATUS 1
  STDERR "zhcal: 写入错误: No space left on device")
zhcal_add_cli(dialogue_write_error STDIN ${CMAKE_CURRENT_SOURCE_DIR}/dialogues/quit.in
  STDOUT /dev/full STATUS 1 STDERR "zhcal: 写入错误: No space left on device")
# Wine reads a directory as "Invalid argument"; Windows itself cannot redirect one.
zhcal_add_cli(read_error STDIN / STATUS 1 STDERR "zhcal: 读取错误: Is a directory" NOT_WINDOWS)

# What every start loads and binds: the release's and dev's linking (the
# sanitizers bring their own runtimes).
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND NOT ZHCAL_SANITIZE)
  find_program(READELF readelf)
  if(READELF)
    add_test(NAME cli.start_links_the_c_library_alone
      COMMAND ${CMAKE_COMMAND} -DREADELF=${READELF} -DZHCAL=$<TARGET_FILE:zhcal>
              -P ${CMAKE_CURRENT_SOURCE_DIR}/start_links.cmake)
  endif()
endif()

# The culprit of a usage error, from argv's encoding into the message's.
target_sources(zhcal_unit_tests PRIVATE arguments_encoding_test.cpp)
# Under a Chinese Wine (code page 936) an unknown option typed in Chinese comes
# in GBK; its message names it whole in the console's own code page.
if(wine_env)
  add_test(NAME wine.arguments_encoding
    COMMAND ${ZHCAL_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/wine_arguments.py ${SCRIPT}
            ${CMAKE_CROSSCOMPILING_EMULATOR} -- $<TARGET_FILE:zhcal>
            ${CMAKE_CURRENT_BINARY_DIR}/wine.arguments_encoding)
  set_tests_properties(wine.arguments_encoding PROPERTIES FIXTURES_REQUIRED wine
                       ENVIRONMENT "${wine_env}" TIMEOUT 300 SKIP_RETURN_CODE 77)
endif()
