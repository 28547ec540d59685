# Enciphers the plain data file with the magazine's own build mode, as the organisers do it: in a
# scratch folder that holds VELKTEMP.DAT and an older VELK-TWO.DAT (the start-up sequence stops
# at once without one), run the program with the organisers' switch, and take the new
# VELK-TWO.DAT. Run with cmake -P and these settings:
#   VELK     the velk program
#   SWITCH   the organisers' switch
#   PLAIN    the plain data file
#   SCRATCH  a folder to work in (emptied)
#   OUTPUT   where the enciphered data file goes
foreach(setting VELK SWITCH PLAIN SCRATCH OUTPUT)
  if(NOT DEFINED ${setting})
    message(FATAL_ERROR "encipher.cmake: ${setting} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}")
configure_file("${PLAIN}" "${SCRATCH}/VELKTEMP.DAT" COPYONLY)
file(WRITE "${SCRATCH}/VELK-TWO.DAT" "")

execute_process(COMMAND "${VELK}" --frontend=headless -- "${SWITCH}"
  WORKING_DIRECTORY "${SCRATCH}" RESULT_VARIABLE result OUTPUT_VARIABLE screen
  ERROR_VARIABLE errors TIMEOUT 120)
file(SIZE "${PLAIN}" plain_size)
file(SIZE "${SCRATCH}/VELK-TWO.DAT" enciphered_size)
if(NOT result EQUAL 0 OR NOT plain_size EQUAL enciphered_size OR EXISTS "${SCRATCH}/~TEMP.DA~")
  message(FATAL_ERROR "The build mode did not encipher ${PLAIN} (exit ${result}, "
    "${enciphered_size} of ${plain_size} bytes). The program left this screen:\n${screen}${errors}")
endif()
file(REMOVE "${OUTPUT}")
file(RENAME "${SCRATCH}/VELK-TWO.DAT" "${OUTPUT}")
file(REMOVE_RECURSE "${SCRATCH}")
