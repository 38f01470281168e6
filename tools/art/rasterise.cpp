// Draws one SVG file through SDL_image itself into a square PNG, as the game rasterises its art
// (the phone app's icons). Usage: rasterise OUT.png SIZE FILE.svg
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s OUT.png SIZE FILE.svg\n", argv[0]);
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size <= 0) return 2;
    SDL_RWops* rw = SDL_RWFromFile(argv[3], "rb");
    if (!rw) {
        std::fprintf(stderr, "cannot read %s: %s\n", argv[3], SDL_GetError());
        return 1;
    }
    SDL_Surface* picture = IMG_LoadSizedSVG_RW(rw, size, size);
    SDL_RWclose(rw);
    if (!picture) {
        std::fprintf(stderr, "cannot draw %s: %s\n", argv[3], IMG_GetError());
        return 1;
    }
    const int status = IMG_SavePNG(picture, argv[1]) == 0 ? 0 : 1;
    if (status != 0) std::fprintf(stderr, "cannot write %s: %s\n", argv[1], IMG_GetError());
    SDL_FreeSurface(picture);
    return status;
}
