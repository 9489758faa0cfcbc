# Fuzzes zhcal for SECONDS seconds, starting from the golden dialogues'
# inputs and a few command lines. The corpus in WORK/corpus grows from run to
# run; a crashing input is left in WORK as crash-*, leak-*, timeout-* or oom-*.
cmake_minimum_required(VERSION 3.25)

set(corpus "${WORK}/corpus")
file(MAKE_DIRECTORY "${corpus}")
# Each seed is a count of arguments, the arguments each ended by a NUL byte,
# a clock of -1 seconds (today 1969-12-31: eight 0xff bytes) and keystrokes.
# printf writes what CMake cannot: the NUL bytes.
set(clock "\\377\\377\\377\\377\\377\\377\\377\\377")
function(seed name input)
  list(LENGTH ARGN count)
  list(TRANSFORM ARGN APPEND "\\000")
  list(JOIN ARGN "" args)
  execute_process(COMMAND printf "\\00${count}${args}${clock}" OUTPUT_FILE "${WORK}/header")
  execute_process(COMMAND "${CMAKE_COMMAND}" -E cat "${WORK}/header" ${input}
                  OUTPUT_FILE "${corpus}/seed-${name}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot write the seed ${name}")
  endif()
endfunction()
file(GLOB inputs "${SEEDS}/*.in")
foreach(input IN LISTS inputs)
  get_filename_component(name "${input}" NAME_WE)
  seed(${name} "${input}")
endforeach()
# Command lines: each form, options among numbers, errors, and -l with the dialogue.
seed(cli-year "" 2019)
seed(cli-month "" 2020 -l 2)
seed(cli-date "" -44 3 15)
seed(cli-dash "" -- -1 2 29)
seed(cli-help "" -lh)
seed(cli-many "" 1 2 3 4)
seed(cli-bad "" --lunar=1 -x)
seed(cli-lunar-dialogue "${SEEDS}/year_at_once.in" -l)
seed(lunar-views "${SEEDS}/lunar_views.in" --lunar)
seed(lunar-year "${SEEDS}/lunar_year.in" --lunar)
# The arrangements: -H in the views and -w, then the same with a user's file
# (bit 3 of the count, then its length in two bytes and its bytes).
seed(holidays-month "" -H 2026 2)
seed(holidays-dialogue "${SEEDS}/holidays_queries.in" -H)
seed(workday "" -w 2026 2 14)
seed(workday-today "" -w)
# user_seed(NAME BIT FILE ARG...): the arguments and one user's file, its bit
# of the count (1 the holidays file, 2 the anniversaries file, 4 the settings
# file: the octal digit before the count) and its length in two bytes.
function(user_seed name bit file)
  file(READ "${file}" user HEX)
  string(LENGTH "${user}" hex_length)
  math(EXPR length "${hex_length} / 2")
  math(EXPR low "${length} % 256")
  math(EXPR high "${length} / 256")
  foreach(byte IN ITEMS low high)
    math(EXPR ${byte} "${${byte}}" OUTPUT_FORMAT HEXADECIMAL)
    string(REPLACE "0x" "" ${byte} "${${byte}}")
    string(LENGTH "${${byte}}" digits)
    if(digits EQUAL 1)
      set(${byte} "0${${byte}}")
    endif()
  endforeach()
  list(LENGTH ARGN count)
  list(TRANSFORM ARGN APPEND "\\000")
  list(JOIN ARGN "" args)
  string(REGEX REPLACE "(..)" "\\\\x\\1" user_bytes "${user}")
  execute_process(COMMAND printf "\\0${bit}${count}${args}${clock}\\x${low}\\x${high}${user_bytes}"
                  OUTPUT_FILE "${corpus}/seed-${name}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot write the seed ${name}")
  endif()
endfunction()
set(holidays_file "${SEEDS}/../holidays/added/zhcal/holidays.tsv")
user_seed(user-month 1 ${holidays_file} -H 2099 1)
user_seed(user-workday 1 ${holidays_file} -w 2099 1 3)
# The anniversaries file in -t, -a, the export and the full screen; the settings file in a view.
set(family "${SEEDS}/../anniversaries/family")
user_seed(anniversaries-today 2 ${family} -t)
user_seed(anniversaries-agenda 2 ${family} -a 40)
user_seed(anniversaries-ics 2 ${family} --ics --anniversaries 2025)
user_seed(anniversaries-screen 2 ${family} -i)
user_seed(settings-month 4 "${SEEDS}/../settings/all.conf" 2020 2)
user_seed(settings-twice 4 "${SEEDS}/../settings/twice.conf" -l 2020)
# The full-screen calendar's keys: a size, moves, the prompt with good and bad dates.
string(ASCII 27 esc)
file(WRITE "${WORK}/screen-keys" "PF${esc}[C${esc}[6~jkhl[]{}g2025 7 4\rg2025 13 1\r${esc}?x${esc}[A")
seed(screen "${WORK}/screen-keys" -i)
seed(ics "" --ics -lH 2026)
seed(ics-anniversary "" --ics -L r6 30 2025 2026 --name a,b)

execute_process(
  COMMAND "${FUZZER}" -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048
          -max_len=4096 -dict=${DICT} -print_final_stats=1 "-artifact_prefix=${WORK}/" "${corpus}"
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the fuzzer failed (${rc}); see the input it left in ${WORK}")
endif()
