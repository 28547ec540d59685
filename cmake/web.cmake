# The browser edition's build: everything of the program compiled with emscripten, the issue file
# and the tools taken from a native build of the same tree (VELK_HOST_BUILD).
set(VELK_HOST_BUILD "" CACHE PATH "A native build of this tree, whose tools make the issue")
if(NOT EXISTS ${VELK_HOST_BUILD}/tools/velk-psf)
  message(FATAL_ERROR "VELK_HOST_BUILD must name a native build of this tree with its tools built "
    "(make web builds one in build/ first)")
endif()
set(VELK_FUZZ OFF CACHE BOOL "" FORCE)
set(VELK_BENCH OFF CACHE BOOL "" FORCE)
set(VELK_SANITIZE OFF CACHE BOOL "" FORCE)

set(_tools velk-psf velk-art velk-hsc velk-picture velk-pack velk-datafile velk-check
  velk-articles)
foreach(tool ${_tools})
  add_executable(${tool} IMPORTED GLOBAL)
  set_target_properties(${tool} PROPERTIES IMPORTED_LOCATION ${VELK_HOST_BUILD}/tools/${tool})
endforeach()
add_executable(velk-host IMPORTED GLOBAL)
set_target_properties(velk-host PROPERTIES IMPORTED_LOCATION ${VELK_HOST_BUILD}/app/velk)
