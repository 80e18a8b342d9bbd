# Runs BIN with ARGS (a ;-list) and fails unless it exits with CODE. The run's
# working directory is its data directory, so a script's screenshots and
# dumps land beside its save. The directory starts empty (a fresh profile)
# unless KEEP is set.
# The expected line number must appear in the output for script failures.
separate_arguments(args UNIX_COMMAND "${ARGS}")
string(REPLACE ";" " " shown "${ARGS}")
if(NOT KEEP)
  file(REMOVE_RECURSE ${DATA})
endif()
file(MAKE_DIRECTORY ${DATA})
execute_process(COMMAND ${BIN} ${ARGS} --data-dir ${DATA} WORKING_DIRECTORY ${DATA}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL CODE)
  message(FATAL_ERROR "pourwell ${shown} exited ${rc}, expected ${CODE}\n${out}\n${err}")
endif()
if(ARGS MATCHES "times_out" AND NOT err MATCHES "line 3:")
  message(FATAL_ERROR "expected the failing line number 3 in:\n${err}")
endif()
if(ARGS MATCHES "bad_line" AND NOT err MATCHES "line 4:")
  message(FATAL_ERROR "expected the bad line number 4 in:\n${err}")
endif()
