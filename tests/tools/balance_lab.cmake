# `minicade balance` as its users run it: bad input (each case: the words joined by '|', then '@'
# and what the refusal says) is refused with exit code 2 and a line that names it, before any
# run; --vs with a denser script marks the crowd's change in the JSON, and the page is one file
# with its charts inline and nothing to fetch.
include(${CMAKE_CURRENT_LIST_DIR}/run_minicade.cmake)
set(page ${WORK}/balance.html)
file(REMOVE ${page})
file(WRITE ${WORK}/broken.waves "2,1,3\n2,1,2.5\n")
set(cases
  "--seeds|5-1@runs backwards"
  "--seeds|x@--seeds x"
  "--seconds|0@--seconds"
  "--jobs|0@--jobs"
  "--waves|${WORK}/none.waves@cannot read the wave script"
  "--vs|${WORK}/broken.waves@line 1 '2,1,2.5'"
  "--set|arena.waves=${WORK}/none.waves@cannot read the wave script"
  "--vs-set|novalue@is not key=value"
  "--html|${WORK}/no/such/folder/r.html@no folder")
foreach(case IN LISTS cases)
  string(FIND "${case}" "@" split)
  string(SUBSTRING "${case}" 0 ${split} words)
  math(EXPR after "${split} + 1")
  string(SUBSTRING "${case}" ${after} -1 message)
  string(REPLACE "|" ";" args "${words}")
  # Short runs of one seed, had the input been good.
  foreach(option --seeds=1 --seconds=5)
    string(REPLACE "=" ";" pair "${option}")
    list(GET pair 0 name)
    if(NOT "${words}" MATCHES "${name}\\|")
      list(APPEND args ${pair})
    endif()
  endforeach()
  run_minicade(run balance ${args})
  if(NOT run_CODE EQUAL 2)
    message(FATAL_ERROR "minicade balance ${args}: exit code ${run_CODE}, not 2\n${run_OUTPUT}")
  endif()
  expect_contains("${run_OUTPUT}" "${message}" "minicade balance ${args}")
endforeach()

run_minicade(run balance --seeds 1-3 --seconds 125 --vs ${SOURCE}/tests/data/dense-opening.waves --json --html ${page})
if(NOT run_CODE EQUAL 0)
  message(FATAL_ERROR "exit code ${run_CODE}\n${run_OUTPUT}")
endif()
if(NOT run_OUTPUT MATCHES "\"minute\":2,\"figure\":\"crowdPeak\",\"before\":[0-9.]+,\"after\":[0-9.]+,\"change\":[0-9.]+,\"spread\":[0-9.]+,\"marked\":true")
  message(FATAL_ERROR "the denser script's larger crowd is not marked:\n${run_OUTPUT}")
endif()
file(READ ${page} html)
foreach(needle "<svg" "dense-opening.waves" "shipped waves" "class=\"marked\"")
  expect_contains("${html}" "${needle}" "the page")
endforeach()
foreach(outside "<script" "src=" "href=\"http" "@import")
  string(FIND "${html}" "${outside}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the page reaches outside itself: ${outside}")
  endif()
endforeach()
