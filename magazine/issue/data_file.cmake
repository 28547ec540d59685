# velk_issue_data_file(CONTENT OUT PROGRAM UNPACKER UNPACKER_TARGET TARGET): the issue's data file.
# velk-datafile assembles the organisers' plain VELKTEMP.DAT from the article files in
# CONTENT/articles, in the order of the description's menus, with the unpacker as its tail; the
# magazine's own build mode (PROGRAM, which holds the issue's key and switch) then enciphers it
# into OUT/VELK-TWO.DAT, the file a reader receives.
function(velk_issue_data_file content out program unpacker unpacker_target target)
  file(GLOB _article_files CONFIGURE_DEPENDS ${content}/articles/*)
  add_custom_command(OUTPUT ${out}/VELKTEMP.DAT
    COMMAND velk-datafile --catalogue ${content}/issue.txt ${content}/articles ${unpacker}
            ${out}/VELKTEMP.DAT
    DEPENDS velk-datafile ${content}/issue.txt ${_article_files} ${unpacker} ${unpacker_target}
    COMMENT "Assembling the plain data file VELKTEMP.DAT" VERBATIM)
  add_custom_command(OUTPUT ${out}/VELK-TWO.DAT
    COMMAND ${CMAKE_COMMAND} -DVELK=$<TARGET_FILE:${program}> -DPLAIN=${out}/VELKTEMP.DAT
            -DDESCRIPTION=${content}/issue.txt -DSCRATCH=${out}/data-file-build
            -DOUTPUT=${out}/VELK-TWO.DAT -P ${PROJECT_SOURCE_DIR}/tools/datafile/encipher.cmake
    DEPENDS ${program} ${out}/VELKTEMP.DAT ${content}/issue.txt
            ${PROJECT_SOURCE_DIR}/tools/datafile/encipher.cmake
    COMMENT "Enciphering the data file VELK-TWO.DAT with the build mode" VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${out}/VELK-TWO.DAT)
endfunction()
