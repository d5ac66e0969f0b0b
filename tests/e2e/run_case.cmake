# Runs one case of cases/ (see CMakeLists.txt) and compares everything it leaves.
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

# SOURCE_DATE_EPOCH is a build setting that development shells export: set to another date,
# it shows that the programs take their clock from VOK_NOW alone.
execute_process(
  COMMAND ${CMAKE_COMMAND} -E env LANG=C LC_ALL= LC_CTYPE= TZ=UTC VOK_NOW=${epoch}
          SOURCE_DATE_EPOCH=315532800 ${PROGRAM} ${arguments}
  WORKING_DIRECTORY ${WORK}
  OUTPUT_FILE ${WORK}.stdout
  RESULT_VARIABLE status)

set(failures "")
file(STRINGS ${CASE}/expected_status expected_status LIMIT_COUNT 1)
if(NOT status STREQUAL expected_status)
  string(APPEND failures "exit status ${status}, expected ${expected_status}\n")
endif()
if(EXISTS ${CASE}/expected_stdout)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}.stdout ${CASE}/expected_stdout
                  RESULT_VARIABLE differs)
  if(differs)
    file(READ ${WORK}.stdout shown)
    string(APPEND failures "console differs from expected_stdout; it was:\n${shown}\n")
  endif()
endif()

file(GLOB_RECURSE expected_files RELATIVE ${CASE}/expected ${CASE}/expected/*)
file(GLOB_RECURSE actual_files RELATIVE ${WORK} ${WORK}/*)
# The lock files a run takes stay (removing one would race with a run waiting on it).
list(FILTER actual_files EXCLUDE REGEX "(^|/)(SATEL|TRAFSUM)\\.LCK$")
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
    string(APPEND failures "file ${name} differs\n")
  endif()
endforeach()
foreach(name ${actual_files})
  if(NOT name IN_LIST expected_files)
    string(APPEND failures "unexpected file ${name}\n")
  endif()
endforeach()

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
