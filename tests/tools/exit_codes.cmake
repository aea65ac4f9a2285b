# Every tool answers with the same codes: 0 success, 2 bad input or misuse (a missing file, a
# device or a damaged file in place of one, a line that fails), 1 when good input could not be
# acted on. Each case is one command line, its words separated by '|', then its code and a
# fragment of what it says.
include(${CMAKE_CURRENT_LIST_DIR}/run_minicade.cmake)
file(WRITE ${WORK}/garbage.txt "not a profile\n")
file(WRITE ${WORK}/negative.bullets "bc=-2147483648,sba=10\n")
file(WRITE ${WORK}/bad.waves "five,1,3\n")
set(data ${SOURCE}/tests/data)
set(cases
  "save|show|${WORK}/none.txt=2=no readable file there"
  "save|show|${WORK}/garbage.txt|--plain=2=save show"
  "save|show|/dev/zero=2=it is a device, not a file"
  "waves|${WORK}/none.waves=2=cannot read the script"
  "waves|/dev/zero=2=it is a device, not a file"
  "waves|${WORK}/bad.waves|--seconds|5=2=count 'five' is not a whole number"
  "bullets|${WORK}/none.bullets=2=cannot read"
  "bullets|/dev/zero=2=it is a device, not a file"
  "bullets|${WORK}/negative.bullets|--seconds|0.1=2=is a negative count"
  "bullets|${data}/huge-numbers.bullets|--seconds|0.1=2=beyond the script's range"
  "bullets|${data}/fan.bullets|--seconds|0.1|--png|${WORK}/no-folder/fan.png=1=fan.png"
  "map|show|${WORK}/none.json=2=cannot read"
  "play|arena|--headless|--replay|/dev/zero=2=it is a device, not a file"
  "server|--dump|--db|${WORK}/none.db=2=no request database")
foreach(case IN LISTS cases)
  string(REPLACE "=" ";" parts "${case}")
  list(GET parts 0 words)
  list(GET parts 1 expected)
  list(GET parts 2 message)
  string(REPLACE "|" ";" args "${words}")
  run_minicade(run ${args})
  if(NOT run_CODE EQUAL expected)
    message(FATAL_ERROR "minicade ${args}: exit code ${run_CODE}, not ${expected}\n${run_OUTPUT}")
  endif()
  expect_contains("${run_OUTPUT}" "${message}" "minicade ${args}")
endforeach()

# Each tool says so in its --help.
foreach(tool "save" "waves" "bullets" "map|show" "server" "balance")
  string(REPLACE "|" ";" args "${tool}")
  run_minicade(help ${args} --help)
  expect_contains("${help_OUTPUT}" "2 for bad input" "minicade ${tool} --help")
endforeach()
