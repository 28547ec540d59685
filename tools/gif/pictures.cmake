# velk-picture: the GIF writer, the painter of the issue's two pictures and the converter of
# any GIF or PNG into the form the magazine reads.
if(NOT EMSCRIPTEN)
  set(_gif ${CMAKE_CURRENT_SOURCE_DIR}/gif)
  add_library(velk_gif_tools STATIC ${_gif}/gif_writer.cpp ${_gif}/painter.cpp
    ${_gif}/scene_source.cpp ${_gif}/picture_files.cpp ${_gif}/convert.cpp
    ${_gif}/intro_picture.cpp ${_gif}/members_picture.cpp)
  target_link_libraries(velk_gif_tools PUBLIC velk_options velk_pc PkgConfig::PNG)
  add_executable(velk-picture ${_gif}/main.cpp)
  target_link_libraries(velk-picture PRIVATE velk_gif_tools)
endif()

# The pictures, with the pixels they were painted from beside them for the tests.
set(VELK_PICTURES_DIR ${PROJECT_BINARY_DIR}/pictures)
set(_pictures)
foreach(pair "intro;intro;intro" "members;members;memb")
  list(GET pair 0 _scene)
  list(GET pair 1 _source)
  list(GET pair 2 _file)
  set(_src ${PROJECT_SOURCE_DIR}/content/pictures/${_source}.txt)
  set(_out ${VELK_PICTURES_DIR}/${_file}.gif)
  add_custom_command(OUTPUT ${_out} ${VELK_PICTURES_DIR}/${_file}.pix
    COMMAND ${CMAKE_COMMAND} -E make_directory ${VELK_PICTURES_DIR}
    COMMAND velk-picture paint ${_scene} ${_src} ${_out} --reference ${VELK_PICTURES_DIR}/${_file}.pix
    DEPENDS velk-picture ${_src} VERBATIM)
  list(APPEND _pictures ${_out})
endforeach()
add_custom_target(velk_pictures ALL DEPENDS ${_pictures})

# The tests read the pictures and build their own small GIF files with the writer.
function(_velk_pictures_for_tests)
  if(TARGET velk_tests)
    add_dependencies(velk_tests velk_pictures)
    target_link_libraries(velk_tests PRIVATE velk_gif_tools)
    target_compile_definitions(velk_tests PRIVATE VELK_PICTURES_DIR="${PROJECT_BINARY_DIR}/pictures")
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _velk_pictures_for_tests)
