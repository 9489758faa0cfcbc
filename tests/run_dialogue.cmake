# Runs one golden dialogue: zhcal reads INPUT as its standard input; its
# standard output must equal EXPECTED byte for byte and its exit status be 0.
# EXPECTED is UTF-8; for ENCODING=gbk it is converted with iconv first, unless
# EXPECTED_GBK names a file that already holds the GBK bytes. EMULATOR, if set,
# runs ZHCAL (Wine for zhcal.exe); LINE_END=crlf expects each LF as CR LF, and
# TYPED=crlf types each LF of the (plain text) INPUT as CR LF, as Enter does on Windows.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(expected "${EXPECTED}")
if(ENCODING STREQUAL "gbk" AND EXPECTED_GBK)
  set(locale C)
  set(expected "${EXPECTED_GBK}")
elseif(ENCODING STREQUAL "gbk")
  set(locale C)
  set(expected "${WORK}/expected.gbk")
  execute_process(COMMAND "${ICONV}" -f UTF-8 -t GBK "${EXPECTED}"
                  OUTPUT_FILE "${expected}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot convert ${EXPECTED} to GBK")
  endif()
else()
  set(locale C.UTF-8)
endif()

set(input "${INPUT}")
if(TYPED STREQUAL "crlf")
  file(READ "${INPUT}" typed)
  string(REPLACE "\n" "\r\n" typed "${typed}")
  set(input "${WORK}/input")
  file(WRITE "${input}" "${typed}")
endif()

set(command ${EMULATOR} "${ZHCAL}")
set(faketime_env "")
if(TODAY)
  if(NOT FAKETIME)
    message(FATAL_ERROR "this dialogue pins today's date and needs faketime")
  endif()
  # Noon UTC, far from either midnight; the clock runs on from there. Under
  # Wine the faked clock reaches the program through Wine's own clock calls.
  # File times stay true, or Wine would think its prefix out of date.
  set(command "${FAKETIME}" -f "@${TODAY} 12:00:00" ${command})
  if(EMULATOR)
    set(faketime_env NO_FAKE_STAT=1)
  endif()
endif()

execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=${locale} TZ=UTC ${faketime_env} ${command}
  INPUT_FILE "${input}" OUTPUT_FILE "${WORK}/actual" ERROR_VARIABLE stderr
  RESULT_VARIABLE status TIMEOUT 20)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "exit status ${status}, expected 0; stderr: ${stderr}")
endif()

file(READ "${expected}" want HEX)
file(READ "${WORK}/actual" got HEX)
set(diff_options -u --text)
if(LINE_END STREQUAL "crlf")
  # Every LF byte of the expectation becomes CR LF. The hex digits are bracketed
  # in pairs first, so that only whole bytes 0a match, never a digit pair that
  # straddles two bytes.
  string(REGEX REPLACE "(..)" "<\\1>" want "${want}")
  string(REPLACE "<0a>" "<0d><0a>" want "${want}")
  string(REGEX REPLACE "[<>]" "" want "${want}")
  list(APPEND diff_options --strip-trailing-cr)
endif()
if(NOT want STREQUAL got)
  execute_process(COMMAND diff ${diff_options} "${expected}" "${WORK}/actual"
                  RESULT_VARIABLE differs)
  if(differs EQUAL 0)
    message(FATAL_ERROR "line ends differ from ${LINE_END} (actual output: ${WORK}/actual)")
  endif()
  message(FATAL_ERROR "output differs from ${EXPECTED} (actual output: ${WORK}/actual)")
endif()
