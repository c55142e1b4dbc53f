# Checks that every file which names the program's version names the one of
# project() in CMakeLists.txt: the newest entry of the Debian changelog, the
# newest release of the AppStream metadata, the manual pages' title lines and
# the packages that the README names. The changelog and the metadata also
# give the newest release the same date.
#
#     cmake -DVERSION=<version> -DSOURCE=<source folder> -P version_agrees.cmake

cmake_minimum_required(VERSION 3.22)

set(faults)
macro(expect what seen wanted)
  if(NOT "${seen}" STREQUAL "${wanted}")
    list(APPEND faults "${what}: \"${seen}\", not \"${wanted}\"")
  endif()
endmacro()

# The changelog, newest entry first: "havel-hakimi (1.0) unstable; ..." on
# its first line, and the entry's date on the first line that signs one,
# " -- name <address>  Tue, 15 Dec 2026 12:00:00 +0000".
file(READ ${SOURCE}/data/debian/changelog changelog)
string(REGEX MATCH "^havel-hakimi \\(([^)]*)\\)" _ "${changelog}")
expect("the newest entry of data/debian/changelog" "${CMAKE_MATCH_1}" "${VERSION}")
string(REGEX MATCH "\n -- [^\n]*  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9]+) " _ "${changelog}")
set(day ${CMAKE_MATCH_1})
set(month_name ${CMAKE_MATCH_2})
set(year ${CMAKE_MATCH_3})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months "${month_name}" month)
math(EXPR month "${month} + 1")
foreach(part day month)
  string(LENGTH "${${part}}" length)
  if(length EQUAL 1)
    set(${part} "0${${part}}")
  endif()
endforeach()
set(changelog_date "${year}-${month}-${day}")

# The metadata lists its releases newest first.
file(READ ${SOURCE}/data/org.example.havel_hakimi.metainfo.xml metainfo)
string(REGEX MATCH "<release version=\"([^\"]*)\" date=\"([^\"]*)\"" _ "${metainfo}")
expect("the newest release of data/org.example.havel_hakimi.metainfo.xml" "${CMAKE_MATCH_1}" "${VERSION}")
expect("the date of the newest release in data/debian/changelog and the metadata" "${changelog_date}" "${CMAKE_MATCH_2}")

# The manual pages, in English and in Japanese:
# .TH HAVEL-HAKIMI 1 <date> "havel-hakimi 1.0" ...
foreach(page havel-hakimi.1 havel-hakimi.ja.1)
  file(STRINGS ${SOURCE}/data/${page} title REGEX "^\\.TH ")
  string(REGEX MATCH "\"havel-hakimi ([^\"]*)\"" _ "${title}")
  expect("the title line of data/${page}" "${CMAKE_MATCH_1}" "${VERSION}")
endforeach()

# The names of the Debian package, the installer, the zip and the page in
# the README and the documents beside it.
file(GLOB documents RELATIVE ${SOURCE} ${SOURCE}/README.md ${SOURCE}/docs/*.md ${SOURCE}/docs/*/*.md)
foreach(document IN LISTS documents)
  file(READ ${SOURCE}/${document} text)
  string(REGEX MATCHALL "havel-hakimi[-_][0-9][0-9.]*[-_]" named "${text}")
  list(REMOVE_DUPLICATES named)
  foreach(name IN LISTS named)
    string(REGEX REPLACE "^havel-hakimi.(.*).$" "\\1" seen "${name}")
    expect("the package ${name}… named in ${document}" "${seen}" "${VERSION}")
  endforeach()
  if(document STREQUAL "README.md" AND NOT named)
    list(APPEND faults "README.md names no package with its version")
  endif()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Not the version ${VERSION} of CMakeLists.txt:\n  ${text}")
endif()
message(STATUS "Version ${VERSION} throughout")
