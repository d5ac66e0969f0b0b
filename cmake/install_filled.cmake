# Files that name installed paths are made from templates: @VOK_BINDIR@ and @VOK_DOCDIR@ are
# filled in, and only these (the texts hold other @ signs, LOG.@, that must stay).
#
# At install time CMAKE_INSTALL_PREFIX is the prefix the files go under (/usr for the package,
# /usr/local or --prefix for cmake --install), so the installed files name the installed
# programs and docs. VOK_INSTALL_BINDIR and VOK_INSTALL_DOCDIR are the folders under it.
#   vok_install_filled(TEMPLATE DESTINATION NAME [GZIP])
# As a script, for the build's own copies (the tests'):
#   cmake -DTEMPLATE=... -DOUTPUT=... -DVOK_BINDIR=... -DVOK_DOCDIR=... [-DGZIP=ON] -P this

cmake_policy(VERSION 3.25)  # also in install scripts and -P runs: "@VOK_BINDIR@" stays a literal

function(vok_fill template output bindir docdir gzip)
  file(READ "${template}" text)
  string(REPLACE "@VOK_BINDIR@" "${bindir}" text "${text}")
  string(REPLACE "@VOK_DOCDIR@" "${docdir}" text "${text}")
  if(gzip)
    file(WRITE "${output}.filled" "${text}")
    # -n: no name or time in the header, so that two builds give the same bytes.
    execute_process(COMMAND gzip -9 -n -c "${output}.filled" OUTPUT_FILE "${output}"
                    RESULT_VARIABLE status)
    file(REMOVE "${output}.filled")
    if(NOT status EQUAL 0)
      message(FATAL_ERROR "gzip failed for ${output}")
    endif()
  else()
    file(WRITE "${output}" "${text}")
  endif()
  file(CHMOD "${output}" PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
endfunction()

macro(vok_install_filled template destination name)
  set(vok_folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/${destination}")
  message(STATUS "Installing: ${vok_folder}/${name}")
  file(MAKE_DIRECTORY "${vok_folder}")
  vok_fill("${template}" "${vok_folder}/${name}" "${CMAKE_INSTALL_PREFIX}/${VOK_INSTALL_BINDIR}"
           "${CMAKE_INSTALL_PREFIX}/${VOK_INSTALL_DOCDIR}" "${ARGN}")
  list(APPEND CMAKE_INSTALL_MANIFEST_FILES "${vok_folder}/${name}")
endmacro()

if(CMAKE_SCRIPT_MODE_FILE AND DEFINED TEMPLATE)
  vok_fill("${TEMPLATE}" "${OUTPUT}" "${VOK_BINDIR}" "${VOK_DOCDIR}" "${GZIP}")
endif()
