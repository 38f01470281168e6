// Draws SVG files through SDL_image itself into one PNG, so the art is checked exactly as the game
// rasterises it. Usage: contact_sheet OUT.png SIZE COLUMNS FILE.svg... ; SIZE is the height in
// pixels of each picture (its width follows the viewBox), "-" as a file leaves a gap.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The pixel box a picture is drawn into; main keeps one per file, at the same index as the file
// list.
struct Size {
    int width = 0;
    int height = 0;
};

// The aspect of the picture from its viewBox; square when none is found.
Size sizeFor(const std::string& path, int height) {
    // This square is the answer for a file that can't be opened, has no viewBox or has unusable
    // numbers in it.
    Size size{height, height};
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return size;
    // The search covers at most the first 511 bytes, so a viewBox further in counts as none.
    char buffer[512] = {};
    const size_t read = std::fread(buffer, 1, sizeof buffer - 1, file);
    std::fclose(file);
    std::string head(buffer, read);
    const auto at = head.find("viewBox=\"");
    if (at == std::string::npos) return size;
    float x = 0, y = 0, w = 0, h = 0;
    // The 9 skips the text viewBox=" itself. With height 64, "0 0 200 100" gives 64 * 200 / 100 =
    // 128 pixels of width; a very narrow picture still gets one.
    if (std::sscanf(head.c_str() + at + 9, "%f %f %f %f", &x, &y, &w, &h) == 4 && h > 0)
        size.width = std::max(1, static_cast<int>(std::lround(static_cast<float>(height) * w / h)));
    return size;
}

// Returns null when the file can't be opened or drawn; otherwise the caller frees the surface. The
// SVG loader leaves the stream open, so it is closed here whatever the result.
SDL_Surface* load(const std::string& path, Size size) {
    SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
    if (!rw) return nullptr;
    SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, size.width, size.height);
    SDL_RWclose(rw);
    return surface;
}

// The two tones make transparent parts of a picture visible. Tiles reaching past the right or
// bottom edge are clipped by SDL.
void fillChecker(SDL_Surface* sheet) {
    const int tile = 16;
    for (int y = 0; y < sheet->h; y += tile)
        for (int x = 0; x < sheet->w; x += tile) {
            SDL_Rect r{x, y, tile, tile};
            const bool dark = ((x / tile) + (y / tile)) % 2 == 0;
            SDL_FillRect(sheet, &r,
                         dark ? SDL_MapRGB(sheet->format, 46, 98, 128) : SDL_MapRGB(sheet->format, 56, 112, 142));
        }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: %s OUT.png SIZE COLUMNS FILE.svg...\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    const int height = std::atoi(argv[2]);
    const int columns = std::max(1, std::atoi(argv[3]));
    std::vector<std::string> files(argv + 4, argv + argc);
    if (height <= 0) return 2;

    std::vector<Size> sizes;
    // Columns share one width, that of the widest picture, and never less than a square.
    int cellWidth = height;
    for (const auto& f : files) {
        sizes.push_back(f == "-" ? Size{height, height} : sizeFor(f, height));
        cellWidth = std::max(cellWidth, sizes.back().width);
    }
    const int pad = std::max(4, height / 8);
    // Rounds up, so a partly filled last row gets its space: 7 files in 3 columns make (7 + 2) / 3
    // = 3 rows.
    const int rows = (static_cast<int>(files.size()) + columns - 1) / columns;
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, columns * (cellWidth + pad) + pad,
                                                        rows * (height + pad) + pad, 32, SDL_PIXELFORMAT_RGBA32);
    if (!sheet) return 1;
    fillChecker(sheet);
    int failures = 0;
    for (size_t i = 0; i < files.size(); ++i) {
        if (files[i] == "-") continue;
        SDL_Surface* picture = load(files[i], sizes[i]);
        if (!picture) {
            std::fprintf(stderr, "cannot draw %s: %s\n", files[i].c_str(), IMG_GetError());
            ++failures;
            continue;
        }
        const int col = static_cast<int>(i) % columns;
        const int row = static_cast<int>(i) / columns;
        // Centres the picture across its cell. With height 64, pad 8, cells 128 wide and 3
        // columns, a 64-wide picture at index 4 lands at x = 8 + 136 + 32 = 176, y = 8 + 72 = 80.
        SDL_Rect at{pad + col * (cellWidth + pad) + (cellWidth - picture->w) / 2, pad + row * (height + pad),
                    picture->w, picture->h};
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
        SDL_BlitSurface(picture, nullptr, sheet, &at);
        SDL_FreeSurface(picture);
    }
    if (IMG_SavePNG(sheet, out.c_str()) != 0) {
        std::fprintf(stderr, "cannot write %s: %s\n", out.c_str(), IMG_GetError());
        return 1;
    }
    SDL_FreeSurface(sheet);
    // Pictures that failed leave gaps in a sheet that is still written, but the exit status
    // reports them.
    return failures == 0 ? 0 : 1;
}
