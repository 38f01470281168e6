// Joins frames of the game, written by its scripts' "shot", into one strip left to right, so a
// motion can be read at a glance. Usage: join_frames [--scale S] OUT.png FRAME.png...
// With a scale below 1 each frame is shrunk (smoothly) first.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Pixels between neighbouring frames and also around the whole strip.
constexpr int kGap = 8;

// Gives a surface the caller must free, or null when reading, converting or shrinking fails.
SDL_Surface* loadFrame(const std::string& path, float scale) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return nullptr;
    // One 32-bit format for all frames, whatever the PNG held; the linear stretch below needs
    // source and target to share it.
    SDL_Surface* frame = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    // A scale of 1 or more returns the frame at its own size, so frames are never enlarged.
    if (!frame || scale >= 1.0f) return frame;
    const int w = std::max(1, static_cast<int>(std::lround(static_cast<float>(frame->w) * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(static_cast<float>(frame->h) * scale)));
    SDL_Surface* small = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (small && SDL_SoftStretchLinear(frame, nullptr, small, nullptr) != 0) {
        SDL_FreeSurface(small);
        small = nullptr;
    }
    SDL_FreeSurface(frame);
    return small;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    float scale = 1.0f;
    // The option counts only in first place; erasing it and its value leaves the output path at
    // index 0 either way.
    if (args.size() >= 2 && args[0] == "--scale") {
        scale = std::strtof(args[1].c_str(), nullptr);
        args.erase(args.begin(), args.begin() + 2);
    }
    // Written as a negation so that NaN is refused too; text that is no number parses as 0 and
    // ends here as well.
    if (args.size() < 2 || !(scale > 0.0f)) {
        std::fprintf(stderr, "usage: %s [--scale S] OUT.png FRAME.png...\n", argv[0]);
        return 2;
    }
    const std::string out = args[0];
    std::vector<SDL_Surface*> frames;
    // Starts with the left border, then each frame adds its width and a gap: frames of 100 and 50
    // give 8 + 108 + 58 = 174.
    int width = kGap;
    int height = 0;
    for (std::size_t i = 1; i < args.size(); ++i) {
        SDL_Surface* frame = loadFrame(args[i], scale);
        if (!frame) {
            std::fprintf(stderr, "cannot read %s: %s\n", args[i].c_str(), IMG_GetError());
            // One unreadable frame ends the run before anything is written, so the frames loaded
            // so far are released here.
            for (SDL_Surface* f : frames) SDL_FreeSurface(f);
            return 1;
        }
        frames.push_back(frame);
        width += frame->w + kGap;
        height = std::max(height, frame->h);
    }
    SDL_Surface* strip = SDL_CreateRGBSurfaceWithFormat(0, width, height + 2 * kGap, 32, SDL_PIXELFORMAT_RGBA32);
    if (!strip) return 1;
    // This colour stays visible in the gaps and below shorter frames, as all are aligned at the
    // top.
    SDL_FillRect(strip, nullptr, SDL_MapRGB(strip->format, 24, 30, 48));
    int x = kGap;
    for (SDL_Surface* frame : frames) {
        SDL_Rect at{x, kGap, frame->w, frame->h};
        SDL_BlitSurface(frame, nullptr, strip, &at);
        x += frame->w + kGap;
        SDL_FreeSurface(frame);
    }
    const bool saved = IMG_SavePNG(strip, out.c_str()) == 0;
    if (!saved) std::fprintf(stderr, "cannot write %s: %s\n", out.c_str(), IMG_GetError());
    SDL_FreeSurface(strip);
    return saved ? 0 : 1;
}
