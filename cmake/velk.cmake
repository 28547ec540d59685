# Shared compile settings for every target of the project.
add_library(velk_options INTERFACE)
target_compile_options(velk_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow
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
