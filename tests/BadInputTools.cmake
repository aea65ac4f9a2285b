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

# Tile levels: a field that is not UTF-8 is named in the JSON as U+FFFD; so is a file name.
add_test(NAME TilesTool.InvalidUtf8FieldIsReplacedInJson
  COMMAND minicade tiles ${PROJECT_SOURCE_DIR}/tests/data/tiles_invalid_utf8.txt --json)
set_tests_properties(TilesTool.InvalidUtf8FieldIsReplacedInJson PROPERTIES ENVIRONMENT "${bad_input_env}"
  PASS_REGULAR_EXPRESSION "\"errors\":\\[\\{\"line\":2,\"field\":\"picture\",\"message\":\"'\\\\ufffd' is not a whole number\"\\}\\]")
add_test(NAME TilesTool.JsonOfAnyFileNameIsPrinted
  COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/tools/tiles_json_any_bytes.sh $<TARGET_FILE:minicade> ${PROJECT_SOURCE_DIR}
          ${CMAKE_BINARY_DIR}/test-data/tool-tiles-any-bytes)
set_tests_properties(TilesTool.JsonOfAnyFileNameIsPrinted PROPERTIES ENVIRONMENT "${bad_input_env}")

# Columns and rows out of range, and too many tiles, are refused by name; the level is bad input.
add_test(NAME TilesTool.HugeColumnIsRefused
  COMMAND minicade tiles ${PROJECT_SOURCE_DIR}/tests/data/tiles_huge_column.txt --png ${CMAKE_BINARY_DIR}/test-data/huge-column.png)
set_tests_properties(TilesTool.HugeColumnIsRefused PROPERTIES ENVIRONMENT "${bad_input_env}"
  PASS_REGULAR_EXPRESSION "tiles_huge_column.txt line 2 field column: '1e30' is outside -1000 \\.\\. 1000")
