# Runs the compiler (COMPILER, FLAGS a ;-list) on SOURCE for syntax only,
# once as it is, which must compile, and once with -DMISMATCH, which must not:
# the formatter's arguments are checked while compiling.
separate_arguments(flags NATIVE_COMMAND "${FLAGS}")
foreach(variant IN ITEMS match mismatch)
  set(defines "")
  if(variant STREQUAL "mismatch")
    set(defines -DMISMATCH)
  endif()
  execute_process(
    COMMAND ${COMPILER} ${flags} -std=c++20 -fsyntax-only -I${INCLUDE} ${defines} ${SOURCE}
    RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(variant STREQUAL "match" AND NOT status EQUAL 0)
    message(FATAL_ERROR "the matched calls do not compile:\n${err}")
  endif()
  if(variant STREQUAL "mismatch")
    if(status EQUAL 0)
      message(FATAL_ERROR "a call with an argument too few compiles")
    endif()
    if(NOT err MATCHES "template_placeholders_differ_from_arguments")
      message(FATAL_ERROR "the mismatched call fails for another reason:\n${err}")
    endif()
  endif()
endforeach()
