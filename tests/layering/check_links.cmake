# Reads which targets of the build link which and fails, naming both, when a target links one
# none of whose modules the table in layers.cmake lets the target's modules use: the targets
# mirror the table, so a library that should not be within reach is not linked at all.
#   cmake -DLINKS=build/layer_links.txt [-DOPTIONAL=ON] -P tests/layering/check_links.cmake
#
# LINKS holds a line a target, "NAME|FOLDER|MODULES|LINKED" (the build writes it from its
# targets). A target defined in a folder the table has a rule for (app/, tools/art, tests/) is
# that folder's, whatever sources it compiles in; any other is its sources' modules'.
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

if(NOT DEFINED LINKS)
  message(FATAL_ERROR "check_links.cmake needs -DLINKS=...")
endif()
if(OPTIONAL AND NOT EXISTS ${LINKS})
  message(STATUS "${LINKS} is not there: no browser build to check")
  return()
endif()
file(STRINGS ${LINKS} lines)
set(targets)
foreach(line ${lines})
  string(REPLACE "|" ";" fields "${line}|")
  list(GET fields 0 name)
  list(GET fields 1 folder)
  list(GET fields 2 modules)
  list(GET fields 3 linked)
  first_rule("${ALLOWED}" "${folder}" _ ruled)
  if(ruled)
    set(users_${name} ${folder})
  else()
    string(REPLACE "," ";" users_${name} "${modules}")
  endif()
  string(REPLACE "," ";" modules_${name} "${modules}")
  string(REPLACE "," ";" linked_${name} "${linked}")
  list(APPEND targets ${name})
endforeach()

set(faults)
set(edges 0)
foreach(t ${targets})
  foreach(l ${linked_${t}})
    math(EXPR edges "${edges} + 1")
    # Each module of the target must be allowed one module of what it links, or be one of them.
    foreach(m ${users_${t}})
      set(reach FALSE)
      foreach(n ${modules_${l}})
        edge_allowed("${m}" "${n}" ok)
        if(ok)
          set(reach TRUE)
          break()
        endif()
      endforeach()
      if(NOT reach)
        list(JOIN modules_${l} ", " theirs)
        list(APPEND faults "${t} links ${l}, but ${m} may not use ${theirs}")
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(LENGTH faults count)
  list(JOIN faults "\n" report)
  # Unformatted, a fault a line, so that long lines stay whole.
  message(NOTICE "${report}")
  message(FATAL_ERROR "${count} fault(s); the allowed edges are the table in "
                      "${CMAKE_CURRENT_LIST_DIR}/layers.cmake")
endif()
list(LENGTH targets count)
message(STATUS "${count} targets, ${edges} links between them, every one allowed")
