# An option given where it does nothing is refused with exit code 2 and a line that names it,
# before anything runs. Each case is one command line, its words separated by '|'.
include(${CMAKE_CURRENT_LIST_DIR}/run_minicade.cmake)
set(shot ${WORK}/refused.png)
set(cases
  "play|arena|--screenshot|${shot}|--headless=--headless"
  "play|arena|--screenshot|${shot}|--replay|${WORK}/none.txt=--record or --replay"
  "play|arena|--screenshot|${shot}|--record|${WORK}/r.txt=--record or --replay"
  "play|arena|--seconds|5=--seconds applies with --headless or --screenshot"
  "play|arena|--minutes=--minutes applies with --headless only"
  "play|arena|--screenshot|${shot}|--minutes=--minutes applies with --headless only"
  "play|tiles|--headless|--bot|--minutes=--minutes is for the arena only"
  "play|arena|--headless|--bot|--replay|${WORK}/none.txt=it does not go with --bot"
  "--screenshot|${shot}|play|arena=--screenshot is an option of minicade itself"
  "save|show|${WORK}/none.txt|--frames|3=--frames is an option of minicade itself"
  "waves|${WORK}/none.waves|--headless=--headless is an option of minicade itself"
  "--frames|3=--frames applies with --screenshot only"
  "--seconds|5=--seconds applies with --headless only"
  "--screenshot|${shot}|--headless=do not go together"
  "play|tap|--record|${WORK}/r.txt=--record and --replay are for the arena only"
  "play|tap|--screenshot|${shot}|--headless=it does not go with --headless"
  "play|tap|--seconds|5=--seconds applies with --headless or --screenshot"
  "play|tiles|--screenshot|${shot}=--screenshot is for the arena and the tap game"
  "play|arena|--no-such-option=--no-such-option")
foreach(case IN LISTS cases)
  string(REPLACE "=" ";" parts "${case}")
  list(GET parts 0 words)
  list(GET parts 1 message)
  string(REPLACE "|" ";" args "${words}")
  run_minicade(run ${args})
  if(NOT run_CODE EQUAL 2)
    message(FATAL_ERROR "minicade ${args}: exit code ${run_CODE}, not 2\n${run_OUTPUT}")
  endif()
  expect_contains("${run_OUTPUT}" "${message}" "minicade ${args}")
endforeach()
if(EXISTS ${shot})
  message(FATAL_ERROR "a refused command line wrote ${shot}")
endif()
