# What every start of the program loads and binds, whatever its mode: the C
# library alone (the C++ runtime is linked in, and nothing calls the
# mathematical library, which cost a tenth of a start), and no thread-exit
# hook (a thread_local with a destructor binds __cxa_thread_atexit_impl).
# Usage: cmake -DREADELF=readelf -DZHCAL=zhcal -P start_links.cmake
execute_process(COMMAND ${READELF} --wide --dynamic ${ZHCAL} OUTPUT_VARIABLE dynamic
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "readelf --dynamic failed on ${ZHCAL}")
endif()
string(REGEX MATCHALL "\\(NEEDED\\)[^\n]*\\[([^]]+)\\]" needed "${dynamic}")
set(libraries "")
foreach(entry IN LISTS needed)
  string(REGEX REPLACE ".*\\[([^]]+)\\]" "\\1" library "${entry}")
  list(APPEND libraries ${library})
  if(NOT library MATCHES "^(libc\\.so\\.[0-9]+|ld-linux[-a-z0-9_.]*\\.so\\.[0-9]+)$")
    message(SEND_ERROR "every start loads ${library}")
  endif()
endforeach()
if(NOT libraries MATCHES "libc\\.so")
  message(FATAL_ERROR "no C library among the needed ones: ${libraries}")
endif()
execute_process(COMMAND ${READELF} --wide --dyn-syms ${ZHCAL} OUTPUT_VARIABLE symbols
                RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "readelf --dyn-syms failed on ${ZHCAL}")
endif()
if(symbols MATCHES "UND[^\n]*__cxa_thread_atexit_impl")
  message(SEND_ERROR "every start binds a thread-exit hook (__cxa_thread_atexit_impl)")
endif()
