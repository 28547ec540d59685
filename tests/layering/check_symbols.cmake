# Reads the symbols every object of the build defines and references and fails, naming the object
# and the symbol, when a module references a symbol another module defines and the table in
# layers.cmake does not let it use that module, or when a portable module calls the system itself,
# writes to the host's standard output, reads the host's clock or environment, or calls anything
# beyond the modules and libraries the table lets it use and the C and C++ standard libraries.
# The include check cannot see a declaration written out by hand; the objects show every call.
#   cmake -DSOURCE_ROOT=. -DBUILD_ROOT=build -DOBJECTS=build/layer_objects.txt
#         [-DMODULE_ROOT=DIR] [-DLIBRARIES=FILE] [-DNM=nm] [-DCXXFILT=c++filt] [-DOPTIONAL=ON]
#         -P tests/layering/check_symbols.cmake
#
# OBJECTS lists the objects, one a line (the build writes it from its targets). An object's module
# is the folder of its source file, counted from MODULE_ROOT (SOURCE_ROOT unless given); an object
# built from a generated source belongs to the folder of the target that builds it, or to the
# folder below it that the source is generated in. NM is the
# one the build names in layer_nm.txt beside its lists, else nm. LIBRARY_LIST (layer_libraries.txt
# beside OBJECTS unless given) holds a line a library the table can name: "NAME|FILE;FILE". With OPTIONAL, a build that is
# not there (the browser's, before make web) is passed by.
cmake_minimum_required(VERSION 3.20)
include(${CMAKE_CURRENT_LIST_DIR}/layers.cmake)

# The calls of the operating system that only pc/host may make, as the C library names them: a
# portable module reaches files, folders, processes and the terminal through the virtual PC.
# Large-file (64), fortified (_chk, _2) and internal (__) forms are the same calls. Left out on
# purpose: what the C++ library's own headers compile to (nanosleep for std::this_thread,
# pthread_mutex_* for std::mutex, __errno_location for errno), which the browser's library has too.
set(SYSTEM_CALLS
  open openat creat close read pread write pwrite readv writev lseek dup dup2 dup3 pipe pipe2
  fcntl ioctl fsync fdatasync ftruncate truncate flock lockf mmap munmap
  stat fstat lstat fstatat statx statvfs fstatvfs access faccessat
  opendir fdopendir readdir readdir_r closedir rewinddir scandir
  mkdir mkdirat rmdir unlink unlinkat rename renameat link linkat symlink symlinkat readlink
  readlinkat realpath chdir fchdir getcwd chmod fchmod fchmodat chown fchown lchown umask
  utime utimes utimensat futimens mkstemp mkdtemp mkfifo
  getxattr lgetxattr fgetxattr setxattr lsetxattr fsetxattr removexattr lremovexattr
  fremovexattr listxattr llistxattr flistxattr
  fork vfork execv execve execvp execvpe execl execle execlp posix_spawn posix_spawnp wait
  waitpid kill killpg sigaction sigprocmask pthread_sigmask getpid getppid getuid geteuid
  getpwuid getpwnam setenv unsetenv putenv
  isatty ttyname tcgetattr tcsetattr poll ppoll select pselect sleep usleep
  clock_gettime gettimeofday sysconf uname socket strcasecmp strncasecmp
  # The C library's own ways to the host's files and programs.
  fopen freopen fdopen fclose fread fgets fgetc getc getchar ungetc fscanf scanf fseek ftell
  fgetpos fsetpos rewind feof ferror clearerr setvbuf setbuf tmpfile tmpnam remove getenv
  secure_getenv system popen)
list(JOIN SYSTEM_CALLS "|" _calls)
# The C++ library's: its file streams and std::filesystem, as their mangled names hold them in
# GCC's library (std::) and in the browser's (std::__2::, std::__2::__fs::).
set(LIBRARY_FILES_REGEX "(St|__fs)10filesystem|St(3__2)?(1[34]basic_(i|o|)fstream|13basic_filebuf)")
set(SYSTEM_CALL_REGEX "^(__)?(${_calls})(64)?(_chk|_2)?$|${LIBRARY_FILES_REGEX}")

# What a portable module may not do even through the standard libraries, each with what the
# report says of it: write to the host's standard output or error (the DOS screen and the front
# ends' notes are the ways out), read the host's clock (the PC's clock is the one time there is),
# read or change the host's environment (DOS has its own). Fortified and 64-bit-time forms too.
set(OUTPUT_REGEX "^(__)?(printf|fprintf|vprintf|vfprintf|dprintf|vdprintf|puts|fputs|putchar|putc|fputc|fwrite|perror|fflush|putwchar|putwc|fputwc|fputws|wprintf|fwprintf|vwprintf|vfwprintf|stdout|stderr)(_unlocked)?(_chk)?$|^_ZSt[45]w?c(out|err|log)$|^_ZNSt3__2[45]w?c(out|err|log)E$")
set(CLOCK_REGEX "^(__)?(time|clock|clock_gettime|gettimeofday|timespec_get|ftime|times)(64)?$|chrono[0-9A-Za-z_]*(steady|system|high_resolution)_clock3now")
set(ENVIRONMENT_REGEX "^(__)?(getenv|secure_getenv|environ|setenv|putenv|unsetenv|clearenv)$")

# The C standard library's functions a portable module may call (what the C++ library's <c...>
# headers declare), and the forms the compiler and glibc give some of them.
set(STANDARD_C
  # <string.h>, <stdlib.h>, <stdio.h> on strings, <ctype.h>, <wchar.h> on strings, <assert.h>
  memcpy memmove memset memcmp memchr strlen strnlen strcmp strncmp strcpy strncpy strcat strncat
  strchr strrchr strstr strspn strcspn strpbrk strtok strerror strcoll strxfrm
  malloc calloc realloc free aligned_alloc abort exit atexit quick_exit at_quick_exit _Exit
  atoi atol atoll atof strtol strtoll strtoul strtoull strtod strtof strtold strtoimax strtoumax
  abs labs llabs div ldiv lldiv qsort bsearch rand srand
  mblen mbtowc wctomb mbstowcs wcstombs wcslen wmemcpy wmemmove wmemset wmemcmp wmemchr
  snprintf sprintf vsnprintf vsprintf sscanf vsscanf
  isalnum isalpha isblank iscntrl isdigit isgraph islower isprint ispunct isspace isupper
  isxdigit tolower toupper __ctype_b_loc __ctype_tolower_loc __ctype_toupper_loc __assert_fail
  # <math.h>, each also with its f and l forms; sincos is how the compiler joins sin and cos
  sin cos tan asin acos atan atan2 sinh cosh tanh asinh acosh atanh exp exp2 expm1 log log10 log2
  log1p logb ilogb pow sqrt cbrt hypot ceil floor round lround llround trunc fmod remainder
  remquo fabs fmin fmax fdim fma frexp ldexp scalbn scalbln modf nearbyint rint lrint llrint
  copysign nan nextafter nexttoward erf erfc tgamma lgamma sincos)
list(JOIN STANDARD_C "|" _standard_c)
set(STANDARD_C_REGEX "^(${_standard_c})[fl]?$")
# The C++ library (std::, as GCC's library and the browser's mangle it), the C++ run-time and
# the code the compilers and sanitizers add: exceptions, new and delete, type information,
# guards, the stack protector, the browser's exception and call glue, and what std::mutex and
# errno compile to.
set(STANDARD_CXX_REGEX "^_Z[A-Z]*S[tsaiod]|^_Z(nw|na|dl|da)|^_ZT[IVS](N10__cxxabiv1|P?K?[a-z]$)|^(__cxa_|__gxx_personality|_Unwind_|__asan|__ubsan|__sanitizer|__lsan|__sancov|__start_|__stop_|invoke_[a-z]+$)|^(__dso_handle|_GLOBAL_OFFSET_TABLE_|__stack_chk_fail|__stack_chk_guard|__libc_single_threaded|__errno_location|__tls_get_addr|pthread_mutex_lock|pthread_mutex_unlock|pthread_once|__THREW__|__threwValue|__resumeException|__stack_pointer|__memory_base|__table_base|__indirect_function_table|getTempRet0|setTempRet0|llvm_eh_typeid_for|emscripten_longjmp)$|^__[a-z]+[sdtx][fi][23]$")

foreach(var SOURCE_ROOT BUILD_ROOT OBJECTS)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_symbols.cmake needs -D${var}=...")
  endif()
  get_filename_component(${var} ${${var}} ABSOLUTE)
endforeach()
if(NOT DEFINED MODULE_ROOT)
  set(MODULE_ROOT ${SOURCE_ROOT})
endif()
get_filename_component(MODULE_ROOT ${MODULE_ROOT} ABSOLUTE)
if(OPTIONAL AND NOT EXISTS ${OBJECTS})
  message(STATUS "${OBJECTS} is not there: no browser build to check")
  return()
endif()
if(NOT DEFINED LIBRARY_LIST)
  get_filename_component(LIBRARY_LIST ${OBJECTS} DIRECTORY)
  set(LIBRARY_LIST ${LIBRARY_LIST}/layer_libraries.txt)
endif()
if(NOT NM AND EXISTS ${BUILD_ROOT}/layer_nm.txt)
  file(READ ${BUILD_ROOT}/layer_nm.txt NM)
endif()
if(NOT NM)
  find_program(NM nm REQUIRED)
endif()
if(NOT CXXFILT)
  find_program(CXXFILT c++filt)
endif()

# The module and the source of `object`, in `module_out` and `source_out`.
function(object_module object module_out source_out)
  if(NOT object MATCHES "^(.*)/CMakeFiles/[^/]+\\.dir/(.*)\\.o$")
    message(FATAL_ERROR "${object} is not an object of a CMake target")
  endif()
  set(target_dir ${CMAKE_MATCH_1})
  string(REPLACE "__/" "../" relative "${CMAKE_MATCH_2}")  # CMake writes ".." as "__"
  file(RELATIVE_PATH target_folder ${BUILD_ROOT} ${target_dir})
  cmake_path(SET source NORMALIZE "${SOURCE_ROOT}/${target_folder}/${relative}")
  cmake_path(IS_PREFIX MODULE_ROOT "${source}" NORMALIZE inside)
  if(inside AND EXISTS ${source})
    file(RELATIVE_PATH source ${MODULE_ROOT} ${source})
    get_filename_component(module ${source} DIRECTORY)
  else()
    # Generated: in a folder below the target's, that folder, as the tree's; else the target's.
    cmake_path(SET source NORMALIZE "${target_folder}/${relative}")
    set(module ${target_folder})
    cmake_path(SET below NORMALIZE "${relative}")
    if(NOT below MATCHES "^\\.\\./")
      get_filename_component(module ${source} DIRECTORY)
    endif()
  endif()
  set(${module_out} "${module}" PARENT_SCOPE)
  set(${source_out} "${source}" PARENT_SCOPE)
endfunction()

file(STRINGS ${OBJECTS} listed)
list(REMOVE_DUPLICATES listed)
set(objects)
set(checked)
set(missing 0)
foreach(object ${listed})
  if(NOT EXISTS ${object})
    math(EXPR missing "${missing} + 1")
    continue()
  endif()
  list(APPEND objects ${object})
  object_module(${object} module source)
  set(module_${object} ${module})
  set(source_${object} ${source})
  uses_anything("${module}" free)
  if(NOT free)
    list(APPEND checked ${object})
  endif()
endforeach()
if(NOT objects)
  message(FATAL_ERROR "none of the ${missing} objects in ${OBJECTS} is built: build first")
endif()

# Lines of `nm -A -P`: "OBJECT: SYMBOL TYPE [VALUE SIZE]". Symbols stay mangled here, so that no
# space or bracket of a C++ name meets CMake's lists; the report demangles them.
function(read_symbols out)
  execute_process(COMMAND ${NM} -A -P ${ARGN} OUTPUT_VARIABLE text ERROR_VARIABLE errors
                  RESULT_VARIABLE result)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${NM} failed: ${errors}")
  endif()
  string(REGEX REPLACE "\n$" "" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")
  set(${out} "${lines}" PARENT_SCOPE)
endfunction()

# Who defines what: only strong definitions count, since an inline function or a template is
# defined weakly in every object that uses it.
read_symbols(defined -g --defined-only ${objects})
# The tree's own weak definitions, the C++ library's left out: inline functions, and a class's
# vtable and type information, which an unoptimised build may emit weakly in another object.
set(weak ${defined})
list(FILTER weak INCLUDE REGEX "^.+: [^ ]+ [VW] ")
list(FILTER weak EXCLUDE REGEX ": _Z[A-Z]*S[tsa]")
list(FILTER defined INCLUDE REGEX "^.+: [^ ]+ [A-TX-Z] ")  # neither weak (W, V) nor undefined
if(NOT defined)
  # Objects of a link-time-optimised build hold the compiler's own form, not symbols nm reads.
  message(FATAL_ERROR "${NM} reads no symbols the objects define: is the build link-time "
                      "optimised? Check a build without -flto.")
endif()
foreach(line ${defined})
  if(NOT line MATCHES "^(.+): ([^ ]+) ([A-Z]) ")
    continue()
  endif()
  set(object ${CMAKE_MATCH_1})
  set(symbol ${CMAKE_MATCH_2})
  set(module ${module_${object}})
  if(NOT DEFINED owners_${symbol})
    set(owners_${symbol} ${module})
    set(definer_${symbol}_${module} ${source_${object}})
  elseif(NOT module IN_LIST owners_${symbol})
    list(APPEND owners_${symbol} ${module})
    set(definer_${symbol}_${module} ${source_${object}})
  endif()
endforeach()

foreach(line ${weak})
  if(line MATCHES "^(.+): ([^ ]+) [VW] ")
    set(weak_owners_${CMAKE_MATCH_2} ${module_${CMAKE_MATCH_1}} ${weak_owners_${CMAKE_MATCH_2}})
  endif()
endforeach()

# Which library defines what, for the symbols no module defines.
if(EXISTS ${LIBRARY_LIST})
  file(STRINGS ${LIBRARY_LIST} library_lines)
  foreach(line ${library_lines})
    string(REPLACE "|" ";" fields "${line}")
    list(POP_FRONT fields name)
    foreach(library ${fields})
      if(NOT EXISTS ${library})
        continue()
      endif()
      set(dynamic)
      if(library MATCHES "\\.so(\\.|$)")
        set(dynamic -D)
      endif()
      execute_process(COMMAND ${NM} -g -P --defined-only ${dynamic} ${library}
                      OUTPUT_VARIABLE text ERROR_QUIET)
      # Weak definitions count here: a library's vtables and inline functions are its own.
      string(REGEX MATCHALL "(^|\n)[^ \n:]+ [A-TV-Z] " symbols "${text}")
      foreach(symbol ${symbols})
        string(REGEX REPLACE "^\n?([^ ]+) .*" "\\1" symbol "${symbol}")
        set(library_${symbol} ${name})
      endforeach()
    endforeach()
  endforeach()
endif()

# What a symbol no module defines is to a portable module, in `out`: output, clock, environment,
# system, standard, library:NAME or unknown.
function(external_kind symbol out)
  if(symbol MATCHES "${OUTPUT_REGEX}")
    set(kind output)
  elseif(symbol MATCHES "${CLOCK_REGEX}")
    set(kind clock)
  elseif(symbol MATCHES "${ENVIRONMENT_REGEX}")
    set(kind environment)
  elseif(symbol MATCHES "${SYSTEM_CALL_REGEX}")
    set(kind system)
  elseif(symbol MATCHES "${STANDARD_CXX_REGEX}")
    set(kind standard)
  else()
    # glibc's fortified and C99/C23 forms of the standard functions.
    string(REGEX REPLACE "^__isoc(99|23)_" "" plain "${symbol}")
    string(REGEX REPLACE "^__(.+)_chk$" "\\1" plain "${plain}")
    if(plain MATCHES "${STANDARD_C_REGEX}")
      set(kind standard)
    elseif(DEFINED library_${symbol})
      set(kind library:${library_${symbol}})
    else()
      set(kind unknown)
    endif()
  endif()
  set(${out} ${kind} PARENT_SCOPE)
endfunction()

set(faults)
set(fault_symbols)
set(undefined)
if(checked)
  read_symbols(undefined -u ${checked})
endif()
list(LENGTH undefined references)
# What no module defines and no rule names is passed by before the loop, for speed: the C++
# run-time's and the sanitizers' entry points, and the C++ library but for its files.
list(FILTER undefined EXCLUDE REGEX
  ": (__asan|__ubsan|__sanitizer|__lsan|_Unwind|__cxa|__gxx|__stack_chk|_Z[dn][la]|_ZTVN10__cxxabiv1)")
set(library_files ${undefined})
list(FILTER library_files INCLUDE REGEX
  ": (_Z[^ ]*(${LIBRARY_FILES_REGEX})|_ZSt[45]w?c(out|err|log)|_ZNSt3__2[45]w?c(out|err|log)E|_Z[^ ]*chrono[0-9A-Za-z_]*(steady|system|high_resolution)_clock3now[^ ]*) ")
list(FILTER undefined EXCLUDE REGEX ": _Z[A-Z]*S[tsa]")
list(APPEND undefined ${library_files})
foreach(line ${undefined})
  if(NOT line MATCHES "^(.+): ([^ ]+) U")
    continue()
  endif()
  set(object ${CMAKE_MATCH_1})
  set(symbol ${CMAKE_MATCH_2})
  set(module ${module_${object}})
  file(RELATIVE_PATH shown ${BUILD_ROOT} ${object})
  if(DEFINED owners_${symbol})
    if(module IN_LIST owners_${symbol})
      continue()
    endif()
    set(refused)
    foreach(owner ${owners_${symbol}})
      string(MAKE_C_IDENTIFIER "${module}__${owner}" edge)
      if(NOT DEFINED edge_${edge})
        edge_allowed("${module}" "${owner}" edge_${edge})
      endif()
      if(edge_${edge})
        set(refused)
        break()
      endif()
      list(APPEND refused ${owner})
    endforeach()
    if(refused)
      list(GET refused 0 owner)
      list(APPEND faults
        "${shown}: ${module} may not use ${owner}: it references @${symbol}@ (${definer_${symbol}_${owner}})")
      list(APPEND fault_symbols ${symbol})
    endif()
  else()
    module_portable("${module}" portable)
    if(NOT portable)
      continue()
    endif()
    # Defined weakly by a module it may use (or by itself, in another object): the tree's own.
    set(own FALSE)
    foreach(owner ${weak_owners_${symbol}})
      edge_allowed("${module}" "${owner}" own)
      if(own)
        break()
      endif()
    endforeach()
    if(own)
      continue()
    endif()
    if(NOT DEFINED kind_${symbol})
      external_kind("${symbol}" kind_${symbol})
    endif()
    set(kind ${kind_${symbol}})
    set(fault)
    if(kind STREQUAL "output")
      set(fault "it writes to the host's standard output or error with @${symbol}@")
    elseif(kind STREQUAL "clock")
      set(fault "it reads the host's clock with @${symbol}@")
    elseif(kind STREQUAL "environment")
      set(fault "it reads the host's environment with @${symbol}@")
    elseif(kind STREQUAL "system")
      set(fault "it calls @${symbol}@, which only pc/host may call")
    elseif(kind MATCHES "^library:(.+)")
      set(library ${CMAKE_MATCH_1})
      allowed_libraries("${module}" libraries)
      if(NOT library IN_LIST libraries)
        set(fault "it calls @${symbol}@ of ${library}, a library the table does not let it use")
      endif()
    elseif(kind STREQUAL "unknown")
      string(CONCAT fault "it references @${symbol}@, which neither the modules and libraries it "
                          "may use nor the C and C++ standard libraries define")
    endif()
    if(fault)
      list(APPEND faults "${shown}: ${module} stays portable, but ${fault}")
      list(APPEND fault_symbols ${symbol})
    endif()
  endif()
endforeach()

if(faults)
  # One c++filt for every symbol named, in the order given.
  list(REMOVE_DUPLICATES fault_symbols)
  set(names ${fault_symbols})
  if(CXXFILT AND fault_symbols)
    execute_process(COMMAND ${CXXFILT} ${fault_symbols} OUTPUT_VARIABLE text RESULT_VARIABLE result)
    string(REGEX REPLACE "\n$" "" text "${text}")
    string(REPLACE ";" "\\;" text "${text}")
    string(REPLACE "\n" ";" demangled "${text}")
    list(LENGTH demangled n)
    list(LENGTH fault_symbols m)
    if(result EQUAL 0 AND n EQUAL m)
      set(names ${demangled})
    endif()
  endif()
  set(report)
  foreach(fault ${faults})
    if(fault MATCHES "@([^@]+)@")
      list(FIND fault_symbols "${CMAKE_MATCH_1}" at)
      list(GET names ${at} name)
      string(REPLACE "@${CMAKE_MATCH_1}@" "${name}" fault "${fault}")
    endif()
    string(APPEND report "${fault}\n")
  endforeach()
  # Unformatted, a fault a line, so that long lines stay whole.
  message(NOTICE "${report}")
  list(LENGTH faults count)
  message(FATAL_ERROR "${count} fault(s); the allowed edges are the table in "
                      "${CMAKE_CURRENT_LIST_DIR}/layers.cmake")
endif()
list(LENGTH objects count)
list(LENGTH checked count_checked)
set(note "")
if(missing GREATER 0)
  set(note " (${missing} listed objects not built)")
endif()
message(STATUS "${count} objects${note}: ${references} references of ${count_checked} layered "
               "objects checked, every one allowed")
