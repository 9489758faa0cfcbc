# Starts (ACTION=start) or ends (ACTION=stop) the Wine session that the tests of
# the Windows build share, in the prefix named by the environment's WINEPREFIX.
# The session is one persistent wineserver with Wine's own service processes
# already running. Otherwise the first test to start Wine would also start them,
# they would inherit its output, and that test would wait for them to exit.
# The prefix is created on the first start (some seconds).
cmake_minimum_required(VERSION 3.25)

if(NOT WINESERVER)
  message(FATAL_ERROR "wineserver not found; install wine")
endif()
if(ACTION STREQUAL "start")
  file(MAKE_DIRECTORY "$ENV{WINEPREFIX}")
  # A server left over from an interrupted run would not be persistent.
  execute_process(COMMAND "${WINESERVER}" --kill
                  INPUT_FILE /dev/null OUTPUT_QUIET ERROR_QUIET)
  # Persists for a minute after the last program ends, should "stop" never run.
  execute_process(COMMAND "${WINESERVER}" --persistent=60
                  INPUT_FILE /dev/null OUTPUT_FILE "${LOG_DIR}/wineserver.log"
                  ERROR_FILE "${LOG_DIR}/wineserver.err"
                  RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot start wineserver (see ${LOG_DIR}/wineserver.err)")
  endif()
  execute_process(COMMAND ${WINE} wineboot
                  INPUT_FILE /dev/null OUTPUT_FILE "${LOG_DIR}/wineboot.log"
                  ERROR_FILE "${LOG_DIR}/wineboot.err"
                  RESULT_VARIABLE rc TIMEOUT 240)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "wineboot failed with ${rc} (see ${LOG_DIR}/wineboot.err)")
  endif()
elseif(ACTION STREQUAL "stop")
  execute_process(COMMAND "${WINESERVER}" --kill
                  INPUT_FILE /dev/null OUTPUT_QUIET ERROR_QUIET)
else()
  message(FATAL_ERROR "ACTION must be start or stop")
endif()
