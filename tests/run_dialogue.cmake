# Runs one golden dialogue: zhcal reads INPUT as its standard input; its
# standard output must equal EXPECTED byte for byte and its exit status be 0.
# EXPECTED is UTF-8; for ENCODING=gbk it is converted with iconv first.
cmake_minimum_required(VERSION 3.25)

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(expected "${EXPECTED}")
if(ENCODING STREQUAL "gbk")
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

set(command "${ZHCAL}")
if(TODAY)
  if(NOT FAKETIME)
    message(FATAL_ERROR "this dialogue pins today's date and needs faketime")
  endif()
  # Noon UTC, far from either midnight; the clock runs on from there.
  set(command "${FAKETIME}" -f "@${TODAY} 12:00:00" "${ZHCAL}")
endif()

execute_process(
  COMMAND "${CMAKE_COMMAND}" -E env LC_ALL=${locale} TZ=UTC ${command}
  INPUT_FILE "${INPUT}" OUTPUT_FILE "${WORK}/actual" ERROR_VARIABLE stderr
  RESULT_VARIABLE status TIMEOUT 20)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "exit status ${status}, expected 0; stderr: ${stderr}")
endif()

file(READ "${expected}" want HEX)
file(READ "${WORK}/actual" got HEX)
if(NOT want STREQUAL got)
  execute_process(COMMAND diff -u --text "${expected}" "${WORK}/actual")
  message(FATAL_ERROR "output differs from ${EXPECTED} (actual output: ${WORK}/actual)")
endif()
