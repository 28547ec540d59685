# Takes the metainfo's screenshot with the headless runner: the main menu of the issue, as the
# display shows it. Run with cmake -P and these settings:
#   VELK     the velk program
#   DATA     the issue's data file
#   SCRATCH  a folder to work in (emptied, then removed)
#   OUTPUT   the PNG to write
foreach(setting VELK DATA SCRATCH OUTPUT)
  if(NOT DEFINED ${setting})
    message(FATAL_ERROR "screenshot.cmake: ${setting} is not set")
  endif()
endforeach()

file(REMOVE_RECURSE "${SCRATCH}")
file(MAKE_DIRECTORY "${SCRATCH}/run" "${SCRATCH}/snaps")
configure_file("${DATA}" "${SCRATCH}/run/VELK-TWO.DAT" COPYONLY)
# Past the intro picture and the intro screen to the main menu, then out.
file(WRITE "${SCRATCH}/walk.keys" "enter space snap:main-menu esc\n")
execute_process(COMMAND "${VELK}" --frontend=headless --keys=${SCRATCH}/walk.keys
  --snap-dir=${SCRATCH}/snaps
  WORKING_DIRECTORY "${SCRATCH}/run" RESULT_VARIABLE result OUTPUT_VARIABLE screen
  ERROR_VARIABLE errors TIMEOUT 120)
if(NOT result EQUAL 0 OR NOT EXISTS "${SCRATCH}/snaps/main-menu.png")
  message(FATAL_ERROR "The headless runner took no screenshot (exit ${result}):\n${screen}${errors}")
endif()
file(REMOVE "${OUTPUT}")
file(RENAME "${SCRATCH}/snaps/main-menu.png" "${OUTPUT}")
file(REMOVE_RECURSE "${SCRATCH}")
