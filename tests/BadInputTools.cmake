# The command-line tools fed inputs that once crashed them or gave non-finite results.
set(bad_input_env "MINICADE_DATA_DIR=${CMAKE_BINARY_DIR}/test-data")

add_test(NAME BulletsTool.InvalidUtf8IsReplacedInJson
  COMMAND minicade bullets ${PROJECT_SOURCE_DIR}/tests/data/invalid-utf8.bullets --json --seconds 0.1)
set_tests_properties(BulletsTool.InvalidUtf8IsReplacedInJson PROPERTIES ENVIRONMENT "${bad_input_env}"
  PASS_REGULAR_EXPRESSION "\"line\":\"bc=\\\\ufffd\".*\"errors\":\\[\".*\\\\ufffd")

add_test(NAME BulletsTool.HugeNumbersAreScriptErrors
  COMMAND minicade bullets ${PROJECT_SOURCE_DIR}/tests/data/huge-numbers.bullets --json --seconds 0.5
          --png ${CMAKE_BINARY_DIR}/test-data/huge-numbers.png)
set_tests_properties(BulletsTool.HugeNumbersAreScriptErrors PROPERTIES ENVIRONMENT "${bad_input_env}"
  PASS_REGULAR_EXPRESSION "'3e38' is beyond the script's range")

# A save file nested a hundred thousand deep: refused with a reason instead of a stack overflow.
string(REPEAT "[" 100000 deep_open)
string(REPEAT "]" 100000 deep_close)
file(WRITE ${CMAKE_BINARY_DIR}/deep-save.json "${deep_open}${deep_close}")
add_test(NAME SaveTool.DeepJsonIsRefused
  COMMAND minicade save show ${CMAKE_BINARY_DIR}/deep-save.json --plain)
set_tests_properties(SaveTool.DeepJsonIsRefused PROPERTIES ENVIRONMENT "${bad_input_env}"
  PASS_REGULAR_EXPRESSION "nest deeper than 512")
