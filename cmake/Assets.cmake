# The asset checks decode every sound with libvorbisfile; the contact sheet of the art is drawn
# through SDL_image itself, as the game draws it.
find_package(PkgConfig REQUIRED)
if(TARGET linklings_tests)
    pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile)
    target_link_libraries(linklings_tests PRIVATE PkgConfig::VORBISFILE)
endif()

pkg_check_modules(ART_SDL_IMAGE QUIET IMPORTED_TARGET sdl2 SDL2_image)
if(ART_SDL_IMAGE_FOUND)
    add_executable(linklings-contact-sheet tools/art/contact_sheet.cpp)
    target_link_libraries(linklings-contact-sheet PRIVATE PkgConfig::ART_SDL_IMAGE)
endif()
