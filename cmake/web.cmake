# The browser edition's build: everything of the program compiled with emscripten, the generators
# that turn content/ into the issue taken from a native build of the same tree (VELK_HOST_BUILD).
set(VELK_HOST_BUILD "" CACHE PATH "A native build of this tree, whose tools make the issue")
if(NOT EXISTS ${VELK_HOST_BUILD}/tools/psf-cp437)
  message(FATAL_ERROR "VELK_HOST_BUILD must name a native build of this tree with its tools built "
    "(make web builds one in build/ first)")
endif()
set(VELK_FUZZ OFF CACHE BOOL "" FORCE)
set(VELK_BENCH OFF CACHE BOOL "" FORCE)
set(VELK_SANITIZE OFF CACHE BOOL "" FORCE)

set(_tools psf-cp437=tools/psf-cp437 velk-art=tools/art/velk-art hsc-compile=tools/hsc-compile
  velk-picture=tools/velk-picture velk-pack=tools/pack/velk-pack
  velk-datafile=tools/datafile/velk-datafile velk-host=app/velk)
foreach(entry ${_tools})
  string(REPLACE "=" ";" entry ${entry})
  list(GET entry 0 _name)
  list(GET entry 1 _path)
  add_executable(${_name} IMPORTED GLOBAL)
  set_target_properties(${_name} PROPERTIES IMPORTED_LOCATION ${VELK_HOST_BUILD}/${_path})
endforeach()
