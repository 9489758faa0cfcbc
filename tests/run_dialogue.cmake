# Runs zhcal once, for a golden dialogue or a golden command line: zhcal
# reads INPUT as its standard input, with the arguments ARGS (separated by
# "|"); its standard output must equal EXPECTED byte for byte (be empty when
# EXPECTED is empty; go unchecked to OUTPUT when that is set), its standard
# error EXPECTED_ERR (be empty when that is empty), and its exit status be
# STATUS (0 when empty).
# Expectations are UTF-8; for ENCODING=gbk they are converted with iconv
# first, unless EXPECTED_GBK names a file that already holds the GBK bytes of
# the output. EMULATOR, if set, runs ZHCAL (Wine for zhcal.exe); LINE_END=crlf
# expects each LF as CR LF, and TYPED=crlf types each LF of the (plain text)
# INPUT as CR LF, as Enter does on Windows. ARGS_IN_ENCODING=ON converts ARGS
# as the expectations are. DATA_HOME is the user's data directory
# (XDG_DATA_HOME; an empty one of its own by default, so that no file of the
# machine's user is read); NOW pins the clock to a UTC time
# ("YYYY-MM-DD HH:MM:SS") instead of TODAY's noon, and TZ_NAME sets TZ.
# OUTPUT_AS_IS expects standard output to be EXPECTED's bytes in every
# encoding and on every system (an iCalendar file); CLOCK freezes the clock
# at a UTC time (as NOW writes it) where NOW and TODAY let it run on.
# zhcal finds its settings file in WORK, never the user's own: CONFIG, if set,
# names the file of SETTINGS_DIR to put there (or is DIRECTORY or FIFO, for a
# directory or a FIFO without a writer in its place; HUGE for a sparse file
# of 1 TiB; UNSIZED for one that tells no size and holds 70,000 bytes, the
# process's own /proc/self/environ; DEVICE for a link to /dev/zero), and "@CONFIG@" in EXPECTED_ERR stands for
# the path zhcal reads it from. DATA_HOME=HUGE is a data directory of WORK
# whose holidays.tsv is a sparse file of 1 TiB, and "@DATA_HOME@" in
# EXPECTED_ERR stands for it. ANNIVERSARIES names a file of ANNIVERSARIES_DIR
# to put beside the settings as the anniversaries file (or is DIRECTORY, for
# a directory there), and "@ANNIVERSARIES@" in EXPECTED_ERR stands for its path.
# HOLIDAYS_FIRST and HOLIDAYS_LAST are the built-in data's years, which
# "@HOLIDAYS_FIRST@年至@HOLIDAYS_LAST@年" in EXPECTED stands for.
# With ZHCAL_UPDATE_GOLDENS=1 in the environment, a UTF-8 run with LF line
# ends writes its standard output to EXPECTED instead of comparing it (review
# the change with git diff before committing it).
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(sparse "")

# Under Wine, APPDATA comes from the prefix's profile, whatever the environment
# says; a run with a file of its own gets it through cmd, as on Windows.
set(settings_env "XDG_CONFIG_HOME=${WORK}/config-home")
set(settings_dir "${WORK}/config-home/zhcal")
set(settings_path "${settings_dir}/config")
set(app_data "")
set(anniversaries_path "${settings_dir}/anniversaries")
if(EMULATOR AND (CONFIG OR ANNIVERSARIES))
  string(REPLACE "/" "\\" app_data "Z:${WORK}/appdata")
  set(settings_dir "${WORK}/appdata/zhcal")
  set(settings_path "${app_data}\\zhcal\\config")
  set(anniversaries_path "${app_data}\\zhcal\\anniversaries")
endif()
if(ANNIVERSARIES STREQUAL "DIRECTORY")
  file(MAKE_DIRECTORY "${settings_dir}/anniversaries")
elseif(ANNIVERSARIES)
  file(MAKE_DIRECTORY "${settings_dir}")
  file(COPY_FILE "${ANNIVERSARIES_DIR}/${ANNIVERSARIES}" "${settings_dir}/anniversaries")
endif()
if(CONFIG STREQUAL "DIRECTORY")
  file(MAKE_DIRECTORY "${settings_dir}/config")
elseif(CONFIG STREQUAL "FIFO")
  file(MAKE_DIRECTORY "${settings_dir}")
  execute_process(COMMAND mkfifo "${settings_dir}/config" COMMAND_ERROR_IS_FATAL ANY)
elseif(CONFIG STREQUAL "HUGE")
  file(MAKE_DIRECTORY "${settings_dir}")
  execute_process(COMMAND truncate -s 1T "${settings_dir}/config" COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND sparse "${settings_dir}/config")
elseif(CONFIG STREQUAL "DEVICE")
  file(MAKE_DIRECTORY "${settings_dir}")
  file(CREATE_LINK /dev/zero "${settings_dir}/config" SYMBOLIC)
elseif(CONFIG STREQUAL "UNSIZED")
  file(MAKE_DIRECTORY "${settings_dir}")
  file(CREATE_LINK /proc/self/environ "${settings_dir}/config" SYMBOLIC)
  string(REPEAT "x" 70000 filler)
  list(APPEND settings_env "ZHCAL_TEST_FILLER=${filler}")
elseif(CONFIG)
  file(MAKE_DIRECTORY "${settings_dir}")
  file(COPY_FILE "${SETTINGS_DIR}/${CONFIG}" "${settings_dir}/config")
endif()
if(DATA_HOME STREQUAL "HUGE")
  set(DATA_HOME "${WORK}/data")
  file(MAKE_DIRECTORY "${DATA_HOME}/zhcal")
  execute_process(COMMAND truncate -s 1T "${DATA_HOME}/zhcal/holidays.tsv"
                  COMMAND_ERROR_IS_FATAL ANY)
  list(APPEND sparse "${DATA_HOME}/zhcal/holidays.tsv")
endif()
if(EXPECTED_ERR)
  file(READ "${EXPECTED_ERR}" lines)
  string(REPLACE "@CONFIG@" "${settings_path}" lines "${lines}")
  string(REPLACE "@ANNIVERSARIES@" "${anniversaries_path}" lines "${lines}")
  string(REPLACE "@DATA_HOME@" "${DATA_HOME}" lines "${lines}")
  set(EXPECTED_ERR "${WORK}/expected.err.utf8")
  file(WRITE "${EXPECTED_ERR}" "${lines}")
endif()
if(ENCODING STREQUAL "gbk")
  set(locale C)
else()
  set(locale C.UTF-8)
endif()

# The years of the built-in data, as "@HOLIDAYS_FIRST@年至@HOLIDAYS_LAST@年"
# in an expectation stands for them (--help names them), so that a year added
# to the data changes no expectation.
set(holiday_years_marker "@HOLIDAYS_FIRST@年至@HOLIDAYS_LAST@年")
set(holiday_years "${HOLIDAYS_FIRST}年至${HOLIDAYS_LAST}年")
function(with_holiday_years file name out_var)
  set(${out_var} "${file}" PARENT_SCOPE)
  if(file)
    file(READ "${file}" text)
    string(FIND "${text}" "${holiday_years_marker}" at)
    if(at GREATER -1)
      string(REPLACE "${holiday_years_marker}" "${holiday_years}" text "${text}")
      file(WRITE "${WORK}/${name}" "${text}")
      set(${out_var} "${WORK}/${name}" PARENT_SCOPE)
    endif()
  endif()
endfunction()

# The expectation `file` as this run's bytes (GBK where need be), in WORK/`name`.
function(expectation file name out_var)
  with_holiday_years("${file}" "${name}.years" file)
  set(converted "${WORK}/${name}")
  if(NOT file)
    file(WRITE "${converted}" "")
  elseif(ENCODING STREQUAL "gbk")
    execute_process(COMMAND "${ICONV}" -f UTF-8 -t GBK "${file}"
                    OUTPUT_FILE "${converted}" RESULT_VARIABLE rc)
    if(NOT rc EQUAL 0)
      message(FATAL_ERROR "cannot convert ${file} to GBK")
    endif()
  else()
    set(converted "${file}")
  endif()
  set(${out_var} "${converted}" PARENT_SCOPE)
endfunction()

# Fails unless the file `actual` holds the bytes of the file `expected`.
function(compare what expected actual)
  file(READ "${expected}" want HEX)
  file(READ "${actual}" got HEX)
  set(diff_options -u --text)
  if(LINE_END STREQUAL "crlf" AND NOT (OUTPUT_AS_IS AND what STREQUAL "standard output"))
    # Every LF byte of the expectation becomes CR LF. The hex digits are bracketed
    # in pairs first, so that only whole bytes 0a match, never a digit pair that
    # straddles two bytes.
    string(REGEX REPLACE "(..)" "<\\1>" want "${want}")
    string(REPLACE "<0a>" "<0d><0a>" want "${want}")
    string(REGEX REPLACE "[<>]" "" want "${want}")
    list(APPEND diff_options --strip-trailing-cr)
  endif()
  if(NOT want STREQUAL got)
    execute_process(COMMAND diff ${diff_options} "${expected}" "${actual}" RESULT_VARIABLE differs)
    if(differs EQUAL 0)
      message(FATAL_ERROR "${what}: line ends differ from ${LINE_END} (actual: ${actual})")
    endif()
    message(FATAL_ERROR "${what} differs from ${expected} (actual: ${actual})")
  endif()
endfunction()

if(OUTPUT_AS_IS)
  set(expected "${EXPECTED}")
elseif(ENCODING STREQUAL "gbk" AND EXPECTED_GBK)
  set(expected "${EXPECTED_GBK}")
else()
  expectation("${EXPECTED}" expected.out expected)
endif()
expectation("${EXPECTED_ERR}" expected.err expected_err)

set(input "${INPUT}")
if(TYPED STREQUAL "crlf")
  file(READ "${INPUT}" typed)
  string(REPLACE "\n" "\r\n" typed "${typed}")
  set(input "${WORK}/input")
  file(WRITE "${input}" "${typed}")
endif()

# ARGS_IN_ENCODING: the arguments are typed in the console's encoding too.
if(ARGS_IN_ENCODING AND ENCODING STREQUAL "gbk")
  file(WRITE "${WORK}/args" "${ARGS}")
  execute_process(COMMAND "${ICONV}" -f UTF-8 -t GBK "${WORK}/args"
                  OUTPUT_VARIABLE ARGS RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot convert the arguments to GBK")
  endif()
endif()
string(REPLACE "|" ";" args "${ARGS}")
set(command ${EMULATOR} "${ZHCAL}" ${args})
if(app_data)
  string(REPLACE "/" "\\" program "Z:${ZHCAL}")
  string(REPLACE "|" " " line "${ARGS}")
  set(command ${EMULATOR} cmd /c "set APPDATA=${app_data}&& ${program} ${line}")
endif()
set(faketime_env "")
if(NOT TZ_NAME)
  set(TZ_NAME UTC)
endif()
if(CLOCK)
  set(command "${FAKETIME}" -f "${CLOCK}" ${command})
  if(EMULATOR)
    set(faketime_env NO_FAKE_STAT=1)
  endif()
elseif(NOW)
  # faketime reads the time it pins in the local time zone.
  execute_process(COMMAND env TZ=${TZ_NAME} date -d "${NOW} UTC" "+%Y-%m-%d %H:%M:%S"
                  OUTPUT_VARIABLE pinned OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot read the time ${NOW}")
  endif()
elseif(TODAY)
  set(pinned "${TODAY} 12:00:00")
endif()
if(pinned)
  if(NOT FAKETIME)
    message(FATAL_ERROR "this run pins today's date and needs faketime")
  endif()
  # Noon UTC, far from either midnight; the clock runs on from there. Under
  # Wine the faked clock reaches the program through Wine's own clock calls.
  # File times stay true, or Wine would think its prefix out of date.
  set(command "${FAKETIME}" -f "@${pinned}" ${command})
  if(EMULATOR)
    set(faketime_env NO_FAKE_STAT=1)
  endif()
endif()

set(output "${WORK}/actual")
if(OUTPUT)
  set(output "${OUTPUT}")
endif()
if(NOT DATA_HOME)
  set(DATA_HOME "${WORK}/data")
endif()
# COLUMNS_ENV is COLUMNS for the run (-3 and -c fit their months to it); unset without it.
if(COLUMNS_ENV)
  set(columns_env "COLUMNS=${COLUMNS_ENV}")
else()
  set(columns_env --unset=COLUMNS)
endif()
# LANGUAGE would choose the language of the system's reasons before LC_ALL.
execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env --unset=LANGUAGE ${columns_env} LC_ALL=${locale} TZ=${TZ_NAME}
          "XDG_DATA_HOME=${DATA_HOME}" ${settings_env} ${faketime_env} ${command}
  INPUT_FILE "${input}" OUTPUT_FILE "${output}" ERROR_FILE "${WORK}/actual.err"
  RESULT_VARIABLE status TIMEOUT 20)
# No file of 1 TiB stays in the build tree for a tool that walks it.
if(sparse)
  file(REMOVE ${sparse})
endif()
if(NOT STATUS)
  set(STATUS 0)
endif()
if(NOT status STREQUAL STATUS)
  file(READ "${WORK}/actual.err" stderr)
  message(FATAL_ERROR "exit status ${status}, expected ${STATUS}; stderr: ${stderr}")
endif()
if("$ENV{ZHCAL_UPDATE_GOLDENS}" STREQUAL "1" AND ENCODING STREQUAL "utf8"
   AND NOT LINE_END STREQUAL "crlf" AND NOT OUTPUT AND EXPECTED)
  with_holiday_years("${EXPECTED}" expected.years marked)
  if(marked STREQUAL EXPECTED)
    file(COPY_FILE "${output}" "${EXPECTED}")
  else()  # the years back as their marker
    file(READ "${output}" text)
    string(REPLACE "${holiday_years}" "${holiday_years_marker}" text "${text}")
    file(WRITE "${EXPECTED}" "${text}")
  endif()
elseif(NOT OUTPUT)
  compare("standard output" "${expected}" "${output}")
endif()
compare("standard error" "${expected_err}" "${WORK}/actual.err")
