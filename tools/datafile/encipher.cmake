# Enciphers the plain data file with the magazine's own build mode, as the organisers do it: in a
# scratch folder that holds VELKTEMP.DAT, run the program with the issue's switch and take the
# VELK-TWO.DAT it writes. Run with cmake -P and these settings:
#   VELK         the velk program built with the issue
#   PLAIN        the plain data file
#   DESCRIPTION  the issue's description, which holds the switch (build-switch "...")
#   SCRATCH      a folder to work in (emptied)
#   OUTPUT       where the enciphered data file goes
foreach(setting VELK PLAIN DESCRIPTION SCRATCH OUTPUT)
  if(NOT DEFINED ${setting})
    message(FATAL_ERROR "encipher.cmake: ${setting} is not set")
  endif()
endforeach()

file(STRINGS "${DESCRIPTION}" switch_line REGEX "^[ \t]*build-switch[ \t]+\"[^\"]+\"")
string(REGEX MATCH "\"([^\"]+)\"" _ "${switch_line}")
set(SWITCH "${CMAKE_MATCH_1}")
if(SWITCH STREQUAL "")
  message(FATAL_ERROR "${DESCRIPTION} gives no build-switch \"...\" (velk-check says more)")
endif()

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
configure_file("${PLAIN}" "${SCRATCH}/VELKTEMP.DAT" COPYONLY)

execute_process(COMMAND "${VELK}" --frontend=headless -- "${SWITCH}"
  WORKING_DIRECTORY "${SCRATCH}" RESULT_VARIABLE result OUTPUT_VARIABLE screen
  ERROR_VARIABLE errors TIMEOUT 120)
file(SIZE "${PLAIN}" plain_size)
set(enciphered_size 0)
if(EXISTS "${SCRATCH}/VELK-TWO.DAT")
  file(SIZE "${SCRATCH}/VELK-TWO.DAT" enciphered_size)
endif()
if(NOT result EQUAL 0 OR NOT plain_size EQUAL enciphered_size OR EXISTS "${SCRATCH}/~TEMP.DA~")
  message(FATAL_ERROR "The build mode did not encipher ${PLAIN} (exit ${result}, "
    "${enciphered_size} of ${plain_size} bytes). The program left this screen:\n${screen}${errors}")
endif()
file(REMOVE "${OUTPUT}")
file(RENAME "${SCRATCH}/VELK-TWO.DAT" "${OUTPUT}")
file(REMOVE_RECURSE "${SCRATCH}")
