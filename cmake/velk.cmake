# Shared compile settings for every target of the project.

# The linker. The test program and the magazine are relinked after every change to the issue's
# screens, song or pictures; gold (in binutils, beside the default linker) takes half the time.
# A release build keeps the system's default; VELK_LINKER=default keeps it always.
set(_velk_linker_default default)
find_program(VELK_GOLD ld.gold)
mark_as_advanced(VELK_GOLD)
if(VELK_GOLD AND NOT EMSCRIPTEN AND NOT CMAKE_BUILD_TYPE MATCHES "^(Release|MinSizeRel)$")
  set(_velk_linker_default gold)
endif()
set(VELK_LINKER ${_velk_linker_default} CACHE STRING "The linker: default, gold, lld or bfd")
if(NOT VELK_LINKER STREQUAL "default")
  add_link_options(-fuse-ld=${VELK_LINKER})
endif()

add_library(velk_options INTERFACE)
target_compile_options(velk_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wmissing-declarations
  -Wno-missing-field-initializers)
# Warnings stop the build in development and CI (`make` turns this on); a release or a
# distribution's build with another compiler should not fail on a new compiler's warning.
if(VELK_WERROR)
  target_compile_options(velk_options INTERFACE -Werror)
endif()
# GCC 12 reports std::string appends as overlapping copies at -O2 (a known false positive).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  target_compile_options(velk_options INTERFACE -Wno-restrict)
endif()
target_include_directories(velk_options INTERFACE ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR})
# Fuzzing with libFuzzer: every library is built with its coverage counters, the fuzz targets
# link libFuzzer's driver (fuzz/CMakeLists.txt).
if(VELK_LIBFUZZER)
  target_compile_options(velk_options INTERFACE -fsanitize=fuzzer-no-link)
  target_link_options(velk_options INTERFACE -fsanitize=fuzzer-no-link)
endif()
# The hardening Debian builds its packages with: checked string and memory calls where the
# optimiser can see the sizes, and relocations made read-only before the program starts (the
# browser build has neither).
if(NOT VELK_SANITIZE AND NOT EMSCRIPTEN)
  target_compile_options(velk_options INTERFACE $<$<NOT:$<CONFIG:Debug>>:-D_FORTIFY_SOURCE=2>
    -fstack-protector-strong)
  target_link_options(velk_options INTERFACE -Wl,-z,relro -Wl,-z,now)
endif()
if(VELK_SANITIZE)
  target_compile_options(velk_options INTERFACE -fsanitize=address,undefined
    -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
  target_link_options(velk_options INTERFACE -fsanitize=address,undefined)
endif()

# A folder of the magazine: one object library of every source file in it.
function(velk_folder_objects name)
  file(GLOB _srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} OBJECT ${_srcs} ${ARGN})
  target_link_libraries(${name} PUBLIC velk_options)
endfunction()
