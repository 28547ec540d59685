# velk_issue_data_file(CONTENT OUT PROGRAM UNPACKER UNPACKER_TARGET TARGET [RUN]): the issue's
# data file. velk-datafile assembles the organisers' plain VELKTEMP.DAT from the article files in
# CONTENT/articles, in the order of the description's menus, with the unpacker as its tail; the
# magazine's own build mode (PROGRAM, which holds the issue's key and switch) then enciphers it
# into OUT/VELK-TWO.DAT, the file a reader receives. RUN, if given, is a run folder the same step
# keeps: a copy of the data file (so no run writes into the build), replaced whenever the
# data file is made, so a run there always reads the build's issue.
function(velk_issue_data_file content out program unpacker unpacker_target target)
  set(_run_copy)
  set(_run_output)
  if(ARGC GREATER 6)
    set(_run_copy COMMAND ${CMAKE_COMMAND} -E make_directory ${ARGV6}
      COMMAND ${CMAKE_COMMAND} -E copy ${out}/VELK-TWO.DAT ${ARGV6}/VELK-TWO.DAT)
    set(_run_output ${ARGV6}/VELK-TWO.DAT)
  endif()
  file(GLOB _article_files CONFIGURE_DEPENDS "${content}/articles/[!.#]*[!~]")
  add_custom_command(OUTPUT ${out}/VELKTEMP.DAT
    COMMAND velk-datafile --catalogue ${content}/issue.txt ${content}/articles ${unpacker}
            ${out}/VELKTEMP.DAT
    DEPENDS velk-datafile ${content}/issue.txt ${_article_files} ${unpacker} ${unpacker_target}
    COMMENT "Assembling the plain data file VELKTEMP.DAT" VERBATIM)
  add_custom_command(OUTPUT ${out}/VELK-TWO.DAT ${_run_output}
    COMMAND ${CMAKE_COMMAND} -DVELK=$<TARGET_FILE:${program}> -DPLAIN=${out}/VELKTEMP.DAT
            -DDESCRIPTION=${content}/issue.txt -DSCRATCH=${out}/data-file-build
            -DOUTPUT=${out}/VELK-TWO.DAT -P ${PROJECT_SOURCE_DIR}/tools/datafile/encipher.cmake
    ${_run_copy}
    DEPENDS ${program} ${out}/VELKTEMP.DAT ${content}/issue.txt
            ${PROJECT_SOURCE_DIR}/tools/datafile/encipher.cmake
    COMMENT "Enciphering the data file VELK-TWO.DAT with the build mode" VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${out}/VELK-TWO.DAT)
endfunction()
