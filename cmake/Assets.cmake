# The asset checks decode every sound with libvorbisfile; the contact sheet of the art is drawn
# through SDL_image itself, as the game draws it.
find_package(PkgConfig REQUIRED)
if(TARGET linklings_tests)
    pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
    target_link_libraries(linklings_tests PRIVATE PkgConfig::VORBISFILE)
endif()

if(TARGET SDL2_image::SDL2_image)
    add_executable(linklings-contact-sheet tools/art/contact_sheet.cpp)
    target_link_libraries(linklings-contact-sheet PRIVATE SDL2::SDL2 SDL2_image::SDL2_image)
    add_executable(linklings-rasterise tools/art/rasterise.cpp)
    target_link_libraries(linklings-rasterise PRIVATE SDL2::SDL2 SDL2_image::SDL2_image)
endif()
