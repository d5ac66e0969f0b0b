# Runs one trafsum case of cases/ with --html before its arguments and --json after them:
# the exit status, every expected file and the console must be those of the run without
# the options, and the only files more are <stem>.JSON and <stem>.HTML after a run that
# succeeded, with their two console lines before the last one.
cmake_policy(SET CMP0057 NEW)  # if(IN_LIST) in script mode
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(EXISTS ${CASE}/input)
  file(COPY ${CASE}/input/ DESTINATION ${WORK})
endif()

set(arguments "")
if(EXISTS ${CASE}/args)
  file(STRINGS ${CASE}/args arguments)
endif()
set(epoch 677326530)
if(EXISTS ${CASE}/epoch)
  file(STRINGS ${CASE}/epoch epoch LIMIT_COUNT 1)
endif()

execute_process(
  COMMAND ${CMAKE_COMMAND} -E env LANG=C LC_ALL= LC_CTYPE= TZ=UTC SOURCE_DATE_EPOCH=${epoch}
          VOK_NOW=${epoch} ${PROGRAM} --html ${arguments} --json
  WORKING_DIRECTORY ${WORK}
  OUTPUT_FILE ${WORK}.stdout
  RESULT_VARIABLE status)

set(failures "")
file(STRINGS ${CASE}/expected_status expected_status LIMIT_COUNT 1)
if(NOT status STREQUAL expected_status)
  string(APPEND failures "exit status ${status}, expected ${expected_status}\n")
endif()

file(GLOB_RECURSE expected_files RELATIVE ${CASE}/expected ${CASE}/expected/*)
file(GLOB_RECURSE actual_files RELATIVE ${WORK} ${WORK}/*)
list(FILTER actual_files EXCLUDE REGEX "(^|/)TRAFSUM\\.LCK$")
foreach(name ${expected_files})
  if(name STREQUAL ".keep")
    continue()
  endif()
  if(NOT EXISTS ${WORK}/${name})
    string(APPEND failures "missing file ${name}\n")
    continue()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${name} ${CASE}/expected/${name}
                  RESULT_VARIABLE differs)
  if(differs)
    string(APPEND failures "file ${name} differs from the run without options\n")
  endif()
endforeach()
set(added "")
foreach(name ${actual_files})
  if(NOT name IN_LIST expected_files)
    list(APPEND added ${name})
  endif()
endforeach()
list(LENGTH added added_count)
if(expected_status STREQUAL "0")
  list(FILTER added EXCLUDE REGEX "\\.(JSON|HTML)$")
  if(NOT added_count EQUAL 2 OR added)
    string(APPEND failures "expected the JSON and HTML files more, found: ${added}\n")
  endif()
elseif(added_count GREATER 0)
  string(APPEND failures "files written by a run that stopped: ${added}\n")
endif()

if(EXISTS ${CASE}/expected_stdout)
  file(READ ${WORK}.stdout shown)
  # The lines of the two files, and nothing else, are more than without the options.
  string(REGEX REPLACE "[^\n]*\\(([^\n]*)\\.JSON\\)\\.\n" "" shown_without "${shown}")
  string(REGEX REPLACE "[^\n]*\\(([^\n]*)\\.HTML\\)\\.\n" "" shown_without "${shown_without}")
  file(WRITE ${WORK}.stdout-without "${shown_without}")
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}.stdout-without ${CASE}/expected_stdout
                  RESULT_VARIABLE differs)
  if(differs)
    string(APPEND failures "console differs from expected_stdout; it was:\n${shown}\n")
  endif()
  if(expected_status STREQUAL "0" AND shown_without STREQUAL shown)
    string(APPEND failures "console shows no line for the JSON and HTML files\n")
  endif()
endif()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
