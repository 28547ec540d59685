# velk-picture: the GIF writer, the painter of described pictures and the converter of any GIF or
# PNG into the form the magazine reads.
if(NOT EMSCRIPTEN)  # the browser build runs a native build's velk-picture
  set(_gif ${CMAKE_CURRENT_SOURCE_DIR}/gif)
  add_library(velk_gif_tools STATIC ${_gif}/gif_writer.cpp ${_gif}/painter.cpp
    ${_gif}/scene_source.cpp ${_gif}/picture_files.cpp ${_gif}/convert.cpp
    ${_gif}/intro_picture.cpp ${_gif}/members_picture.cpp ${_gif}/described_picture.cpp)
  target_link_libraries(velk_gif_tools PUBLIC velk_options velk_pc PkgConfig::PNG)
  add_executable(velk-picture ${_gif}/main.cpp)
  target_link_libraries(velk-picture PRIVATE velk_gif_tools velk_command_line)
endif()

# velk_issue_pictures(CONTENT OUT TARGET): the issue's two pictures, OUT/intro.gif and OUT/memb.gif.
# Each comes from CONTENT/pictures: intro.gif or intro.png (members.gif or members.png), converted
# to 640x480 with at most 256 colours, or else intro.txt (members.txt), a described picture the
# painter paints (with the pixels beside it, NAME.pix, for the tests).
function(velk_issue_pictures content out target)
  file(MAKE_DIRECTORY ${out})
  # A picture added or taken away changes which way it is made.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${content}/pictures)
  set(_pictures)
  foreach(pair "intro;intro" "members;memb")
    list(GET pair 0 _name)
    list(GET pair 1 _file)
    set(_found)
    foreach(ext gif png txt)
      if(EXISTS ${content}/pictures/${_name}.${ext})
        list(APPEND _found ${content}/pictures/${_name}.${ext})
      endif()
    endforeach()
    list(LENGTH _found _count)
    if(_count EQUAL 0)
      message(FATAL_ERROR "${content}/pictures has no ${_name} picture: put ${_name}.png or "
        "${_name}.gif there (any size: it is fitted to 640x480), or describe it in ${_name}.txt")
    elseif(_count GREATER 1)
      string(REPLACE ";" ", " _found "${_found}")
      message(FATAL_ERROR "${content}/pictures holds more than one ${_name} picture (${_found}): "
        "keep the one the issue shows")
    endif()
    set(_out ${out}/${_file}.gif)
    if(_found MATCHES "\\.txt$")
      add_custom_command(OUTPUT ${_out} ${out}/${_file}.pix
        COMMAND velk-picture paint ${_name} ${_found} ${_out} --reference ${out}/${_file}.pix
        DEPENDS velk-picture ${_found}
        COMMENT "Painting the ${_name} picture" VERBATIM)
    else()
      add_custom_command(OUTPUT ${_out} ${out}/${_file}.pix
        COMMAND velk-picture convert ${_found} ${_out} --reference ${out}/${_file}.pix
        DEPENDS velk-picture ${_found}
        COMMENT "Converting the ${_name} picture" VERBATIM)
    endif()
    list(APPEND _pictures ${_out})
  endforeach()
  add_custom_target(${target} ALL DEPENDS ${_pictures})
endfunction()

# The tests read this build's pictures and build their own small GIF files with the writer.
function(_velk_pictures_for_tests)
  if(TARGET velk_tests)
    add_dependencies(velk_tests velk_issue_pictures)
    target_link_libraries(velk_tests PRIVATE velk_gif_tools)
    target_compile_definitions(velk_tests PRIVATE VELK_PICTURES_DIR="${PROJECT_BINARY_DIR}/issue/pictures")
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${PROJECT_SOURCE_DIR} CALL _velk_pictures_for_tests)
