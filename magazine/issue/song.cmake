# The song: content/music's score compiled into the module the program holds (song.cpp) and the
# same module as a file (song.hsc) for the tests to play beside it.
set(_score ${PROJECT_SOURCE_DIR}/content/music/velk_two.score)
set(_song_cpp ${CMAKE_CURRENT_BINARY_DIR}/song.cpp)
set(_song_hsc ${CMAKE_CURRENT_BINARY_DIR}/song.hsc)
add_custom_command(OUTPUT ${_song_cpp} ${_song_hsc}
  COMMAND velk-hsc ${_score} --module ${_song_hsc} --cpp ${_song_cpp}
  DEPENDS velk-hsc ${_score} VERBATIM)
target_sources(velk_issue PRIVATE ${_song_cpp})
set(VELK_SONG_MODULE ${_song_hsc} CACHE INTERNAL "The issue's song as an HSC file")
