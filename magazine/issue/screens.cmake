# velk_issue_screens(CONTENT OUT SOURCES): each piece of art in CONTENT/screens made into the form
# the magazine keeps it in, as C++ arrays defining what magazine/issue/screens.h declares; the list
# of sources goes into SOURCES. The tall screens' rows are those of the issue's description, which
# velk-art reads as it makes them: an edited description needs no new configuration.

# The art of a screen: NAME.ans, or NAME.bin (cell pairs, as TheDraw saves them).
function(_velk_screen_art content art out)
  set(_found)
  foreach(ext ans bin)
    if(EXISTS ${content}/screens/${art}.${ext})
      list(APPEND _found ${content}/screens/${art}.${ext})
    endif()
  endforeach()
  list(LENGTH _found _count)
  if(_count EQUAL 0)
    message(FATAL_ERROR "${content}/screens/${art}.ans is missing (or ${art}.bin): every issue has "
      "this screen (README, \"Making an issue\", gives each screen's size)")
  elseif(_count GREATER 1)
    message(FATAL_ERROR "${content}/screens holds both ${art}.ans and ${art}.bin: keep the one "
      "the issue shows")
  endif()
  set(${out} ${_found} PARENT_SCOPE)
endfunction()

function(velk_issue_screens content out sources)
  file(MAKE_DIRECTORY ${out})
  set(_list)
  set(_velk_art_reads)
  # velk_stored_screen(ART SYMBOL FORM [options for velk-art])
  macro(_velk_stored_screen art symbol form)
    _velk_screen_art(${content} ${art} _src)
    set(_cpp ${out}/${symbol}.cpp)
    add_custom_command(OUTPUT ${_cpp}
      COMMAND velk-art ${form} ${_src} ${ARGN} --cpp ${_cpp} --name ${symbol}
              --header magazine/issue/screens.h
      DEPENDS velk-art ${_src} ${_velk_art_reads}
      COMMENT "Making the ${art} screen" VERBATIM)
    list(APPEND _list ${_cpp})
  endmacro()

  # Crunched screens at their exact sizes. The status screen leaves its two bottom rows for the
  # status and title lines and draws the menu tags' place as spaces; the help screen leaves
  # everything below its frame for the prompt.
  _velk_stored_screen(intro IntroScreen crunched --size 940)
  _velk_stored_screen(closing ClosingScreen crunched --size 1882)
  _velk_stored_screen(status StatusScreen crunched --size 1623 --draw-rows 23
    --spaces 54-72,13-20)
  _velk_stored_screen(help HelpScreen crunched --size 716 --draw-rows 16)

  _velk_stored_screen(notes NotesScreen raw)
  _velk_stored_screen(contact ContactScreen raw)
  _velk_stored_screen(greetings GreetingsScreen raw)
  _velk_stored_screen(article_header ArticleHeaderScreen raw)
  _velk_stored_screen(request RequestScreen raw)

  set(_velk_art_reads ${content}/issue.txt)
  foreach(n 1 2 3 4)
    _velk_stored_screen(tall${n} TallScreen${n} tall --description ${content}/issue.txt)
  endforeach()
  set(${sources} ${_list} PARENT_SCOPE)
endfunction()
