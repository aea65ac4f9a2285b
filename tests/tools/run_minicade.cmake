# Shared by the tool checks: runs minicade with the arguments in the list ARGS and sets
# <prefix>_CODE and <prefix>_OUTPUT (standard output and standard error together).
function(run_minicade prefix)
  execute_process(COMMAND ${MINICADE} ${ARGN}
    RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE out TIMEOUT 120)
  set(${prefix}_CODE "${code}" PARENT_SCOPE)
  set(${prefix}_OUTPUT "${out}" PARENT_SCOPE)
endfunction()

function(expect_contains text needle what)
  string(FIND "${text}" "${needle}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what}: '${needle}' not found in:\n${text}")
  endif()
endfunction()
