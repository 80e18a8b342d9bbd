# Replays SCRIPT with every screenshot but SHOT left out, in a fresh DATA
# directory, and fails unless SHOT comes out byte for byte as REFERENCE (the
# same picture from the full script): drawing must not change what a later
# picture shows.
file(REMOVE_RECURSE ${DATA})
file(MAKE_DIRECTORY ${DATA})
file(STRINGS ${SCRIPT} lines)
set(kept "")
foreach(line IN LISTS lines)
  if(line MATCHES "^screenshot " AND NOT line STREQUAL "screenshot ${SHOT}")
    continue()
  endif()
  string(APPEND kept "${line}\n")
endforeach()
file(WRITE ${DATA}/script.txt "${kept}")
execute_process(COMMAND ${BIN} ${ARGS} --script ${DATA}/script.txt --data-dir ${DATA} WORKING_DIRECTORY ${DATA}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "pourwell exited ${rc}\n${out}\n${err}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${DATA}/${SHOT} ${REFERENCE} RESULT_VARIABLE differ)
if(NOT differ EQUAL 0)
  message(FATAL_ERROR "${SHOT} without the earlier screenshots differs from ${REFERENCE}")
endif()
