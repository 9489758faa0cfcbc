# The 农历: its rows and lines, -L, and the references built from PyEphem.

# The 农历 rows and lines, with --lunar: a month with a leap month's first day
# (the grid of the README), a year with a 闰冬月, and date queries on a term,
# a festival, a leap month, 除夕 after a 29-day and a 30-day 腊月, and
# outside the years 1 to 9999, in each view.
zhcal_add_cli(lunar_month ARGS -l 2025 7)
zhcal_add_dialogue(lunar_year ARGS --lunar)
zhcal_add_dialogue(lunar_views ARGS --lunar TODAY 2019-01-11)

# The 农历 against PyEphem: the instants of new moons and terms, and the
# calendar day by day over 1901-2100 against one built from PyEphem's.
if(NOT CMAKE_CROSSCOMPILING)
  foreach(dump IN ITEMS astro_dump lunar_dump almanac_dump sky_dump)
    add_executable(${dump} ${dump}.cpp)
    target_link_libraries(${dump} PRIVATE zhcal_core)
  endforeach()
  add_test(NAME lunar.astro_reference
    COMMAND ${ZHCAL_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/astro_reference.py
            $<TARGET_FILE:astro_dump>)
  add_test(NAME lunar.reference_1901_2100
    COMMAND ${ZHCAL_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/lunar_reference.py
            $<TARGET_FILE:lunar_dump>)
  # The Moon's phases of 1901-2100 and sunrise and sunset at places of several
  # latitudes (polar day and night at 70 N) against PyEphem's.
  add_test(NAME lunar.sky_reference
    COMMAND ${ZHCAL_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/sky_reference.py
            $<TARGET_FILE:sky_dump>)
  # The law's days of the years after the data, by the same ephemeris.
  add_test(NAME holidays.statutory_reference
    COMMAND ${ZHCAL_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/statutory_reference.py
            $<TARGET_FILE:zhcal> $<TARGET_FILE:lunar_dump>)
  # --add-workdays and --count-workdays against a day-by-day walk of the data file.
  add_test(NAME holidays.workdays_reference
    COMMAND ${ZHCAL_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/workdays_reference.py
            $<TARGET_FILE:zhcal> ${PROJECT_SOURCE_DIR}/data/cn-holidays.tsv)
  set_tests_properties(holidays.workdays_reference PROPERTIES TIMEOUT 120)
  set_tests_properties(lunar.astro_reference lunar.reference_1901_2100 lunar.sky_reference
                       holidays.statutory_reference PROPERTIES TIMEOUT 120)
endif()

# The Moon's phases and sunrise and sunset by their properties.
target_sources(zhcal_unit_tests PRIVATE sky_test.cpp)

# -L: the way back from a lunar date, the month summary and the lunar MONTH argument.
target_sources(zhcal_unit_tests PRIVATE lunar_back_test.cpp)
# The date query of a lunar date: a festival, a leap month written r6 and 闰6
# (typed in each console's encoding), and the summary lines of the month view.
# Wine in the C locale hands a program's non-ASCII arguments over mangled, so
# 闰6 runs on POSIX only; the unit tests read its GBK bytes on Windows too.
zhcal_add_cli(from_lunar_festival ARGS -L 2025 8 15 TODAY 2019-01-11)
zhcal_add_cli(from_lunar_leap ARGS --from-lunar 2025 r6 1 TODAY 2019-01-11)
if(NOT WIN32)
  foreach(enc IN LISTS dialogue_encodings)
    zhcal_add_run(cli.${enc}.from_lunar_leap_sign ${enc} -DTODAY=2019-01-11
      "-DARGS=2025|闰6|-L|1" -DARGS_IN_ENCODING=ON -DINPUT=/dev/null
      -DEXPECTED=${CMAKE_CURRENT_SOURCE_DIR}/cli/from_lunar_leap.out)
  endforeach()
endif()
zhcal_add_cli(lunar_month_summary ARGS -l 2025 8)
# Far years hold three terms in some months, as the calendar year drifts from the Sun's.
zhcal_add_cli(lunar_month_three_terms ARGS -l 9999 5)
# Lunar dates without a day (status 1), and -L's usage errors (status 2).
zhcal_add_cli(from_lunar_no_leap ARGS -L 2025 r5 1 STATUS 1 STDERR "zhcal: 农历2025年没有闰五月")
zhcal_add_cli(from_lunar_short_leap ARGS -L 2025 r6 30 STATUS 1
  STDERR "zhcal: 农历2025年闰六月没有三十")
zhcal_add_cli(from_lunar_short_month ARGS -L 2026 4 30 STATUS 1
  STDERR "zhcal: 农历2026年四月没有三十")
zhcal_add_cli(from_lunar_month_13 ARGS -L 2025 13 1 STATUS 1 STDERR "zhcal: 农历没有13月")
zhcal_add_cli(from_lunar_day_31 ARGS -L 2025 1 31 STATUS 1 STDERR "zhcal: 农历没有31日")
zhcal_add_cli(from_lunar_year_10000 ARGS -L 10000 1 1 STATUS 1
  STDERR "zhcal: 农历仅支持公元1年至9999年")
zhcal_add_cli(from_lunar_into_10000 ARGS -L 9999 12 29 STATUS 1
  STDERR "zhcal: 农历仅支持公元1年至9999年")
zhcal_add_cli(from_lunar_two_numbers ARGS -L 2025 6 STATUS 2
  STDERR "zhcal: -L 需要三个参数: 农历的年 月 日" ${see_help})
zhcal_add_cli(from_lunar_bad_month ARGS -L 2025 6r 1 STATUS 2
  STDERR "zhcal: 农历月份应为1到12, 闰月写作闰6或r6: 6r" ${see_help})
zhcal_add_cli(from_lunar_capital_leap ARGS -L 2025 R6 1 TODAY 2019-01-11 SAME_AS from_lunar_leap)
