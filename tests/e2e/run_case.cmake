# Runs one run of a case of cases/ (see CMakeLists.txt) and compares everything it leaves.
# CASE is the case folder, RUN the run's folder under runs/ (empty for a case of one run).
cmake_policy(SET CMP0057 NEW)  # if(IN_LIST) in script mode

# Names the comparison passes over, in the working folder and in what is expected of it:
# regular expressions matched against the path of a file below the folder.
# The lock files a run takes stay (removing one would race with a run waiting on it).
set(IGNORED_NAMES "(^|/)(SATEL|TRAFSUM)\\.LCK$")

# A setting of the run: the run's own file when it has one, else the case's.
function(case_path name out)
  if(RUN AND EXISTS ${RUN}/${name})
    set(${out} ${RUN}/${name} PARENT_SCOPE)
  else()
    set(${out} ${CASE}/${name} PARENT_SCOPE)
  endif()
endfunction()

function(drop_ignored list_name)
  set(kept "")
  foreach(name ${${list_name}})
    set(ignored FALSE)
    foreach(pattern ${IGNORED_NAMES})
      if(name MATCHES "${pattern}")
        set(ignored TRUE)
      endif()
    endforeach()
    if(NOT ignored)
      list(APPEND kept ${name})
    endif()
  endforeach()
  set(${list_name} ${kept} PARENT_SCOPE)
endfunction()

# Adds a failure line "<prefix> <name>" for each name of list `names` that `known` lacks.
function(fail_for_names_outside names known prefix)
  set(found "")
  foreach(name ${${names}})
    if(NOT name IN_LIST ${known})
      string(APPEND found "${prefix} ${name}\n")
    endif()
  endforeach()
  set(failures "${failures}${found}" PARENT_SCOPE)
endfunction()

case_path(args args_file)
case_path(epoch epoch_file)
case_path(expected expected_dir)
case_path(expected_gone gone_file)
case_path(expected_stdout stdout_file)
case_path(expected_status status_file)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
if(EXISTS ${CASE}/input)
  file(COPY ${CASE}/input/ DESTINATION ${WORK})
endif()

set(arguments "")
if(EXISTS ${args_file})
  file(STRINGS ${args_file} arguments)
endif()
# With PAGE_AND_DATA, --html goes before the arguments and --json after them; the two files
# they add are checked apart, and their two console lines taken out before the console is.
if(PAGE_AND_DATA)
  set(arguments --html ${arguments} --json)
  list(APPEND IGNORED_NAMES "\\.(JSON|HTML)$")
endif()
set(epoch 677326530)
if(EXISTS ${epoch_file})
  file(STRINGS ${epoch_file} epoch LIMIT_COUNT 1)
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
file(STRINGS ${status_file} expected_status LIMIT_COUNT 1)
set(shown_file ${WORK}.stdout)
if(PAGE_AND_DATA)
  file(GLOB added RELATIVE ${WORK} ${WORK}/*.JSON ${WORK}/*.HTML)
  list(LENGTH added added_count)
  if(expected_status STREQUAL "0" AND NOT added_count EQUAL 2)
    string(APPEND failures "expected one JSON and one HTML file more, found: ${added}\n")
  elseif(NOT expected_status STREQUAL "0" AND added_count GREATER 0)
    string(APPEND failures "files written by a run that stopped: ${added}\n")
  endif()
  file(READ ${WORK}.stdout shown)
  string(REGEX REPLACE "[^\n]*\\([^\n]*\\.(JSON|HTML)\\)\\.\n" "" shown_without "${shown}")
  if(expected_status STREQUAL "0" AND shown_without STREQUAL shown)
    string(APPEND failures "the console shows no line for the JSON and HTML files\n")
  endif()
  set(shown_file ${WORK}.stdout-without)
  file(WRITE ${shown_file} "${shown_without}")
  # expected_page/ holds, where a case has it, the page and the data byte for byte.
  case_path(expected_page page_dir)
  if(EXISTS ${page_dir})
    file(GLOB page_files RELATIVE ${page_dir} ${page_dir}/*)
    foreach(name ${page_files})
      execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${name} ${page_dir}/${name}
                      RESULT_VARIABLE differs)
      if(differs)
        string(APPEND failures "file ${name} differs from ${page_dir}/${name}\n")
      endif()
    endforeach()
  endif()
endif()
if(NOT status STREQUAL expected_status)
  string(APPEND failures "exit status ${status}, expected ${expected_status}\n")
endif()
if(EXISTS ${stdout_file})
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${shown_file} ${stdout_file}
                  RESULT_VARIABLE differs)
  if(differs)
    file(READ ${WORK}.stdout shown)
    string(APPEND failures "console differs from ${stdout_file}; it was:\n${shown}\n")
  endif()
endif()

# What the folder must hold afterwards: every input as it was, unless expected/ holds its new
# bytes or expected_gone names it, and every other file of expected/.
set(input_files "")
if(EXISTS ${CASE}/input)
  file(GLOB_RECURSE input_files RELATIVE ${CASE}/input ${CASE}/input/*)
endif()
set(changed_files "")
if(EXISTS ${expected_dir})
  file(GLOB_RECURSE changed_files RELATIVE ${expected_dir} ${expected_dir}/*)
endif()
set(gone_files "")
if(EXISTS ${gone_file})
  file(STRINGS ${gone_file} gone_files)
endif()
fail_for_names_outside(gone_files input_files "${gone_file} names an input that is not there:")
set(expected_files ${changed_files})
foreach(name ${input_files})
  if(NOT name IN_LIST changed_files AND NOT name IN_LIST gone_files)
    list(APPEND expected_files ${name})
  endif()
endforeach()
drop_ignored(expected_files)

file(GLOB_RECURSE actual_files RELATIVE ${WORK} ${WORK}/*)
drop_ignored(actual_files)
foreach(name ${expected_files})
  if(NOT EXISTS ${WORK}/${name})
    string(APPEND failures "missing file ${name}\n")
    continue()
  endif()
  if(name IN_LIST changed_files)
    set(wanted ${expected_dir}/${name})
  else()
    set(wanted ${CASE}/input/${name})
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${WORK}/${name} ${wanted}
                  RESULT_VARIABLE differs)
  if(differs)
    string(APPEND failures "file ${name} differs from ${wanted}\n")
  endif()
endforeach()
fail_for_names_outside(actual_files expected_files "unexpected file")

if(failures)
  message(FATAL_ERROR "${failures}")
endif()
