# The window: the SDL2 backend of the platform layer and the game executable `linklings`.
# Debian's SDL2 add-on packages ship broken version files, so they are asked for without a version.
find_package(SDL2 REQUIRED CONFIG)
find_package(SDL2_image REQUIRED CONFIG)
find_package(SDL2_ttf REQUIRED CONFIG)
find_package(SDL2_mixer REQUIRED CONFIG)

file(GLOB SDL_BACKEND_SOURCES CONFIGURE_DEPENDS platform/sdl/*.cpp)
add_library(linklings_sdl STATIC ${SDL_BACKEND_SOURCES})
target_link_libraries(linklings_sdl
    PUBLIC linklings_platform
    PRIVATE SDL2::SDL2 SDL2_image::SDL2_image SDL2_ttf::SDL2_ttf SDL2_mixer::SDL2_mixer)
# Without threads (a browser) music is decoded a slice a frame with libvorbisfile, as SDL_mixer
# decodes it.
if(EMSCRIPTEN)
    find_path(LINKLINGS_VORBISFILE_INCLUDE vorbis/vorbisfile.h REQUIRED)
    find_library(LINKLINGS_VORBISFILE_LIBRARY vorbisfile REQUIRED)
    target_include_directories(linklings_sdl PRIVATE ${LINKLINGS_VORBISFILE_INCLUDE})
    target_link_libraries(linklings_sdl PRIVATE ${LINKLINGS_VORBISFILE_LIBRARY})
else()
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(LINKLINGS_VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
    target_link_libraries(linklings_sdl PRIVATE PkgConfig::LINKLINGS_VORBISFILE)
endif()

# The window app on top of the scene builders: options, the per-frame step, screenshot scripts.
file(GLOB WINDOW_APP_SOURCES CONFIGURE_DEPENDS window/*.cpp)
list(FILTER WINDOW_APP_SOURCES EXCLUDE REGEX ".*/main_[a-z]+\\.cpp$")
add_library(linklings_window STATIC ${WINDOW_APP_SOURCES})
target_link_libraries(linklings_window PUBLIC linklings_sim linklings_sdl)

add_executable(linklings window/main_game.cpp)
target_link_libraries(linklings PRIVATE linklings_window)

# The game finds its assets beside the executable, in the build tree as after installing.
if(NOT EXISTS ${CMAKE_BINARY_DIR}/assets)
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/assets SYMBOLIC)
endif()
include(GNUInstallDirs)
install(TARGETS linklings RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY assets/ DESTINATION ${CMAKE_INSTALL_DATADIR}/linklings/assets)

if(LINKLINGS_TESTS)
    # The suites that open a window (tests/window, tests/platform/sdl) are picked up by the tests' own
    # glob; they draw offscreen.
    target_link_libraries(linklings_tests PRIVATE linklings_window SDL2::SDL2 SDL2_image::SDL2_image SDL2_mixer::SDL2_mixer)
    target_compile_definitions(linklings_tests PRIVATE LINKLINGS_GAME="$<TARGET_FILE:linklings>")
endif()

if(LINKLINGS_BENCHMARKS)
    add_executable(linklings_window_bench tools/bench/window/WindowBench.cpp)
    target_link_libraries(linklings_window_bench PRIVATE linklings_window SDL2::SDL2)
    # The bare SDL programs the window's figures are read against.
    add_executable(linklings_bare_sdl tools/bench/window/BareSdl.cpp)
    target_link_libraries(linklings_bare_sdl PRIVATE SDL2::SDL2)
endif()
