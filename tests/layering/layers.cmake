# Which module may use which: the one table both layering checks read (check_layers.cmake for the
# includes, check_symbols.cmake for the symbols the objects reference).
#
# A module is a folder that holds source files (magazine/shell, pc/hardware, frontends/sdl, ...).
# A module matching a rule's first word may use the modules matching one of the words after it
# ("*" matches any run of characters, "/" included). The first rule that matches a module is its
# rule; a module that matches none may use nothing but itself.
set(ALLOWED
  # The magazine: its own modules and the run-time layer, never the PC itself.
  "magazine/*   magazine/* runtime formats/issue_file"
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
  # The codecs of outside bytes use nothing but the standard library.
  "formats/*"
  # The organisers' tools: what they build from.
  "tools/art       pc pc/* frontends/common magazine/screen tools/content"
  "tools/articles  pc tools/content"
  "tools/datafile  tools/content"
  "tools/content"
  "tools/check     pc pc/* companions tools/art tools/articles tools/content tools/gif tools/hsc tools/pack"
  "tools/gif       pc pc/* frontends/common magazine/issue"
  "tools/hsc"
  "tools/issue/new tools/content"
  "tools/issue/members pc pc/* companions tools/gif tools/pack tools/psf_font"
  "tools/issue     formats/issue_file tools/art tools/articles tools/check tools/content tools/datafile tools/hsc tools/issue/new tools/issue/members"
  "tools/pack      pc pc/* companions tools/gif"
  "tools/psf_font  pc"
  # Tests, fuzz targets and benchmarks may reach anything.
  "tests        *"
  "tests/*      *"
  "fuzz         *"
  "fuzz/*       *"
  "bench        *"
)
set(SOURCE_DIRS app bench companions formats frontends fuzz magazine pc runtime tests tools)

# The modules that stay portable to the browser build: they call the system only through pc/host.
# The first rule that matches a module decides, as above.
set(PORTABLE
  "pc/host      no"
  "magazine/*   yes"
  "formats/*    yes"
  "runtime      yes"
  "companions   yes"
  "pc           yes"
  "pc/*         yes"
)

function(pattern_regex pattern out)
  string(REPLACE "*" ".*" re "${pattern}")
  set(${out} "^${re}$" PARENT_SCOPE)
endfunction()

# The second words of the first rule of `rules` whose first word matches `module`, in `out`; 
# `matched` says whether one matched.
function(first_rule rules module out matched)
  foreach(rule ${rules})
    string(REGEX REPLACE " +" ";" words "${rule}")
    list(POP_FRONT words who)
    pattern_regex("${who}" re)
    if(module MATCHES "${re}")
      set(${out} "${words}" PARENT_SCOPE)
      set(${matched} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} "" PARENT_SCOPE)
  set(${matched} FALSE PARENT_SCOPE)
endfunction()

# The patterns `module` may use, in `out`.
function(allowed_targets module out)
  first_rule("${ALLOWED}" "${module}" targets _)
  set(${out} "${targets}" PARENT_SCOPE)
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

# Whether `module` may use anything at all ("*"): the symbol check skips such modules.
function(uses_anything module out)
  allowed_targets("${module}" targets)
  if("*" IN_LIST targets)
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

function(module_portable module out)
  first_rule("${PORTABLE}" "${module}" answer matched)
  if(matched AND answer STREQUAL "yes")
    set(${out} TRUE PARENT_SCOPE)
  else()
    set(${out} FALSE PARENT_SCOPE)
  endif()
endfunction()

# Ends the check with its faults, a line each and unformatted so that long lines stay whole.
function(fail_with_faults faults)
  list(LENGTH faults count)
  list(JOIN faults "\n" report)
  message(NOTICE "${report}")
  message(FATAL_ERROR "${count} fault(s); the allowed edges are the table in "
                      "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/layers.cmake")
endfunction()
