# The menu's dialogues: its choices, views, date queries and limits.

foreach(name IN ITEMS
    quit choice_above_three choice_not_digit choice_refused confirm_asked_twice
    year_after_ask year_at_once month_views pause_takes_what_follows
    end_at_choice end_at_confirm end_at_second_confirm end_at_number end_between_numbers
    end_in_whitespace end_at_pause)
  zhcal_add_dialogue(${name})
endforeach()
foreach(name IN ITEMS
    date_queries date_rejected holidays bad_numbers bad_numbers_after_rejection
    year_range_ends end_at_menu_after_query)
  zhcal_add_dialogue(${name} TODAY 2019-01-11)
endforeach()
# Raw bytes that are not UTF-8 are echoed as typed, so the GBK expectations are files of their own
# where they exist; elsewhere the dialogue runs in UTF-8 only.
zhcal_add_dialogue(raw_byte_choices)
zhcal_add_dialogue(raw_bytes_everywhere UTF8_ONLY)

# Limits: the ends of the year range, numbers padded to any length, and lines ended by CR LF.
zhcal_add_dialogue(year_range_views)
foreach(name IN ITEMS year_range_dates long_numbers)
  zhcal_add_dialogue(${name} TODAY 2019-01-11)
endforeach()
if(NOT WIN32)
  # On Windows the C runtime hands CR LF over as LF; the typed_crlf runs show that.
  zhcal_add_dialogue(crlf_lines TODAY 2019-01-11)
endif()

if(NOT CMAKE_CROSSCOMPILING)
  # A pseudo-terminal stands in for a console; month_views has three pauses, so three clears.
  add_test(NAME dialogue.terminal.clear_screen
    COMMAND ${CMAKE_COMMAND} -DZHCAL=$<TARGET_FILE:zhcal>
      -DINPUT=${CMAKE_CURRENT_SOURCE_DIR}/dialogues/month_views.in -DEXPECTED_CLEARS=3
      -P ${CMAKE_CURRENT_SOURCE_DIR}/clear_on_terminal.cmake)
  set_tests_properties(dialogue.terminal.clear_screen PROPERTIES TIMEOUT 30)

  # Lines of 100 MB stream through in bounded memory; GNU time measures it.
  add_test(NAME limits.long_lines
    COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/long_lines.sh $<TARGET_FILE:zhcal> ${GNU_TIME}
            ${CMAKE_CURRENT_BINARY_DIR}/limits.long_lines)
  set_tests_properties(limits.long_lines PROPERTIES TIMEOUT 120)
endif()
