# Settings, the standard streams, the console's encodings and tables, completion, fuzzing.

# The settings file (settings/NAME): each key in the views and the dialogue,
# the command line's overrides, a file that sets nothing, --no-config, the
# runs that read no file, and each kind of fault, which stops the run before
# any output.
zhcal_add_cli(settings_month ARGS 2020 2 CONFIG all.conf)
zhcal_add_dialogue(settings_views CONFIG all.conf)
zhcal_add_cli(settings_overridden ARGS --sunday 2020 --no-lunar 2 CONFIG all.conf SAME_AS month)
zhcal_add_cli(settings_one_overridden ARGS -l --sunday 2025 7 CONFIG all.conf SAME_AS lunar_month)
zhcal_add_cli(settings_none_set ARGS 2020 2 CONFIG comments.conf SAME_AS month)
zhcal_add_cli(settings_not_read ARGS --no-config 2020 2 CONFIG bad_value.conf SAME_AS month)
zhcal_add_cli(settings_holidays ARGS 2026 2 CONFIG holidays.conf SAME_AS holidays_spring_month)
zhcal_add_cli(settings_no_holidays ARGS --no-holidays 2020 2 CONFIG holidays.conf SAME_AS month)
zhcal_add_cli(settings_color ARGS -t TODAY 2026-05-31 CONFIG color.conf SAME_AS today_monday)
zhcal_add_cli(settings_color_overridden ARGS --color=never --sunday 2020 2 TODAY 2020-02-10
  CONFIG color.conf SAME_AS month)
zhcal_add_cli(settings_not_read_for_version ARGS -V CONFIG bad_value.conf SAME_AS version)
zhcal_add_cli(settings_not_read_for_workday ARGS -w 2026 2 14 CONFIG bad_value.conf
  SAME_AS workday_make_up)
zhcal_add_cli(settings_not_key_value ARGS 2020 2 CONFIG not_key_value.conf STATUS 2
  STDERR "zhcal: @CONFIG@:2: 应为“键 = 值”的形式")
zhcal_add_cli(settings_unknown_key CONFIG unknown_key.conf STATUS 2
  STDERR "zhcal: @CONFIG@:3: 未知的设置项: colour")
# What a line names is the file's UTF-8 text, in the console's encoding.
zhcal_add_cli(settings_chinese_key CONFIG chinese_key.conf STATUS 2
  STDERR "zhcal: @CONFIG@:2: 未知的设置项: 农历")
# A key given again is a warning naming both lines, and its last value counts.
zhcal_add_cli(settings_twice ARGS 2020 2 CONFIG twice.conf
  STDERR "zhcal: @CONFIG@:3: 警告: 设置项重复（第1行已设置），以这一行为准: week-start")
zhcal_add_cli(settings_bad_value ARGS 2019 5 4 CONFIG bad_value.conf STATUS 2
  STDERR "zhcal: @CONFIG@:1: lunar 的值只能是 yes 或 no: maybe")
# The spellings people write: Yes, 星期一, OFF, Never read as all.conf's words.
zhcal_add_cli(settings_spellings ARGS 2020 2 CONFIG spellings.conf SAME_AS settings_month)
# A terminal's control sequence in a value is shown, not obeyed.
zhcal_add_cli(settings_control_bytes ARGS 2020 2 CONFIG control_bytes.conf STATUS 2
  STDERR "zhcal: @CONFIG@:2: lunar 的值只能是 yes 或 no: \\x1b[31mred")
# A full-width space around a key or value is a blank; inside a value, the message shows it.
zhcal_add_cli(settings_unicode_spaces ARGS 2020 2 CONFIG unicode_spaces.conf STATUS 2
  STDERR "zhcal: @CONFIG@:2: week-start 的值只能是 sunday 或 monday: 星期一\\u3000x")
# A directory in the file's place: Linux opens it and fails the read, Windows the open.

zhcal_add_cli(settings_unreadable ARGS 2020 2 CONFIG DIRECTORY STATUS 2
  STDERR "zhcal: @CONFIG@: 无法读取配置文件: ${unreadable}")
# A FIFO without a writer is refused at once, not waited on.
zhcal_add_cli(settings_fifo ARGS 2020 2 CONFIG FIFO STATUS 2
  STDERR "zhcal: @CONFIG@: 无法读取配置文件: 不是普通文件" NOT_WINDOWS)
# A device, which would never end: refused before it is read, on Windows too
# (where Wine opens the link's /dev/zero as a character device).
zhcal_add_cli(settings_device ARGS 2020 2 CONFIG DEVICE STATUS 2
  STDERR "zhcal: @CONFIG@: 无法读取配置文件: 不是普通文件")
# A file far larger than any settings file, and one that tells no size but
# holds more than 64 KiB: refused, not read whole.
zhcal_add_cli(settings_huge ARGS 2027 1 CONFIG HUGE STATUS 2
  STDERR "zhcal: @CONFIG@: 无法读取配置文件: 文件太大(超过64 KiB)")
zhcal_add_cli(settings_unsized ARGS 2027 1 CONFIG UNSIZED STATUS 2
  STDERR "zhcal: @CONFIG@: 无法读取配置文件: 文件太大(超过64 KiB)" NOT_WINDOWS)

if(ZHCAL_FUZZ)
  add_subdirectory(fuzz)
endif()

# The GBK table of the texts' characters is what iconv makes of them.
if(NOT CMAKE_CROSSCOMPILING)
  add_test(NAME console.gbk_table_current
    COMMAND ${ZHCAL_PYTHON} ${PROJECT_SOURCE_DIR}/src/text/gbk_table.py --check)
  # The cell widths are what the Unicode Character Database gives.
  add_test(NAME console.width_table_current
    COMMAND ${ZHCAL_PYTHON} ${PROJECT_SOURCE_DIR}/src/text/width_table.py --check)
endif()

# The standard streams as other programs leave them (non-blocking pipes), an
# unknown option that is a multi-byte character, and the system's reasons in
# the language of LC_MESSAGES (skipped where no Chinese locale can be built).
if(NOT CMAKE_CROSSCOMPILING)
  foreach(case IN ITEMS nonblocking_output nonblocking_input option_named_whole localised_reason)
    add_test(NAME streams.${case}
      COMMAND ${ZHCAL_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/stream_errors.py $<TARGET_FILE:zhcal>
              ${CMAKE_CURRENT_SOURCE_DIR} ${CMAKE_CURRENT_BINARY_DIR}/streams.${case} ${case})
    set_tests_properties(streams.${case} PROPERTIES TIMEOUT 60 SKIP_RETURN_CODE 77)
  endforeach()
endif()

# zhcal.exe with standard error on Wine's console (script's pseudo-terminal)
# and standard output in a file: each in its own encoding.
if(wine_env)
  add_test(NAME wine.console_stderr
    COMMAND ${ZHCAL_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/wine_console.py ${SCRIPT}
            ${CMAKE_CROSSCOMPILING_EMULATOR} -- $<TARGET_FILE:zhcal> ${CMAKE_CURRENT_SOURCE_DIR}
            ${CMAKE_CURRENT_BINARY_DIR}/wine.console_stderr)
  set_tests_properties(wine.console_stderr PROPERTIES FIXTURES_REQUIRED wine
                       ENVIRONMENT "${wine_env};LC_ALL=C.UTF-8" TIMEOUT 300)
endif()

# Shell completion: the bash script, sourced and called as bash calls it, and the zsh script.
if(NOT WIN32)
  find_program(BASH bash)
  if(BASH)
    add_test(NAME completion.bash
      COMMAND ${BASH} ${CMAKE_CURRENT_SOURCE_DIR}/completion_test.sh
              ${PROJECT_SOURCE_DIR}/completions/zhcal.bash $<TARGET_FILE:zhcal>)
  endif()
  # The zsh script: every option of --help offered, each described in --help's words.
  add_test(NAME completion.zsh
    COMMAND ${ZHCAL_PYTHON} ${CMAKE_CURRENT_SOURCE_DIR}/completion_zsh_test.py
            ${PROJECT_SOURCE_DIR}/completions/_zhcal $<TARGET_FILE:zhcal>)
endif()

# The formatter's templates and their arguments, checked while compiling: a
# call with an argument too few does not compile (a compiler of GCC's flags).
if(NOT MSVC)
  set(format_check_flags "")
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    set(format_check_flags -fconstexpr-steps=33554432)  # as zhcal_options
  endif()
  add_test(NAME console.format_checked_at_compile_time
    COMMAND ${CMAKE_COMMAND} -DCOMPILER=${CMAKE_CXX_COMPILER} "-DFLAGS=${format_check_flags}"
            -DINCLUDE=${PROJECT_SOURCE_DIR}/src
            -DSOURCE=${CMAKE_CURRENT_SOURCE_DIR}/compile/format_arguments.cpp
            -P ${CMAKE_CURRENT_SOURCE_DIR}/compile_check.cmake)
endif()
