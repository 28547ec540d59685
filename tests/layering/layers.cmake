# Which module may use which: the one table the layering checks read (check_layers.cmake for the
# includes, check_links.cmake for the targets' links, check_symbols.cmake for the symbols the
# objects reference).
#
# A module is a folder that holds source files (magazine/shell, pc/hardware, frontends/sdl, ...).
# A module matching a rule's first word may use the modules matching one of the words after it
# ("*" matches any run of characters, "/" included). The first rule that matches a module is its
# rule; a module that matches none may use nothing but itself.
set(ALLOWED
  # The magazine, floor by floor: the shell starts everything, the navigation runs the menus, the
  # articles and the media show what they pick, the screen writes the text page, the issue is
  # the data. Each uses the floors below it and the run-time layer, never the PC itself.
  "magazine/shell       magazine/navigation magazine/articles magazine/media magazine/menu_state magazine/screen magazine/issue runtime"
  "magazine/navigation  magazine/articles magazine/media magazine/menu_state magazine/screen magazine/issue formats/crunched runtime"
  "magazine/articles    magazine/menu_state magazine/screen magazine/issue formats/issue_file runtime"
  "magazine/media       magazine/screen runtime"
  "magazine/screen      magazine/issue formats/crunched runtime"
  "magazine/menu_state"
  # The magazine as one library, linked from its floors' objects: what they use together.
  "magazine             formats/crunched formats/issue_file runtime"
  "magazine/issue       formats/issue_file"
  # The file formats, below everything that reads or writes them.
  "formats/crunched"
  "formats/issue_file"
  "formats/png"
  # The run-time layer: the only way from the magazine to the virtual PC. What is inside it (the
  # bound machine) is for the run-time layer alone.
  "runtime          runtime/inside pc pc/bios pc/dos pc/hardware"
  "runtime/inside   pc"
  # The virtual PC knows nothing above it: the machine over the BIOS, DOS and the board; pc/host
  # is the only code that calls the system.
  "pc           pc/bios pc/dos pc/hardware"
  "pc/bios      pc/hardware"
  "pc/dos       pc/host"
  "pc/hardware  pc/host"
  # Companion programs run on the PC beside the magazine.
  "companions   pc pc/bios pc/dos pc/hardware"
  # Front ends show the board and share frontends/common; they never see DOS or the magazine.
  "frontends/common    pc pc/hardware formats/png"
  # Linked with the PNG writer in one library with frontends/common, which writes its snapshots.
  "frontends/headless  pc pc/hardware formats/png frontends/common"
  # The sound output is a library the window and the terminal both play through.
  "frontends/sdl       pc pc/hardware frontends/common frontends/audio"
  "frontends/terminal  pc pc/hardware frontends/common frontends/audio"
  # The page plays the headless runner's key scripts in its test mode.
  "frontends/web       pc pc/hardware frontends/common frontends/headless"
  # The program composes everything.
  "app          *"
  # The codecs of outside bytes use nothing but the standard library.
  "formats/*"
  # The organisers' tools: what they build from.
  "tools/art       pc pc/dos pc/hardware formats/crunched formats/png tools/command_line tools/content"
  "tools/articles  pc tools/content tools/command_line"
  "tools/datafile  tools/content tools/command_line"
  "tools/content"
  "tools/check     companions tools/art tools/articles tools/command_line tools/content tools/gif tools/hsc tools/pack"
  "tools/gif       pc/hardware tools/command_line"
  "tools/hsc       tools/command_line"
  "tools/issue/new      tools/content"
  "tools/issue/members  pc pc/* companions tools/gif tools/pack tools/psf_font"
  "tools/issue     formats/issue_file tools/art tools/articles tools/check tools/content tools/datafile tools/hsc tools/issue/new tools/issue/members"
  "tools/pack      pc pc/dos pc/hardware companions tools/command_line"
  "tools/psf_font  pc tools/command_line"
  "tools/command_line"
  # Tests, fuzz targets and benchmarks may reach anything.
  "tests        *"
  "tests/*      *"
  "fuzz         *"
  "fuzz/*       *"
  "bench        *"
)
set(SOURCE_DIRS app bench companions formats frontends fuzz magazine pc runtime tests tools)

# Headers only some modules may include, though others may use the header's module: the whole
# machine, DOS and all, is not for the front ends, which see the board.
set(PRIVATE_HEADERS
  "pc/machine.h   pc runtime/inside companions app tools/art tests tests/* fuzz bench"
)

# The modules that stay portable to the browser build: they call the system only through pc/host.
# The first rule that matches a module decides, as above.
set(PORTABLE
  "pc/host      no"
  "magazine/*   yes"
  "formats/crunched    yes"
  "formats/issue_file  yes"
  "runtime      yes"
  "runtime/*    yes"
  "companions   yes"
  "pc           yes"
  "pc/*         yes"
)

# The libraries beyond the C and C++ standard ones that a portable module may call: the OPL2
# emulator and the HSC player come from AdPlug (the names are the build's, in layer_libraries.txt).
set(LIBRARIES
  "pc/hardware     adplug"
  "magazine/media  adplug"
)

# The system's and the window system's headers, which a portable module may not include.
set(HOST_HEADERS_REGEX
  "^(SDL.*|X11/.*|unistd\\.h|sys/.*|fcntl\\.h|dirent\\.h|termios\\.h|poll\\.h|pthread\\.h|emscripten.*|windows\\.h)$")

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

# The libraries `module` may call beyond the standard ones, in `out`.
function(allowed_libraries module out)
  first_rule("${LIBRARIES}" "${module}" libraries _)
  set(${out} "${libraries}" PARENT_SCOPE)
endfunction()

# Whether `module` may include `header`: any module may, unless a rule of PRIVATE_HEADERS names
# the header; then only the modules it lists (and the header's own).
function(header_allowed module header out)
  set(${out} TRUE PARENT_SCOPE)
  get_filename_component(own ${header} DIRECTORY)
  if(module STREQUAL own)
    return()
  endif()
  foreach(rule ${PRIVATE_HEADERS})
    string(REGEX REPLACE " +" ";" words "${rule}")
    list(POP_FRONT words private)
    if(NOT header STREQUAL private)
      continue()
    endif()
    foreach(w ${words})
      pattern_regex("${w}" re)
      if(module MATCHES "${re}")
        return()
      endif()
    endforeach()
    set(${out} FALSE PARENT_SCOPE)
    return()
  endforeach()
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
