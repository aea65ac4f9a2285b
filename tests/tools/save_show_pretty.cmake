# `save show --pretty` indents the profile and shows its Chinese texts as UTF-8, while the file
# keeps them as ASCII escapes and the one-line form prints them so.
include(${CMAKE_CURRENT_LIST_DIR}/run_minicade.cmake)
set(save ${WORK}/pretty-log.txt)
file(WRITE ${WORK}/pretty-in.json
  [=[{"pesos":3,"talentSkills":[{"skillName":"max_hp","_skillDescription":"最大生命 +5","isTalent":true}]}]=])
execute_process(COMMAND ${MINICADE} save write ${save} --plain INPUT_FILE ${WORK}/pretty-in.json
  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "save write: ${code}\n${out}")
endif()
file(READ ${save} stored)
expect_contains("${stored}" [=["_skillDescription":"\u6700\u5927\u751f\u547d +5"]=] "the file")

run_minicade(pretty save show ${save} --plain --pretty)
if(NOT pretty_CODE EQUAL 0)
  message(FATAL_ERROR "save show --pretty: ${pretty_CODE}\n${pretty_OUTPUT}")
endif()
expect_contains("${pretty_OUTPUT}" "{\n  \"pesos\": 3,\n  \"experience\": 0," "the pretty form")
expect_contains("${pretty_OUTPUT}" "      \"_skillDescription\": \"最大生命 +5\"," "the pretty form")

run_minicade(compact save show ${save} --plain)
expect_contains("${compact_OUTPUT}" [=["_skillDescription":"\u6700\u5927\u751f\u547d +5"]=] "the one-line form")
