# velk_issue_song(CONTENT OUT SOURCE): the score in CONTENT/music compiled into the module the
# program holds (OUT/song.cpp, named in SOURCE) and the same module as a file (OUT/song.hsc).
function(velk_issue_song content out source)
  file(GLOB _scores ${content}/music/*.score)
  list(LENGTH _scores _count)
  if(NOT _count EQUAL 1)
    message(FATAL_ERROR "${content}/music holds ${_count} scores (*.score): an issue has one song "
      "(docs/score.md describes the score)")
  endif()
  set(_cpp ${out}/song.cpp)
  add_custom_command(OUTPUT ${_cpp} ${out}/song.hsc
    COMMAND velk-hsc ${_scores} --module ${out}/song.hsc --cpp ${_cpp}
    DEPENDS velk-hsc ${_scores}
    COMMENT "Compiling the song" VERBATIM)
  set(${source} ${_cpp} PARENT_SCOPE)
endfunction()
