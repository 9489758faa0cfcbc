# What the tests need from the system, found before any test is defined.
# Where something is missing, cmake/install-test-deps.sh installs its Debian
# package (as root, or through sudo without a password) and the search runs
# again; where that cannot be done, configure stops naming the packages.
# -DZHCAL_INSTALL_TEST_DEPS=OFF only names them.
option(ZHCAL_INSTALL_TEST_DEPS "Install missing Debian packages the tests need" ON)

# Appends `package` to `packages` unless the program `name` is found (into `var`).
macro(zhcal_need_program var name package)
  find_program(${var} ${name} ${ARGN})
  if(NOT ${var})
    list(APPEND packages ${package})
  endif()
endmacro()

# Appends to `missing` the packages of what cannot be found now.
function(zhcal_missing_test_deps missing)
  set(packages "")
  if(CMAKE_CROSSCOMPILING)
    if(NOT EXISTS ${ZHCAL_GTEST_SOURCE_DIR}/CMakeLists.txt)
      list(APPEND packages libgtest-dev)
    endif()
  else()
    find_package(GTest QUIET)
    if(NOT GTest_FOUND)
      list(APPEND packages libgtest-dev)
    endif()
    # GNU time of the long-line test runs only on the build host.
    zhcal_need_program(GNU_TIME time time PATHS /usr/bin NO_DEFAULT_PATH)
    # The process the full-screen calendar's tests signal.
    zhcal_need_program(PGREP pgrep procps)
  endif()
  # The pseudo-terminal of the screen-clear test, and of Wine's console.
  zhcal_need_program(SCRIPT script bsdutils)
  zhcal_need_program(FAKETIME faketime faketime)
  zhcal_need_program(TMUX tmux tmux)  # the terminal of the full-screen calendar's tests
  zhcal_need_program(DIFF diff diffutils)
  # The time zones of -w's today either side of midnight (runs on the build host).
  if(NOT CMAKE_CROSSCOMPILING AND NOT EXISTS /usr/share/zoneinfo/Asia/Shanghai)
    list(APPEND packages tzdata)
  endif()
  # The Unicode Character Database that the cell-width table is made from.
  if(NOT CMAKE_CROSSCOMPILING AND NOT EXISTS /usr/share/unicode/EastAsianWidth.txt)
    list(APPEND packages unicode-data)
  endif()
  # The reference of the lunar tests: PyEphem.
  execute_process(COMMAND ${ZHCAL_PYTHON} -c "import ephem" RESULT_VARIABLE no_ephem
                  OUTPUT_QUIET ERROR_QUIET)
  if(NOT no_ephem EQUAL 0)
    list(APPEND packages python3 python3-ephem)
  endif()
  if(NOT CMAKE_CROSSCOMPILING)
    # The iCalendar export's independent reader and the calendar program it is imported into.
    execute_process(COMMAND ${ZHCAL_PYTHON} -c "import icalendar" RESULT_VARIABLE no_icalendar
                    OUTPUT_QUIET ERROR_QUIET)
    if(NOT no_icalendar EQUAL 0)
      list(APPEND packages python3-icalendar)
    endif()
    zhcal_need_program(CALCURSE calcurse calcurse)
    zhcal_need_program(KHAL khal khal)
    # The JSON export's reader of the shell (its test skips where jq is missing).
    zhcal_need_program(JQ jq jq)
  endif()
  set(${missing} "${packages}" PARENT_SCOPE)
endfunction()

# Debian's own python3, which has python3-ephem: another Python first on PATH
# may not.
set(ZHCAL_PYTHON /usr/bin/python3)
set(ZHCAL_GTEST_SOURCE_DIR /usr/src/googletest CACHE PATH "GoogleTest sources for cross builds")
zhcal_missing_test_deps(missing)
if(missing AND ZHCAL_INSTALL_TEST_DEPS)
  message(STATUS "Installing what the tests need: ${missing}")
  execute_process(COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/install-test-deps.sh ${missing}
                  INPUT_FILE /dev/null RESULT_VARIABLE rc)
  zhcal_missing_test_deps(missing)
endif()
if(missing)
  list(JOIN missing " " names)
  message(FATAL_ERROR "The tests need these Debian packages: ${names}\n"
                      "Install them (apt-get install ${names}), "
                      "or configure with -DBUILD_TESTING=OFF.")
endif()

# The Chinese locales of the test of localised reasons are built from Debian's
# `locales` (its sources, and the C library's messages by libc-l10n); where it
# cannot be installed, that test is skipped rather than the configure stopped.
set(zhcal_locale_source /usr/share/i18n/locales/zh_CN)
set(zhcal_libc_messages /usr/share/locale/zh_CN/LC_MESSAGES/libc.mo)
if(NOT CMAKE_CROSSCOMPILING AND ZHCAL_INSTALL_TEST_DEPS
   AND (NOT EXISTS ${zhcal_locale_source} OR NOT EXISTS ${zhcal_libc_messages}))
  message(STATUS "Installing what the test of localised reasons needs: locales libc-l10n")
  execute_process(COMMAND sh ${PROJECT_SOURCE_DIR}/cmake/install-test-deps.sh locales libc-l10n
                  INPUT_FILE /dev/null RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(STATUS "Could not install locales libc-l10n: streams.localised_reason will be skipped")
  endif()
endif()
