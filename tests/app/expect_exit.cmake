# Runs BIN with ARGS (a ;-list) and fails unless it exits with CODE. The run's
# working directory is its data directory DATA, so a script's screenshots and
# dumps land beside its save. Each case has a DATA of its own (ctest runs
# cases in parallel); it starts empty, a fresh profile, then is seeded:
#   SEED  a ;-list of directories whose contents are copied into DATA, in
#         order: a fixture tree (tests/app/seeds/<name>/, laid out as a data
#         directory: sdk-sim/remote-config.json, sdk-sim/account.json,
#         sdk-sim/cloud/<collection>/<document>.json, prefs.json, ...) or the
#         data directory an earlier case left (a copy; never shared)
#   SAVE  a fixture save (tests/app/saves/*.json), handed to the binary as
#         --save, which writes it through the game's own save writer
#   KEEP  leave DATA as it is (no emptying, no seeding)
#   NO_ERRORS  fail when the run logs an error or an exception
#   FILES      a ;-list of paths under DATA that must exist after the run; an
#              entry "PATH|REGEX" also needs the file to match REGEX
#   NO_FILES   a ;-list of paths under DATA that must not exist after the run
# The expected line number must appear in the output for script failures.
separate_arguments(args UNIX_COMMAND "${ARGS}")
string(REPLACE ";" " " shown "${ARGS}")
if(NOT KEEP)
  file(REMOVE_RECURSE ${DATA})
  file(MAKE_DIRECTORY ${DATA})
  foreach(seed IN LISTS SEED)
    if(NOT IS_DIRECTORY ${seed})
      message(FATAL_ERROR "seed ${seed} is not a directory (did the case that leaves it run?)")
    endif()
    file(COPY ${seed}/ DESTINATION ${DATA})
  endforeach()
endif()
file(MAKE_DIRECTORY ${DATA})
set(save_args)
if(SAVE)
  set(save_args --save ${SAVE})
endif()
execute_process(COMMAND ${BIN} ${ARGS} ${save_args} --data-dir ${DATA} WORKING_DIRECTORY ${DATA}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL CODE)
  message(FATAL_ERROR "pourwell ${shown} exited ${rc}, expected ${CODE}\n${out}\n${err}")
endif()
if(NO_ERRORS)
  string(REGEX MATCHALL "\\[(Error|Exception)\\][^\n]*" logged "${out}\n${err}")
  if(logged)
    list(JOIN logged "\n" shown_errors)
    message(FATAL_ERROR "pourwell ${shown} logged errors:\n${shown_errors}")
  endif()
endif()
if(ARGS MATCHES "times_out" AND NOT err MATCHES "line 3:")
  message(FATAL_ERROR "expected the failing line number 3 in:\n${err}")
endif()
if(ARGS MATCHES "bad_line" AND NOT err MATCHES "line 4:")
  message(FATAL_ERROR "expected the bad line number 4 in:\n${err}")
endif()
foreach(entry IN LISTS FILES)
  string(FIND "${entry}" "|" bar)
  set(pattern)
  set(path "${entry}")
  if(bar GREATER -1)
    string(SUBSTRING "${entry}" 0 ${bar} path)
    math(EXPR from "${bar} + 1")
    string(SUBSTRING "${entry}" ${from} -1 pattern)
  endif()
  if(NOT EXISTS ${DATA}/${path})
    message(FATAL_ERROR "pourwell ${shown}: expected ${path} after the run")
  endif()
  if(pattern)
    file(READ ${DATA}/${path} content)
    if(NOT content MATCHES "${pattern}")
      message(FATAL_ERROR "pourwell ${shown}: ${path} does not match ${pattern}:\n${content}")
    endif()
  endif()
endforeach()
foreach(path IN LISTS NO_FILES)
  if(EXISTS ${DATA}/${path})
    message(FATAL_ERROR "pourwell ${shown}: ${path} should be gone after the run")
  endif()
endforeach()
