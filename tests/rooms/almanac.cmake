# The almanac against its references, and the user's anniversaries.

# The almanac against PyEphem's terms and new moons and Python's calendar: the
# 干支, 三伏 and 数九, the further festivals and the next public holiday day by
# day over 1901-2100, the terms' minutes, and ISO weeks over 1..9999.
target_sources(zhcal_unit_tests PRIVATE almanac_test.cpp huangli_test.cpp day_page_test.cpp)
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME almanac.reference_1901_2100
    COMMAND ${ZHCAL_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/almanac_reference.py
            $<TARGET_FILE:almanac_dump> $<TARGET_FILE:lunar_dump>)
  set_tests_properties(almanac.reference_1901_2100 PROPERTIES TIMEOUT 120)
endif()

# The 黄历's tables (data/huangli/) as the generated header holds them.
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME almanac.huangli_tables_current
    COMMAND ${ZHCAL_PYTHON} ${PROJECT_SOURCE_DIR}/src/texts/huangli_tables.py --check)
endif()

# The user's anniversaries (tests/anniversaries/ beside the settings): -t's
# lines after today's date, the export, the file's faults and --no-config.
# family: a BOM, CR LF, a comment, blanks and tabs, a lunar 闰六月三十 (2025's
# leap month has 29 days), R12 (no year of these has a leap 腊月), 2月29日
# and a name with a comma and a count of 0 in 2026.
target_sources(zhcal_unit_tests PRIVATE anniversaries_test.cpp)
zhcal_add_cli(today_anniversaries ARGS -t NOW "2025-08-21 20:00:00" TZ CST-8
  ANNIVERSARIES family)
zhcal_add_cli(today_anniversaries_no_config ARGS -t --no-config NOW "2025-08-21 20:00:00"
  TZ CST-8 ANNIVERSARIES bad_day SAME_AS today_without_anniversaries)
zhcal_add_cli(today_anniversaries_missing ARGS -t NOW "2025-08-21 20:00:00" TZ CST-8
  SAME_AS today_without_anniversaries)
# The same days as people write them: 闰六月, 八月, 1930年, a comment after a blank.
zhcal_add_cli(today_anniversaries_as_written ARGS -t NOW "2025-08-21 20:00:00" TZ CST-8
  ANNIVERSARIES as_written SAME_AS today_anniversaries)
zhcal_add_ics(anniversaries_2024_2026 ARGS --ics --anniversaries 2024 2026 ANNIVERSARIES family)
# A malformed line: its place and why, nothing on standard output, status 2;
# for -t and the export alike. Other views do not read the file.
zhcal_add_cli(anniversaries_bad_day ARGS -t ANNIVERSARIES bad_day STATUS 2
  STDERR "zhcal: @ANNIVERSARIES@:3: 这个月没有这一天")
# A last field that looks like a year and is none is a fault, not a part of the name.
zhcal_add_cli(anniversaries_not_a_year ARGS -t ANNIVERSARIES not_a_year STATUS 2
  STDERR "zhcal: @ANNIVERSARIES@:2: 年份只能是1至9999")
zhcal_add_cli(ics_anniversaries_bad_day ARGS --ics --anniversaries 2025 ANNIVERSARIES bad_day
  STATUS 2 STDERR "zhcal: @ANNIVERSARIES@:3: 这个月没有这一天")
zhcal_add_cli(anniversaries_not_read ARGS 2020 2 ANNIVERSARIES bad_day SAME_AS month)
zhcal_add_cli(anniversaries_unreadable ARGS -t ANNIVERSARIES DIRECTORY STATUS 2
  STDERR "zhcal: @ANNIVERSARIES@: 无法读取纪念日文件: ${unreadable}")
# Nothing to export: no file, or none of its anniversaries in the years.
zhcal_add_cli(ics_anniversaries_none ARGS --ics --anniversaries 2025 STATUS 1
  STDERR "zhcal: 没有可导出的纪念日")
zhcal_add_cli(ics_anniversaries_none_yet ARGS --ics --anniversaries 2020 2025
  ANNIVERSARIES future STATUS 1 STDERR "zhcal: 没有可导出的纪念日")
zhcal_add_cli(anniversaries_without_ics ARGS --anniversaries 2025 STATUS 2
  STDERR "zhcal: --anniversaries 只用于 --ics" ${see_help})
zhcal_add_cli(anniversaries_with_today ARGS -t --anniversaries STATUS 2
  STDERR "zhcal: -t 不能与 --anniversaries 同时使用" ${see_help})
