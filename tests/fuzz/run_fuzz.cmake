# Fuzzes the dialogue for SECONDS seconds, starting from the golden dialogues'
# inputs. The corpus in WORK/corpus grows from run to run; a crashing input is
# left in WORK as crash-*, leak-*, timeout-* or oom-*.
cmake_minimum_required(VERSION 3.25)

set(corpus "${WORK}/corpus")
file(MAKE_DIRECTORY "${corpus}")
# Each seed is a clock prefix and a dialogue's keystrokes. The prefix is -1
# seconds (today 1969-12-31): eight 0xff bytes, as CMake cannot write a NUL.
string(ASCII 255 255 255 255 255 255 255 255 clock)
file(WRITE "${WORK}/clock" "${clock}")
file(GLOB inputs "${SEEDS}/*.in")
foreach(input IN LISTS inputs)
  get_filename_component(name "${input}" NAME_WE)
  execute_process(COMMAND "${CMAKE_COMMAND}" -E cat "${WORK}/clock" "${input}"
                  OUTPUT_FILE "${corpus}/seed-${name}" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot write the seed of ${input}")
  endif()
endforeach()

execute_process(
  COMMAND "${FUZZER}" -max_total_time=${SECONDS} -timeout=10 -rss_limit_mb=2048
          -max_len=4096 -dict=${DICT} -print_final_stats=1 "-artifact_prefix=${WORK}/" "${corpus}"
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "the fuzzer failed (${rc}); see the input it left in ${WORK}")
endif()
