/*
 * Turns the command line into a GameOptions in one left-to-right pass, then checks the rules that
 * span several options. The first bad argument ends the pass with a message, and by then options
 * already holds what came before it. A repeated option overwrites its earlier value. Help and
 * version only set flags, so a bad argument after them is still reported.
 */
#include "window/GameOptions.h"

#include <charconv>
#include <cstring>

namespace {

// Accepts text only when from_chars uses all of it: "12x" stops at the x and fails, though out
// already holds 12. A leading space or plus sign fails, and so does a minus for an unsigned
// Number.
template <class Number>
bool parseNumber(const std::string& text, Number& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && !text.empty();
}

// "WxH" in screen points, each from 120 to 8192.
bool parseSize(const std::string& text, int& width, int& height) {
    // Splits at the first x, so "800x600x2" leaves "600x2" for the height, which parseNumber
    // refuses.
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    if (!parseNumber(text.substr(0, x), width) || !parseNumber(text.substr(x + 1), height)) return false;
    return width >= 120 && height >= 120 && width <= 8192 && height <= 8192;
}

}  // namespace

const char* GameOptions::usage() {
    return "usage: linklings [--level N] [--seed S] [--data DIR] [--store FILE] [--fullscreen] [--size WxH] "
           "[--mute] [--no-music] [--fps] [--script FILE [--from-start] [--realtime]] [--help] [--version]";
}

const char* GameOptions::versionText() { return "linklings 1.0"; }

std::optional<std::string> GameOptions::parse(int argc, char** argv, GameOptions& options) {
    bool levelGiven = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        auto missing = [&arg] { return std::optional<std::string>(arg + " needs a value"); };
        if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version") {
            options.version = true;
        } else if (arg == "--fullscreen") {
            options.fullscreen = true;
        } else if (arg == "--from-start") {
            options.fromStart = true;
        } else if (arg == "--realtime") {
            options.realtime = true;
        } else if (arg == "--no-music") {
            options.noMusic = true;
        } else if (arg == "--mute") {
            options.mute = true;
        } else if (arg == "--fps") {
            options.fps = true;
        } else if (arg == "--data") {
            if (!hasValue) return missing();
            options.dataFolder = argv[++i];
            // With an error code, is_directory returns false on failure instead of throwing.
            std::error_code ec;
            if (!std::filesystem::is_directory(options.dataFolder, ec))
                return "no data folder: " + options.dataFolder.string();
        } else if (arg == "--store") {
            if (!hasValue) return missing();
            options.storeFile = argv[++i];
        } else if (arg == "--script") {
            if (!hasValue) return missing();
            options.scriptFile = argv[++i];
        } else if (arg == "--level") {
            if (!hasValue) return missing();
            levelGiven = true;
            if (!parseNumber(std::string(argv[++i]), options.level) || options.level < 1)
                return "bad level: " + std::string(argv[i]);
        } else if (arg == "--seed") {
            if (!hasValue) return missing();
            // Parsed into a local, so a bad seed leaves options.seed as it was.
            std::uint64_t seed = 0;
            if (!parseNumber(std::string(argv[++i]), seed)) return "bad seed: " + std::string(argv[i]);
            options.seed = seed;
        } else if (arg == "--size") {
            if (!hasValue) return missing();
            if (!parseSize(argv[++i], options.width, options.height)) return "bad size (WxH): " + std::string(argv[i]);
        } else {
            return "unknown option: " + arg;
        }
    }
    // Checked after the loop so that --from-start may come before --script.
    if (options.fromStart && !options.scripted()) return std::string("--from-start needs --script");
    if (options.realtime && !options.scripted()) return std::string("--realtime needs --script");
    // A flag, not a comparison with the default: "--level 1" also skips the start-up screen.
    options.startup = !levelGiven;
    return std::nullopt;
}
