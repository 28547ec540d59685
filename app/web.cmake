# The browser build's programs: velk, the headless runner for node, on the real file system; and
# velk-web, the magazine in a page (frontends/web).
# Each reads the issue file it is given, else this issue's own: the host build's for the runner,
# the one the page writes into its file system for the page.
set(_common main.cpp front_ends.cpp options.cpp stdout_terminal.cpp web_issue.cpp issue_loader.cpp
  issue_title.cpp)
set(_host_issue ${VELK_HOST_BUILD}/issue/velk-two.velk)
add_executable(velk ${_common} run_headless.cpp)
target_compile_definitions(velk PRIVATE VELK_VERSION="${PROJECT_VERSION}"
  VELK_DEFAULT_ISSUE_FILE="${_host_issue}")
target_link_libraries(velk PRIVATE velk_frontends velk_magazine velk_companions)
target_link_options(velk PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sALLOW_MEMORY_GROWTH=1
  -sEXIT_RUNTIME=1)

# The page's program. Its waits hand the thread back to the browser through Asyncify, which
# instruments only the functions that can be on the stack in a wait: scripts/asyncify-list.py
# finds them in the same program linked with its names and without Asyncify (velk-web-plain).
# VELK_WEB_ASYNCIFY=all instruments everything instead, =off leaves it out (a page that cannot
# wait: for measuring only).
set(VELK_WEB_ASYNCIFY "list" CACHE STRING "Asyncify in the page: list, all or off")
set(_page_options -sENVIRONMENT=web -sMODULARIZE=1 -sEXPORT_NAME=createVelk -sINVOKE_RUN=0
  -sEXIT_RUNTIME=0 -sALLOW_MEMORY_GROWTH=1 -sEXPORTED_RUNTIME_METHODS=callMain,FS,UTF8ToString)
add_executable(velk-web ${_common} run_web.cpp)
target_link_libraries(velk-web PRIVATE velk_web velk_magazine velk_companions)
target_compile_definitions(velk-web PRIVATE VELK_VERSION="${PROJECT_VERSION}" VELK_PAGE
  VELK_DEFAULT_ISSUE_FILE="/issues/velk-two.velk")
target_link_options(velk-web PRIVATE ${_page_options})
# Most of the page's start-up is its one thread compiling the runtime's script function by
# function: a compile hint at its top has the browser compile it while it downloads.
set(_eager ${PROJECT_SOURCE_DIR}/frontends/web/eager-compile.js)
target_link_options(velk-web PRIVATE "SHELL:--extern-pre-js ${_eager}")
set_property(TARGET velk-web APPEND PROPERTY LINK_DEPENDS ${_eager})
if(VELK_WEB_ASYNCIFY STREQUAL "list")
  add_executable(velk-web-plain ${_common} run_web.cpp)
  target_link_libraries(velk-web-plain PRIVATE velk_web velk_magazine velk_companions)
  target_compile_definitions(velk-web-plain PRIVATE VELK_VERSION="${PROJECT_VERSION}" VELK_PAGE
    VELK_DEFAULT_ISSUE_FILE="/issues/velk-two.velk")
  target_link_options(velk-web-plain PRIVATE ${_page_options} --profiling-funcs)
  find_package(Python3 REQUIRED COMPONENTS Interpreter)
  set(_list ${CMAKE_CURRENT_BINARY_DIR}/asyncify-list.txt)
  add_custom_command(OUTPUT ${_list}
    COMMAND Python3::Interpreter ${PROJECT_SOURCE_DIR}/scripts/asyncify-list.py
            $<TARGET_FILE_DIR:velk-web-plain>/velk-web-plain.wasm ${_list}
    DEPENDS velk-web-plain ${PROJECT_SOURCE_DIR}/scripts/asyncify-list.py VERBATIM)
  add_custom_target(velk_asyncify_list DEPENDS ${_list})
  add_dependencies(velk-web velk_asyncify_list)
  set_property(TARGET velk-web APPEND PROPERTY LINK_DEPENDS ${_list})
  target_link_options(velk-web PRIVATE -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536
    "-sASYNCIFY_ONLY=@${_list}")
elseif(VELK_WEB_ASYNCIFY STREQUAL "all")
  target_link_options(velk-web PRIVATE -sASYNCIFY -sASYNCIFY_STACK_SIZE=65536)
endif()

# The static site: the page, the program, the issue files; any static host serves it. Each copy
# names its file, so none waits on another to have made the folder.
set(VELK_SITE ${PROJECT_BINARY_DIR}/site)
# The issue files the site carries (the page's default first), from the host build that makes
# them.
set(VELK_SITE_ISSUES velk-two.velk VELK-TWO.DAT)
set(_issue_folder ${VELK_HOST_BUILD}/issue)
set(_site_sources index.html page.js offline.js audio-worklet.js icon.svg)
set(_site_files)
foreach(f ${_site_sources})
  add_custom_command(OUTPUT ${VELK_SITE}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/frontends/web/site/${f} ${VELK_SITE}/${f}
    DEPENDS ${PROJECT_SOURCE_DIR}/frontends/web/site/${f} VERBATIM)
  list(APPEND _site_files ${VELK_SITE}/${f})
endforeach()
foreach(f velk-web.js velk-web.wasm)
  add_custom_command(OUTPUT ${VELK_SITE}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE_DIR:velk-web>/${f} ${VELK_SITE}/${f}
    DEPENDS velk-web VERBATIM)
  list(APPEND _site_files ${VELK_SITE}/${f})
endforeach()
foreach(f ${VELK_SITE_ISSUES})
  add_custom_command(OUTPUT ${VELK_SITE}/${f}
    COMMAND ${CMAKE_COMMAND} -E copy ${_issue_folder}/${f} ${VELK_SITE}/${f}
    DEPENDS ${_issue_folder}/${f} VERBATIM)
  list(APPEND _site_files ${VELK_SITE}/${f})
endforeach()

# Offline: the service worker keeps every file above for a reader's next visit (its version is
# their content), and the self-contained file carries them all in one HTML file that opens from
# the disk.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
set(_worker ${PROJECT_SOURCE_DIR}/frontends/web/service-worker.js)
set(_worker_script ${PROJECT_SOURCE_DIR}/scripts/web-service-worker.py)
list(TRANSFORM _site_files REPLACE "^${VELK_SITE}/" "" OUTPUT_VARIABLE _site_names)
add_custom_command(OUTPUT ${VELK_SITE}/service-worker.js
  COMMAND Python3::Interpreter ${_worker_script} ${_worker} ${VELK_SITE} ${_site_names}
  DEPENDS ${_worker_script} ${_worker} ${_site_files} VERBATIM)
# The self-contained file carries the page's default issue only.
list(GET VELK_SITE_ISSUES 0 _single_issue)
set(VELK_SINGLE_FILE ${PROJECT_BINARY_DIR}/velk-two.html)
set(_single_script ${PROJECT_SOURCE_DIR}/scripts/web-single-file.py)
add_custom_command(OUTPUT ${VELK_SINGLE_FILE}
  COMMAND Python3::Interpreter ${_single_script} ${VELK_SITE} ${VELK_SINGLE_FILE}
          ${_single_issue} velk-web.wasm audio-worklet.js
  DEPENDS ${_single_script} ${_site_files} VERBATIM)
add_custom_target(velk_site ALL DEPENDS ${_site_files} ${VELK_SITE}/service-worker.js
  ${VELK_SINGLE_FILE})
