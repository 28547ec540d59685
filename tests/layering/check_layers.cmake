# Reads every #include "..." of the tree and fails on an edge the layers do not allow, naming the
# file and the line, and on any circle between modules.
#   cmake -DROOT=. -P tests/layering/check_layers.cmake
#
# A module is a folder that holds source files (magazine/shell, pc/hardware, frontends/sdl, ...).
# Which module may include which is written once, in the table below: a module matching a rule's
# first word may include the modules matching one of the words after it ("*" matches any run of
# characters, "/" included). The first rule that matches a module is its rule; a module that
# matches none may include nothing but itself.
cmake_minimum_required(VERSION 3.20)

set(ALLOWED
  # The magazine: its own modules and the run-time layer, never the PC itself.
  "magazine/*   magazine/* runtime"
  # The run-time layer: the only way from the magazine to the virtual PC.
  "runtime      pc pc/*"
  # The virtual PC knows nothing above it; pc/host is the only code that calls the system.
  "pc           pc/*"
  "pc/*         pc pc/*"
  # Companion programs run on the PC beside the magazine.
  "companions   pc pc/*"
  # Front ends show the PC and share frontends/common; they never see the magazine.
  "frontends/common    pc pc/*"
  # The sound output is a library the window and the terminal both play through.
  "frontends/audio     pc pc/*"
  "frontends/sdl       pc pc/* frontends/common frontends/audio"
  "frontends/terminal  pc pc/* frontends/common frontends/audio"
  # The page plays the headless runner's key scripts in its test mode.
  "frontends/web       pc pc/* frontends/common frontends/headless"
  "frontends/*  pc pc/* frontends/common"
  # The program composes everything.
  "app          *"
  # The organisers' tools: what they build from.
  "tools/art       pc pc/* frontends/common magazine/screen tools/content"
  "tools/articles  pc tools/content"
  "tools/datafile  tools/content"
  "tools/content"
  "tools/check     pc pc/* companions tools/art tools/articles tools/content tools/gif tools/hsc tools/pack"
  "tools/gif       pc pc/* frontends/common magazine/issue"
  "tools/hsc"
  "tools/pack      pc pc/* companions tools/gif"
  "tools/psf_font  pc"
  # Tests, fuzz targets and benchmarks may reach anything.
  "tests        *"
  "tests/*      *"
  "fuzz         *"
  "fuzz/*       *"
  "bench        *"
)
set(SOURCE_DIRS app bench companions frontends fuzz magazine pc runtime tests tools)

if(NOT DEFINED ROOT)
  set(ROOT ${CMAKE_CURRENT_LIST_DIR}/../..)
endif()
get_filename_component(ROOT ${ROOT} ABSOLUTE)

function(pattern_regex pattern out)
  string(REPLACE "*" ".*" re "${pattern}")
  set(${out} "^${re}$" PARENT_SCOPE)
endfunction()

# The patterns `module` may include, in `out`.
function(allowed_targets module out)
  foreach(rule ${ALLOWED})
    string(REGEX REPLACE " +" ";" words "${rule}")
    list(POP_FRONT words who)
    pattern_regex("${who}" re)
    if(module MATCHES "${re}")
      set(${out} "${words}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
endfunction()

function(edge_allowed source target out)
  set(${out} TRUE PARENT_SCOPE)
  if(source STREQUAL target)
    return()
  endif()
  allowed_targets("${source}" targets)
  foreach(t ${targets})
    pattern_regex("${t}" re)
    if(target MATCHES "${re}")
      return()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# The line of the first `#include "included"` in `text`.
function(line_of text included out)
  string(FIND "${text}" "#include \"${included}\"" at)
  if(at EQUAL -1)
    set(${out} "?" PARENT_SCOPE)
    return()
  endif()
  string(SUBSTRING "${text}" 0 ${at} before)
  string(REGEX MATCHALL "\n" newlines "${before}")
  list(LENGTH newlines n)
  math(EXPR n "${n} + 1")
  set(${out} ${n} PARENT_SCOPE)
endfunction()

set(globs)
foreach(dir ${SOURCE_DIRS})
  list(APPEND globs ${ROOT}/${dir}/*.cpp ${ROOT}/${dir}/*.h)
endforeach()
file(GLOB_RECURSE files RELATIVE ${ROOT} ${globs})
list(SORT files)

set(faults)
set(modules)
foreach(file ${files})
  get_filename_component(source ${file} DIRECTORY)
  file(READ ${ROOT}/${file} text)
  string(REGEX MATCHALL "(^|\n)[ \t]*#[ \t]*include[ \t]+\"[^\"\n]+\"" lines "${text}")
  foreach(line ${lines})
    string(REGEX REPLACE ".*\"([^\"]+)\"" "\\1" included "${line}")
    if(NOT included MATCHES "/")
      continue()  # a generated header beside the file
    endif()
    get_filename_component(target ${included} DIRECTORY)
    edge_allowed("${source}" "${target}" ok)
    if(NOT ok)
      line_of("${text}" "${included}" number)
      list(APPEND faults "${file}:${number}: ${source} may not include ${included} (${target})")
    endif()
    if(NOT source STREQUAL target)
      string(MAKE_C_IDENTIFIER "${source}" key)
      if(NOT DEFINED edges_${key})
        set(edges_${key})
        list(APPEND modules ${source})
      endif()
      if(NOT target IN_LIST edges_${key})
        list(APPEND edges_${key} ${target})
        set(witness_${key}_${target} "${file}")
      endif()
    endif()
  endforeach()
endforeach()

# Circles: take away every module whose includes all lead to modules already taken away; what
# stays behind lies on a circle or leads into one.
set(left ${modules})
set(changed TRUE)
while(changed)
  set(changed FALSE)
  set(still)
  foreach(m ${left})
    string(MAKE_C_IDENTIFIER "${m}" key)
    set(stuck FALSE)
    foreach(t ${edges_${key}})
      if(t IN_LIST left)
        set(stuck TRUE)
        break()
      endif()
    endforeach()
    if(stuck)
      list(APPEND still ${m})
    else()
      set(changed TRUE)
    endif()
  endforeach()
  set(left ${still})
endwhile()
if(left)
  # Walk from one of them along edges that stay among them until a module comes round again.
  list(GET left 0 at)
  set(path ${at})
  while(TRUE)
    string(MAKE_C_IDENTIFIER "${at}" key)
    foreach(t ${edges_${key}})
      if(t IN_LIST left)
        set(next ${t})
        break()
      endif()
    endforeach()
    set(step "${at} -> ${next} (${witness_${key}_${next}})")
    list(FIND path ${next} seen)
    list(APPEND path ${next})
    list(APPEND steps "${step}")
    if(NOT seen EQUAL -1)
      list(SUBLIST steps ${seen} -1 circle)
      list(JOIN circle ", then " circle)
      list(APPEND faults "a circle between modules: ${circle}")
      break()
    endif()
    set(at ${next})
  endwhile()
endif()

if(faults)
  list(LENGTH faults count)
  list(JOIN faults "\n" report)
  message(FATAL_ERROR "${report}\n${count} fault(s); the allowed edges are the table in "
                      "${CMAKE_CURRENT_LIST_FILE}")
endif()
list(LENGTH modules count)
message(STATUS "${count} modules including others, every edge allowed, no circle")
