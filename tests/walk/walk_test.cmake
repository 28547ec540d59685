# A walk through the whole issue (scripts/walk.keys) on the headless runner and the virtual clock:
# every snapshot, the sound and the final screen must hash as they did when the expectations were
# taken. A change of the issue's content or of what the program shows changes them on purpose:
# look at the new snapshots (left in the scratch folder) and take them again with
#   cmake -DVELK=build/app/velk -DDATA=build/issue/VELK-TWO.DAT -DKEYS=scripts/walk.keys
#         -DEXPECTED=tests/walk/expected.sha256 -DSCRATCH=/tmp/walk -DUPDATE=ON
#         -P tests/walk/walk_test.cmake
foreach(var VELK DATA KEYS EXPECTED SCRATCH)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "${var} is not set")
  endif()
  get_filename_component(${var} ${${var}} ABSOLUTE)
endforeach()
file(REMOVE_RECURSE ${SCRATCH})
file(MAKE_DIRECTORY ${SCRATCH}/run ${SCRATCH}/snaps)
file(COPY ${DATA} DESTINATION ${SCRATCH}/run)
execute_process(COMMAND ${VELK} --frontend=headless --keys=${KEYS} --snap-dir=${SCRATCH}/snaps
                        --audio-out=${SCRATCH}/walk.wav
                WORKING_DIRECTORY ${SCRATCH}/run RESULT_VARIABLE code
                OUTPUT_FILE ${SCRATCH}/final-screen.txt ERROR_VARIABLE errors)
if(NOT code EQUAL 0 OR NOT errors STREQUAL "")
  message(FATAL_ERROR "the walk ended with ${code}: ${errors}")
endif()
# The run leaves only the data file behind.
file(GLOB left RELATIVE ${SCRATCH}/run ${SCRATCH}/run/*)
if(NOT left STREQUAL "VELK-TWO.DAT")
  message(FATAL_ERROR "the walk left files behind: ${left}")
endif()

file(GLOB snaps RELATIVE ${SCRATCH} ${SCRATCH}/snaps/*)
list(SORT snaps)
set(actual "")
foreach(f ${snaps} walk.wav final-screen.txt)
  file(SHA256 ${SCRATCH}/${f} hash)
  string(APPEND actual "${hash}  ${f}\n")
endforeach()
if(UPDATE)
  file(WRITE ${EXPECTED} "${actual}")
  message(STATUS "expectations written to ${EXPECTED}")
  return()
endif()
file(READ ${EXPECTED} expected)
if(NOT actual STREQUAL expected)
  file(WRITE ${SCRATCH}/actual.sha256 "${actual}")
  string(REPLACE "\n" ";" expected_lines "${expected}")
  string(REPLACE "\n" ";" actual_lines "${actual}")
  set(report "")
  foreach(line ${actual_lines})
    list(FIND expected_lines "${line}" at)
    if(at EQUAL -1)
      string(APPEND report "  differs or is new: ${line}\n")
    endif()
  endforeach()
  foreach(line ${expected_lines})
    list(FIND actual_lines "${line}" at)
    if(at EQUAL -1)
      string(APPEND report "  expected: ${line}\n")
    endif()
  endforeach()
  message(FATAL_ERROR "the walk does not look or sound as it did (snapshots in ${SCRATCH}):\n"
                      "${report}")
endif()
