# Runs BIN twice on SCRIPT, each run on a fresh data directory under WORK,
# and fails unless both exit 0 and write the same dumps byte for byte.
set(dumps board_start.json board_mid_pour.json board_won.json save.json)
foreach(run 1 2)
  set(dir ${WORK}/run${run})
  file(REMOVE_RECURSE ${dir})
  file(MAKE_DIRECTORY ${dir})
  execute_process(COMMAND ${BIN} --headless --script ${SCRIPT} --data-dir ${dir}/data
    WORKING_DIRECTORY ${dir} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "run ${run} exited ${rc}\n${out}\n${err}")
  endif()
endforeach()
foreach(dump IN LISTS dumps)
  if(NOT EXISTS ${WORK}/run1/${dump})
    message(FATAL_ERROR "the script wrote no ${dump}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/run1/${dump} ${WORK}/run2/${dump}
    RESULT_VARIABLE differ)
  if(differ)
    message(FATAL_ERROR "${dump} differs between two runs of one script")
  endif()
endforeach()
