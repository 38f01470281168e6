# The asset checks decode every sound with libvorbisfile; the contact sheet of the art is drawn
# through SDL_image itself, as the game draws it, and so are the motion strips joined.
find_package(PkgConfig REQUIRED)
if(TARGET linklings_tests)
    pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
    target_link_libraries(linklings_tests PRIVATE PkgConfig::VORBISFILE)
endif()

if(TARGET SDL2_image::SDL2_image)
    add_executable(linklings-contact-sheet tools/art/contact_sheet.cpp)
    target_link_libraries(linklings-contact-sheet PRIVATE SDL2::SDL2 SDL2_image::SDL2_image)
    # The motion strips of scripts/strips.sh: frames of the game joined in a row.
    add_executable(linklings-join-frames tools/art/join_frames.cpp)
    target_link_libraries(linklings-join-frames PRIVATE SDL2::SDL2 SDL2_image::SDL2_image)
    # The phone app's icons, drawn by tools/art/make_icons.py --png.
    add_executable(linklings-rasterise tools/art/rasterise.cpp)
    target_link_libraries(linklings-rasterise PRIVATE SDL2::SDL2 SDL2_image::SDL2_image)
endif()
