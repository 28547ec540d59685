# velk_issue(NAME CONTENT OUT FILE [RUN]): the issue file OUT/FILE made from the content folder
# CONTENT by velk-issue build, with OUT/VELK-TWO.DAT and OUT/VELKTEMP.DAT (the data file
# enciphered and plain) beside it, and RUN (if given) a run folder that holds a copy of the data
# file after every build.
#   NAME                 the target of the issue file
#   NAME_companion_files the companion programs the unpacker carries (OUT/companions)

function(velk_issue name content out file)
  get_filename_component(content "${content}" ABSOLUTE BASE_DIR "${PROJECT_SOURCE_DIR}")
  if(NOT IS_DIRECTORY "${content}")
    message(FATAL_ERROR "The content folder ${content} does not exist: the build makes its issue "
      "file from a folder laid out as content/ is (README, \"Making an issue\")")
  endif()
  file(MAKE_DIRECTORY ${out})
  # Files added to the folder change what the build makes of it. What an editor keeps beside an
  # open file (.NAME.swp, NAME~, #NAME#) and folders of the organisers' own, such as .git, are
  # left out: they come and go while the issue is written.
  set(_content_files)
  file(GLOB _top LIST_DIRECTORIES false CONFIGURE_DEPENDS "${content}/[!.#]*[!~]")
  list(APPEND _content_files ${_top})
  foreach(part screens articles articles-src pictures music fonts)
    file(GLOB_RECURSE _part CONFIGURE_DEPENDS "${content}/${part}/[!.#]*[!~]")
    list(APPEND _content_files ${_part})
  endforeach()

  velk_issue_pictures(${content} ${out}/pictures ${name}_pictures)
  velk_issue_members(${content} ${out}/companions ${out}/pictures ${name}_pictures
    ${name}_companion_files)

  set(_outputs ${out}/${file} ${out}/VELK-TWO.DAT ${out}/VELKTEMP.DAT)
  set(_run_copy)
  if(ARGC GREATER 4)
    set(_run_copy COMMAND ${CMAKE_COMMAND} -E make_directory ${ARGV4}
      COMMAND ${CMAKE_COMMAND} -E copy ${out}/VELK-TWO.DAT ${ARGV4}/VELK-TWO.DAT)
    list(APPEND _outputs ${ARGV4}/VELK-TWO.DAT)
  endif()
  # Where warnings are errors, a warning of the content check stops the build too.
  set(_strict)
  if(VELK_WERROR)
    set(_strict --strict)
  endif()
  add_custom_command(OUTPUT ${_outputs}
    COMMAND velk-issue build ${content} ${out}/${file} ${_strict} --companions ${out}/companions
            --data-file ${out}/VELK-TWO.DAT --plain-data-file ${out}/VELKTEMP.DAT
            --console-fonts ${VELK_CONSOLE_FONTS} --x11-fonts ${VELK_X11_FONTS}
    ${_run_copy}
    DEPENDS velk-issue ${_content_files} ${out}/companions/velkdata.exe ${name}_companion_files
    COMMENT "Building the issue file ${file} from ${content}" VERBATIM)
  add_custom_target(${name} ALL DEPENDS ${out}/${file})
endfunction()
