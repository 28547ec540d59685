# The browser edition: Debian's emscripten, with the libraries scripts/build-web-deps.sh built
# into VELK_WEB_DEPS. Used as `cmake --toolchain cmake/web-toolchain.cmake` (make web does it).
set(VELK_EMSCRIPTEN_ROOT /usr/share/emscripten CACHE PATH "Where emscripten is installed")
include(${VELK_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)

# The try_compile projects read this file again and need the same settings.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES VELK_WEB_DEPS VELK_EMSCRIPTEN_ROOT)
if(NOT VELK_WEB_DEPS)
  message(FATAL_ERROR "VELK_WEB_DEPS: the folder of the browser's AdPlug, libbinio, zlib and libpng "
    "(scripts/build-web-deps.sh makes it)")
endif()
# find_library looks only below the find roots: the libraries' folder is one of them.
list(APPEND CMAKE_FIND_ROOT_PATH ${VELK_WEB_DEPS})
set(ENV{PKG_CONFIG_LIBDIR} ${VELK_WEB_DEPS}/lib/pkgconfig)
set(ENV{PKG_CONFIG_PATH} "")

# The program throws (run-time errors, the close request).
set(CMAKE_C_FLAGS_INIT "-fexceptions")
set(CMAKE_CXX_FLAGS_INIT "-fexceptions")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-fexceptions")

# Programs of this build run under node; node 20 needs its own fetch kept out of emscripten's way.
find_program(VELK_NODE NAMES node nodejs REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${VELK_NODE};--no-experimental-fetch" CACHE STRING
  "How programs of this build run" FORCE)

# emcc's JavaScript passes need node's modules of Debian's packages (acorn), also where node is
# not Debian's own.
set(CMAKE_C_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
set(CMAKE_CXX_LINKER_LAUNCHER env NODE_PATH=/usr/share/nodejs)
