# The browser build's programs: velk, the headless runner for node, on the real file system; and
# velk-web, the magazine in a page (frontends/web).
add_executable(velk main.cpp run_headless.cpp stdout_terminal.cpp)
target_compile_definitions(velk PRIVATE VELK_VERSION="${PROJECT_VERSION}")
target_link_libraries(velk PRIVATE velk_frontends velk_magazine)
target_link_options(velk PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=1)
