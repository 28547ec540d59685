# The issue's data file and the two settings it is built with.
#
# VELK_SCRAMBLE_KEY: the eight-character key that enciphers VELK-TWO.DAT (and deciphers it at
# start-up); VELK_BUILD_SWITCH: the command-line parameter that runs the organisers' build mode.
# Both are compiled into the program through issue_settings_values.h.
set(VELK_SCRAMBLE_KEY "Vk2!tRmA" CACHE STRING "Eight-character key of the issue's data file")
set(VELK_BUILD_SWITCH "/BRW7QEX2!" CACHE STRING "Parameter that runs the organisers' build mode")

string(LENGTH "${VELK_SCRAMBLE_KEY}" _key_length)
if(NOT _key_length EQUAL 8)
  message(FATAL_ERROR "VELK_SCRAMBLE_KEY must have exactly 8 characters (has ${_key_length})")
endif()
string(LENGTH "${VELK_BUILD_SWITCH}" _switch_length)
string(TOUPPER "${VELK_BUILD_SWITCH}" _switch_upper)
if(_switch_length EQUAL 0 OR _switch_length GREATER 255)
  message(FATAL_ERROR "VELK_BUILD_SWITCH must have 1 to 255 characters")
endif()
if(NOT _switch_upper STREQUAL VELK_BUILD_SWITCH)
  # The parameter is upper-cased before the comparison, so a lower-case letter could never match.
  message(FATAL_ERROR "VELK_BUILD_SWITCH must not contain lower-case letters")
endif()

# A text as a C list of character literals, byte by byte.
function(velk_char_list text out)
  string(HEX "${text}" _hex)
  string(REGEX REPLACE "(..)" "'\\\\x\\1'," _list "${_hex}")
  string(REGEX REPLACE ",$" "" _list "${_list}")
  set(${out} "${_list}" PARENT_SCOPE)
endfunction()
velk_char_list("${VELK_SCRAMBLE_KEY}" VELK_SCRAMBLE_KEY_BYTES)
velk_char_list("${VELK_BUILD_SWITCH}" VELK_BUILD_SWITCH_BYTES)
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/magazine/issue/issue_settings_values.h CONTENT
"// Generated from VELK_SCRAMBLE_KEY and VELK_BUILD_SWITCH; do not edit.
#define VELK_SCRAMBLE_KEY_BYTES @VELK_SCRAMBLE_KEY_BYTES@
#define VELK_BUILD_SWITCH_BYTES @VELK_BUILD_SWITCH_BYTES@
" @ONLY)

# The data file: velk-datafile assembles the organisers' plain VELKTEMP.DAT from the article
# files in content/articles (in catalogue order) with the unpacker as its tail; the magazine's
# own build mode then enciphers it into VELK-TWO.DAT, which `make run` lays beside the program.
if(VELK_BUILD_SWITCH MATCHES ";")
  message(FATAL_ERROR "VELK_BUILD_SWITCH must not contain a semicolon")
endif()
# Kept at build/issue, where the scripts and the README look for it.
set(_data_dir ${PROJECT_BINARY_DIR}/issue)
file(MAKE_DIRECTORY ${_data_dir})
file(GLOB _article_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/articles/*)
set(_unpacker ${PROJECT_BINARY_DIR}/companions/velkdata.exe)
set(_unpacker_target velk_companion_files)
add_custom_command(OUTPUT ${_data_dir}/VELKTEMP.DAT
  COMMAND ${CMAKE_COMMAND} -E make_directory ${_data_dir}
  COMMAND velk-datafile ${PROJECT_SOURCE_DIR}/content/articles ${_unpacker}
          ${_data_dir}/VELKTEMP.DAT
  DEPENDS velk-datafile ${_article_files} ${_unpacker} ${_unpacker_target}
  COMMENT "Assembling the plain data file VELKTEMP.DAT" VERBATIM)
# The browser build enciphers with the native program of its host build (cmake/web.cmake).
if(TARGET velk-host)
  set(_builder velk-host)
else()
  set(_builder velk)
endif()
add_custom_command(OUTPUT ${_data_dir}/VELK-TWO.DAT
  COMMAND ${CMAKE_COMMAND} -DVELK=$<TARGET_FILE:${_builder}> -DSWITCH=${VELK_BUILD_SWITCH}
          -DPLAIN=${_data_dir}/VELKTEMP.DAT -DSCRATCH=${_data_dir}/data-file-build
          -DOUTPUT=${_data_dir}/VELK-TWO.DAT -P ${PROJECT_SOURCE_DIR}/tools/datafile/encipher.cmake
  DEPENDS ${_builder} ${_data_dir}/VELKTEMP.DAT ${PROJECT_SOURCE_DIR}/tools/datafile/encipher.cmake
  COMMENT "Enciphering the data file VELK-TWO.DAT with the build mode" VERBATIM)
add_custom_target(velk_data_file ALL DEPENDS ${_data_dir}/VELK-TWO.DAT)
