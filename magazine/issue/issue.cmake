# velk_issue(NAME CONTENT OUT PROGRAM [RUN]): one issue from the content folder CONTENT, made in
# OUT, with RUN (if given) a run folder that holds a copy of the data file after every build.
#   NAME             an object library of what the program holds: the stored screens, the song,
#                    the catalogue with the data file's settings, the companion programs' sizes
#   NAME_data_file   the target of OUT/VELK-TWO.DAT, enciphered by PROGRAM's own build mode
#   NAME_check       velk-check over the whole folder, every fault at once
# PROGRAM is the velk program linked with NAME's objects.
include(${CMAKE_CURRENT_LIST_DIR}/screens.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/song.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/data_file.cmake)

function(velk_issue name content out program)
  get_filename_component(content "${content}" ABSOLUTE BASE_DIR "${PROJECT_SOURCE_DIR}")
  if(NOT IS_DIRECTORY "${content}")
    message(FATAL_ERROR "The content folder ${content} does not exist: give -DVELK_CONTENT_DIR a "
      "folder laid out as content/ is (README, \"Making an issue\")")
  endif()
  file(MAKE_DIRECTORY ${out})
  # Files added to the folder change what the build makes of it. The description is read by the
  # tools as they run, so an edit to it needs no new configuration. What an editor keeps beside
  # an open file (.NAME.swp, NAME~, #NAME#) and folders of the organisers' own, such as .git,
  # are left out: they come and go while the issue is written.
  set(_content_files)
  file(GLOB _top LIST_DIRECTORIES false CONFIGURE_DEPENDS "${content}/[!.#]*[!~]")
  list(APPEND _content_files ${_top})
  foreach(part screens articles articles-src pictures music fonts)
    file(GLOB_RECURSE _part CONFIGURE_DEPENDS "${content}/${part}/[!.#]*[!~]")
    list(APPEND _content_files ${_part})
  endforeach()

  # Everything at once, with what to do; a warning stops the build too where warnings are errors.
  set(_strict)
  if(VELK_WERROR)
    set(_strict --strict)
  endif()
  add_custom_command(OUTPUT ${out}/content-checked
    COMMAND velk-check ${_strict} ${content}
    COMMAND ${CMAKE_COMMAND} -E touch ${out}/content-checked
    DEPENDS velk-check ${_content_files}
    COMMENT "Checking the content folder ${content}" VERBATIM)
  add_custom_target(${name}_check ALL DEPENDS ${out}/content-checked)

  set(_catalogue ${out}/catalogue.cpp)
  add_custom_command(OUTPUT ${_catalogue}
    COMMAND velk-catalogue ${content}/issue.txt --cpp ${_catalogue}
    DEPENDS velk-catalogue ${content}/issue.txt
    COMMENT "Reading the issue's description issue.txt" VERBATIM)

  velk_issue_pictures(${content} ${out}/pictures ${name}_pictures)
  velk_issue_members(${content} ${out}/companions ${out}/pictures ${name}_pictures
    ${name}_companion_files)
  velk_issue_screens(${content} ${out}/screens _screen_sources)
  velk_issue_song(${content} ${out} _song_source)

  add_library(${name} OBJECT ${_screen_sources} ${_song_source} ${_catalogue}
    ${out}/companions/companion_sizes.cpp ${out}/companions/companion_fingerprints.cpp)
  target_link_libraries(${name} PUBLIC velk_options)
  add_dependencies(${name} ${name}_companion_files)

  velk_issue_data_file(${content} ${out} ${program} ${out}/companions/velkdata.exe
    ${name}_companion_files ${name}_data_file ${ARGN})
  # The check runs beside the pieces it checks (it reports every fault, whichever piece also
  # stops on one), and no data file comes out of a folder that fails it.
  add_dependencies(${name}_data_file ${name}_check)
endfunction()
