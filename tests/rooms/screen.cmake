# The full-screen calendar (-i).

# The full-screen calendar (-i). Without a terminal it refuses; on one, tmux
# plays each script of screen/ at it (keys, resizes, signals, Ctrl-Z) and
# compares its screens and how it ends with the transcript beside it, in
# UTF-8 and, through a pseudo-terminal that speaks GBK, in GBK.
zhcal_add_cli(interactive_needs_terminal ARGS -i STATUS 2 STDERR "zhcal: 交互界面需要终端")
zhcal_add_cli(interactive_takes_no_numbers ARGS --interactive 2025 STATUS 2
  STDERR "zhcal: 参数太多: 2025" ${see_help})
# Of --ics, -i, -t, -w and -L only --ics and -L go together: any other two are a
# usage error naming both, the earlier first, and nothing is written.
foreach(other IN ITEMS t w L)
  zhcal_add_cli(interactive_with_${other} ARGS -${other} -i STATUS 2
    STDERR "zhcal: -${other} 不能与 -i 同时使用" ${see_help})
endforeach()
zhcal_add_cli(interactive_then_workday ARGS -i -w 2026 12 24 STATUS 2
  STDERR "zhcal: -i 不能与 -w 同时使用" ${see_help})
foreach(other IN ITEMS w i)
  zhcal_add_cli(ics_with_${other} ARGS --ics -${other} 2025 STATUS 2
    STDERR "zhcal: --ics 不能与 -${other} 同时使用" ${see_help})
endforeach()
zhcal_add_cli(ics_with_today ARGS --ics -t STATUS 2
  STDERR "zhcal: --ics 不能与 -t 同时使用" ${see_help})
zhcal_add_cli(workday_with_lunar ARGS -w -L 2025 1 1 STATUS 2
  STDERR "zhcal: -w 不能与 -L 同时使用" ${see_help})
zhcal_add_cli(lunar_with_today ARGS -L 2025 1 1 --today STATUS 2
  STDERR "zhcal: -L 不能与 -t 同时使用" ${see_help})
if(NOT CMAKE_CROSSCOMPILING)
  foreach(case IN ITEMS first_screen keys resize prompts holidays no_lunar anniversaries no_colour midnight monday leave_q
                        week_numbers
                        escape leave_interrupt leave_term leave_hup suspend
                        dumb_terminal suspend_orphaned)
    set(encodings utf8 gbk)
    if(case STREQUAL "suspend")
      set(encodings utf8)  # job control needs the shell's own terminal
    endif()
    foreach(enc IN LISTS encodings)
      add_test(NAME screen.${enc}.${case}
        COMMAND ${ZHCAL_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/screen/run_screen.py
          $<TARGET_FILE:zhcal> ${enc} ${CMAKE_CURRENT_SOURCE_DIR}/screen/${case}.screen
          ${CMAKE_CURRENT_SOURCE_DIR}/screen/${case}.expected
          ${CMAKE_CURRENT_BINARY_DIR}/screen.${enc}.${case} ${FAKETIME})
      set_tests_properties(screen.${enc}.${case} PROPERTIES TIMEOUT 180)
    endforeach()
  endforeach()
  # q, then SIGTERM or SIGHUP a moment later, hundreds of times: wherever
  # the signal falls on the way out, the terminal is given back.
  add_test(NAME screen.signal_while_leaving
    COMMAND ${ZHCAL_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/screen/signal_while_leaving.py
      $<TARGET_FILE:zhcal> ${CMAKE_CURRENT_BINARY_DIR}/screen.signal_while_leaving)
  set_tests_properties(screen.signal_while_leaving PROPERTIES TIMEOUT 120)
endif()
if(wine_env)
  # zhcal.exe in Wine's console on tmux: what that console allows to be seen.
  add_test(NAME screen.wine.console
    COMMAND ${ZHCAL_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/screen/run_screen.py
      $<TARGET_FILE:zhcal> wine ${CMAKE_CURRENT_SOURCE_DIR}/screen/wine_console.screen
      ${CMAKE_CURRENT_SOURCE_DIR}/screen/wine_console.expected
      ${CMAKE_CURRENT_BINARY_DIR}/screen.wine.console ${FAKETIME} "${CMAKE_CROSSCOMPILING_EMULATOR}")
  set_tests_properties(screen.wine.console PROPERTIES FIXTURES_REQUIRED wine
                       ENVIRONMENT "${wine_env}" TIMEOUT 300)
endif()
