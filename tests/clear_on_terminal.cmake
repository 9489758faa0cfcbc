# With standard output on a terminal, each pause clears the screen once:
# runs zhcal under script(1), whose pseudo-terminal stands in for a console.
cmake_minimum_required(VERSION 3.25)
execute_process(
  COMMAND script -qec "env LC_ALL=C.UTF-8 '${ZHCAL}' < '${INPUT}'" /dev/null
  OUTPUT_VARIABLE out RESULT_VARIABLE status TIMEOUT 20)
if(NOT status STREQUAL "0")
  message(FATAL_ERROR "exit status ${status}, expected 0")
endif()
string(ASCII 27 esc)
set(clear "${esc}[H${esc}[2J${esc}[3J")
string(REPLACE "${clear}" "" rest "${out}")
string(LENGTH "${out}" with)
string(LENGTH "${rest}" without)
string(LENGTH "${clear}" one)
math(EXPR clears "(${with} - ${without}) / ${one}")
if(NOT clears EQUAL EXPECTED_CLEARS)
  message(FATAL_ERROR "${clears} screen clears, expected ${EXPECTED_CLEARS}:\n${out}")
endif()
string(FIND "${rest}" "${esc}" stray)
if(NOT stray EQUAL -1)
  message(FATAL_ERROR "an escape sequence other than the clear was written")
endif()
