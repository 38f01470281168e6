# The web build: the game as WebAssembly for a phone's browser, configured by scripts/web.sh with
# emcmake and the static SDL2 libraries it builds (found through CMAKE_PREFIX_PATH). Target
# `linklings-web` writes linklings.js, .wasm and .data beside index.html in LINKLINGS_WEB_OUT.
if(NOT EMSCRIPTEN)
    return()
endif()

set(LINKLINGS_WEB_OUT ${CMAKE_BINARY_DIR}/web CACHE PATH "Folder of the web page and its files")

# Emscripten's libc++ of this vintage has the coroutine library only under <experimental/>.
include(CheckIncludeFileCXX)
set(CMAKE_REQUIRED_FLAGS -std=c++20)
check_include_file_cxx(coroutine LINKLINGS_HAVE_COROUTINE_HEADER)
unset(CMAKE_REQUIRED_FLAGS)
if(NOT LINKLINGS_HAVE_COROUTINE_HEADER)
    target_include_directories(linklings_platform SYSTEM BEFORE PUBLIC ${CMAKE_CURRENT_SOURCE_DIR}/web/compat)
    target_compile_options(linklings_platform PUBLIC -Wno-deprecated-experimental-coroutine)
endif()
# The game catches a few parse errors; without this a throw would stop the page. The browser's
# own exceptions (WebAssembly's) cost far less code than the JavaScript emulation of them, and
# every browser that runs the game has them.
target_compile_options(linklings_platform PUBLIC -fwasm-exceptions)
target_link_options(linklings_platform PUBLIC -fwasm-exceptions)

# The desktop's executables would block the browser in their loops; the page has its own main.
foreach(desktop_only linklings linklings-sim)
    if(TARGET ${desktop_only})
        set_target_properties(${desktop_only} PROPERTIES EXCLUDE_FROM_ALL TRUE)
    endif()
endforeach()

# The static add-on libraries leave their own dependencies to the one who links them.
find_library(WEB_VORBIS_LIBRARY vorbis REQUIRED)
find_library(WEB_OGG_LIBRARY ogg REQUIRED)

add_executable(linklings-web web/main_web.cpp web/BrowserHaptics.cpp)
target_link_libraries(linklings-web PRIVATE linklings_window ${WEB_VORBIS_LIBRARY} ${WEB_OGG_LIBRARY})
set_target_properties(linklings-web PROPERTIES
    OUTPUT_NAME linklings
    SUFFIX .js
    RUNTIME_OUTPUT_DIRECTORY ${LINKLINGS_WEB_OUT})
set(web_pre_js ${CMAKE_CURRENT_SOURCE_DIR}/web/linklings-pre.js)
# Shares saved progress between the game's pages (tabs) of one browser.
set(web_store_js ${CMAKE_CURRENT_SOURCE_DIR}/web/linklings-store.js)
set(web_app_js ${CMAKE_CURRENT_SOURCE_DIR}/web/linklings-app.js)
target_link_options(linklings-web PRIVATE
    -sENVIRONMENT=web
    -sALLOW_MEMORY_GROWTH=1
    -sFORCE_FILESYSTEM=1
    -lidbfs.js
    # Functions SDL's audio calls (it resumes the audio context on the first gesture); their
    # names start with a dollar sign, which does not survive the build tool's shell line.
    -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_CURRENT_SOURCE_DIR}/web/library-functions.json
    "-sEXPORTED_FUNCTIONS=_main,_linklings_dump,_linklings_cell_point,_linklings_renderer,_linklings_store_path,_linklings_store_merge,_linklings_canvas_pixel_ratio,_linklings_screen_changed,_linklings_touch_cancelled,_linklings_sound_coming,_linklings_sound_arrived,_linklings_wake"
    "-sEXPORTED_RUNTIME_METHODS=ccall,cwrap,UTF8ToString,FS"
    "SHELL:--pre-js ${web_pre_js}"
    "SHELL:--pre-js ${web_store_js}"
    "SHELL:--pre-js ${web_app_js}"
    # The first download holds what the first screens draw; the sounds come after the first
    # frame, one file each (linklings-app.js), so the game starts without waiting for the music.
    "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/assets/data@/assets/data"
    "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/assets/fonts@/assets/fonts"
    "SHELL:--preload-file ${CMAKE_CURRENT_SOURCE_DIR}/assets/sprites@/assets/sprites")
file(GLOB_RECURSE web_assets CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/assets/data/*
    ${CMAKE_CURRENT_SOURCE_DIR}/assets/fonts/* ${CMAKE_CURRENT_SOURCE_DIR}/assets/sprites/*)
set_property(TARGET linklings-web APPEND PROPERTY LINK_DEPENDS ${web_pre_js} ${web_store_js} ${web_app_js} ${web_assets})
# The page, beside what the link writes.
add_custom_command(OUTPUT ${LINKLINGS_WEB_OUT}/index.html
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_CURRENT_SOURCE_DIR}/web/index.html ${LINKLINGS_WEB_OUT}/index.html
    DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/web/index.html)
add_custom_target(linklings-web-page DEPENDS ${LINKLINGS_WEB_OUT}/index.html)
add_dependencies(linklings-web linklings-web-page)

# The store as this build compiles it, run by node on the same in-memory file system the pages use
# (scripts/web.sh --test runs it).
add_executable(linklings-store-node EXCLUDE_FROM_ALL web/test/main_store_node.cpp)
target_link_libraries(linklings-store-node PRIVATE linklings_core)
# One file: this Emscripten would fetch a separate .wasm with the fetch of newer nodes, which takes no paths.
target_link_options(linklings-store-node PRIVATE -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sSINGLE_FILE=1)
