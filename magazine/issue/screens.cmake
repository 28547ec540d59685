# The stored screens: each piece of art in content/screens made into the form the magazine keeps
# it in, as C++ arrays defining what magazine/issue/screens.h declares.
set(_art ${PROJECT_SOURCE_DIR}/content/screens)
set(_out ${CMAKE_CURRENT_BINARY_DIR}/screens)
file(MAKE_DIRECTORY ${_out})
set(_screen_sources)

# velk_stored_screen(ART SYMBOL FORM [options for velk-art])
function(velk_stored_screen art symbol form)
  set(_cpp ${_out}/${symbol}.cpp)
  add_custom_command(OUTPUT ${_cpp}
    COMMAND velk-art ${form} ${_art}/${art}.ans ${ARGN} --cpp ${_cpp} --name ${symbol}
            --header magazine/issue/screens.h
    DEPENDS velk-art ${_art}/${art}.ans
    COMMENT "Making the ${art} screen" VERBATIM)
  set(_screen_sources ${_screen_sources} ${_cpp} PARENT_SCOPE)
endfunction()

# Crunched screens at their exact sizes. The status screen leaves its two bottom rows for the status
# and title lines and draws the menu tags' place as spaces; the help screen leaves everything below
# its frame for the prompt.
velk_stored_screen(intro IntroScreen crunched --size 940)
velk_stored_screen(closing ClosingScreen crunched --size 1882)
velk_stored_screen(status StatusScreen crunched --size 1623 --draw-rows 23
  --spaces 54-72,13-20)
velk_stored_screen(help HelpScreen crunched --size 716 --draw-rows 16)

velk_stored_screen(notes NotesScreen raw)
velk_stored_screen(contact ContactScreen raw)
velk_stored_screen(greetings GreetingsScreen raw)
velk_stored_screen(article_header ArticleHeaderScreen raw)
velk_stored_screen(request RequestScreen raw)

velk_stored_screen(tall1 TallScreen1 tall --rows 82)
velk_stored_screen(tall2 TallScreen2 tall --rows 110)
velk_stored_screen(tall3 TallScreen3 tall --rows 66)
velk_stored_screen(tall4 TallScreen4 tall --rows 85)

target_sources(velk_issue PRIVATE ${_screen_sources})
