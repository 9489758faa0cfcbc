# Installation layout and the Debian package. Included from the top-level
# CMakeLists.txt once the zhcal target exists.
include(GNUInstallDirs)

# The manual page, with the project's version. Chinese has no spaces, and
# groff breaks lines only at spaces, so each mark that ends a clause gets a
# break point (\:) after it, except where another closing mark follows, which
# must not begin a line; and a sentence that ends a source line runs on into
# the next (\c) instead of gaining a space that Chinese does not write.
set(page_in ${PROJECT_SOURCE_DIR}/doc/zhcal.1.in)
set(holidays_data ${PROJECT_SOURCE_DIR}/data/cn-holidays.tsv)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${page_in} ${holidays_data})
# The years the built-in arrangements cover, from the data (sorted by date; a
# December 元旦 line is the next year's notice's), for the page to name.
file(STRINGS ${holidays_data} holiday_lines REGEX "^[0-9][0-9][0-9][0-9]-")
list(GET holiday_lines 0 first_line)
list(GET holiday_lines -1 last_line)
string(SUBSTRING "${first_line}" 0 4 ZHCAL_HOLIDAYS_FIRST)
string(SUBSTRING "${last_line}" 0 4 ZHCAL_HOLIDAYS_LAST)
if(last_line MATCHES "^....-12-..\t(休|班)\t元旦$")
  math(EXPR ZHCAL_HOLIDAYS_LAST "${ZHCAL_HOLIDAYS_LAST} + 1")
endif()
file(READ ${page_in} page)
set(closing_marks "，" "、" "：" "；" "。" "）" "”")
foreach(mark IN LISTS closing_marks)
  string(REPLACE "${mark}" "${mark}\\:" page "${page}")
endforeach()
foreach(mark IN LISTS closing_marks ITEMS ")" "," ":" ";" ".")
  string(REPLACE "\\:${mark}" "${mark}" page "${page}")
endforeach()
string(REGEX REPLACE "。\\\\:\n([^.])" "。\\\\:\\\\c\n\\1" page "${page}")
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/zhcal.1 CONTENT "${page}" @ONLY)

install(TARGETS zhcal RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_BINARY_DIR}/zhcal.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})
# Shell completion where bash-completion and zsh look for a package's own.
install(FILES ${PROJECT_SOURCE_DIR}/completions/zhcal.bash
        DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions RENAME zhcal)
install(FILES ${PROJECT_SOURCE_DIR}/completions/_zhcal
        DESTINATION ${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions)

set(ZHCAL_MAINTAINER "zhcal maintainers <zhcal@example.org>"
    CACHE STRING "Maintainer named in the Debian package")

set(CPACK_PACKAGE_NAME zhcal)
set(CPACK_PACKAGE_VENDOR "zhcal maintainers")
set(CPACK_PACKAGE_CONTACT "${ZHCAL_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "简体中文控制台日历 / console calendar for Simplified-Chinese users")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "zhcal 是交互式控制台日历：在文字菜单中查看某一年的年历、某一月的月历，\n"
    "或者查询某一天是否是阳历节日、是星期几、距离今天（UTC）有多少天。\n"
    "zhcal is an interactive console calendar: from a text menu it shows the\n"
    "calendar of a year or of a month, or tells of one date whether it is a\n"
    "solar-calendar holiday, its weekday and how many days lie between it and\n"
    "today (UTC).")
set(CPACK_STRIP_FILES ON)
set(CPACK_GENERATOR DEB)

set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# zhcal_<version>_<architecture>.deb; the architecture comes from dpkg.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Debian keeps manual pages gzip-compressed.
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/compress-man-pages.cmake)

include(CPack)
