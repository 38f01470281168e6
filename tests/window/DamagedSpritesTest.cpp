#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sdl/SdlPaths.h"
#include "support/ChildProcess.h"
#include "support/JsonReader.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;

namespace {

// The sprite a test damages: the blue monster, drawn all over the board of level 1.
const std::string kVictim = "MonsterNormal-0";

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeFile(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

std::string svgOfSize(const std::string& sizeAttributes) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" )" + sizeAttributes +
           R"(><circle cx="50%" cy="50%" r="40%" fill="#3070f0"/></svg>)";
}

std::uint32_t crc32(const std::string& bytes) {
    std::uint32_t crc = 0xffffffffu;
    for (const char c : bytes) {
        crc ^= static_cast<unsigned char>(c);
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xedb88320u & (0u - (crc & 1u)));
    }
    return crc ^ 0xffffffffu;
}

std::string bigEndian(std::uint32_t v) {
    std::string out;
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((v >> shift) & 0xff);
    return out;
}

std::string pngChunk(const std::string& type, const std::string& data) {
    return bigEndian(static_cast<std::uint32_t>(data.size())) + type + data + bigEndian(crc32(type + data));
}

// A well-formed start of a PNG that claims a size: its header and a first block of picture data
// (zeros, stored uncompressed), the rest cut off. A decoder that trusts the header makes room for
// the whole picture before it finds the data short.
std::string pngClaiming(std::uint32_t width, std::uint32_t height) {
    const std::string rows(1000, '\0');
    const std::string stored = std::string("\x78\x01\x01", 3) + static_cast<char>(rows.size() & 0xff) +
                               static_cast<char>(rows.size() >> 8) + static_cast<char>(~rows.size() & 0xff) +
                               static_cast<char>((~rows.size() >> 8) & 0xff) + rows;
    return std::string("\x89PNG\r\n\x1a\n", 8) +
           pngChunk("IHDR", bigEndian(width) + bigEndian(height) + std::string("\x08\x06\x00\x00\x00", 5)) +
           pngChunk("IDAT", stored);
}

// A real 64 x 64 PNG cut after half of its bytes.
std::string truncatedPng(const fs::path& scratch) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 40, 120, 240, 255));
    const fs::path whole = scratch / "whole.png";
    IMG_SavePNG(surface, whole.string().c_str());
    SDL_FreeSurface(surface);
    const std::string bytes = readFile(whole);
    return bytes.substr(0, bytes.size() / 2);
}

// The game beside a copy of its assets, as an installed game stands beside its own: the sprites
// are a folder of their own, so a test can put a damaged picture in one's place.
class CopiedGame {
public:
    CopiedGame() {
        const fs::path assets = findAssetsFolder().value();
        const fs::path game = folder_.path() / "linklings";
        std::error_code linkFailed;
        fs::create_hard_link(LINKLINGS_GAME, game, linkFailed);
        if (linkFailed) fs::copy_file(LINKLINGS_GAME, game);
        fs::create_directories(sprites());
        for (const char* part : {"data", "sounds", "fonts"})
            fs::create_directory_symlink(assets / part, folder_.path() / "assets" / part);
        for (const auto& entry : fs::directory_iterator(assets / "sprites"))
            fs::create_symlink(entry.path(), sprites() / entry.path().filename());
        original_ = readFile(assets / "sprites" / (kVictim + ".svg"));
    }
    fs::path sprites() const { return folder_.path() / "assets" / "sprites"; }
    const std::string& originalSvg() const { return original_; }
    const fs::path& folder() const { return folder_.path(); }

    // Puts `bytes` in the place of the victim's picture, as NAME.svg or NAME.png.
    void damage(const std::string& extension, const std::string& bytes) const {
        for (const char* old : {".svg", ".png"}) fs::remove(sprites() / (kVictim + old));
        writeFile(sprites() / (kVictim + extension), bytes);
    }

    struct Run {
        int status = -1;
        long peakKiB = 0;
        double seconds = 0.0;
        std::vector<std::string> log;
    };
    // Level 1 for two seconds, drawn twice a second as in a screenshot script.
    Run play() const {
        std::string script;
        for (int shot = 0; shot < 4; ++shot)
            script += "frames 30\nshot " + (folder() / ("shot-" + std::to_string(shot) + ".png")).string() + "\n";
        script += "dump\n";
        const auto start = std::chrono::steady_clock::now();
        ChildProcess game((folder() / "linklings").string(), {"--level", "1", "--seed", "1", "--script", "-"},
                          {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy", "SDL_VIDEO_EGL_DRIVER=none",
                           "HOME=" + folder().string()});
        Run run;
        if (!game.started()) return run;
        game.send(script);
        game.closeInput();
        const auto dump = game.readLine(120000);
        const auto ended = game.wait();
        run.status = ended.status;
        run.peakKiB = ended.peakKiB;
        run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (dump) run.log = JsonValue::parse(*dump)["log"].strings();
        return run;
    }

private:
    TempFolder folder_;
    std::string original_;
};

int linesStartingWith(const std::vector<std::string>& lines, const std::string& start) {
    int n = 0;
    for (const std::string& line : lines) n += line.starts_with(start);
    return n;
}

}  // namespace

// A picture that cannot be a sprite is refused before it is decoded: one line names it and why,
// the placeholder box stands in for it, and the game plays on in about the time and memory of a
// sound one (the figures are in the test's properties).
TEST(DamagedSprites, ArePlaceholdersSaidOnceAndCostNoMoreThanSoundOnes) {
    CopiedGame game;
    const CopiedGame::Run sound = game.play();
    ASSERT_EQ(sound.status, 0);
    EXPECT_EQ(linesStartingWith(sound.log, "bad sprite"), 0) << testing::PrintToString(sound.log);
    RecordProperty("sound_seconds", std::to_string(sound.seconds));
    RecordProperty("sound_peak_mib", std::to_string(sound.peakKiB / 1024));

    const struct {
        const char* name;
        const char* extension;
        std::function<std::string()> bytes;
        const char* reason;
    } cases[] = {
        {"a PNG of 30000 x 30000", ".png", [] { return pngClaiming(30000, 30000); }, "30000 x 30000 pixels"},
        {"an SVG 30000 wide and high", ".svg", [] { return svgOfSize(R"(width="30000" height="30000")"); },
         "30000 x 30000 pixels"},
        {"an SVG whose viewBox is 30000 a side", ".svg", [] { return svgOfSize(R"(viewBox="0 0 30000 30000")"); },
         "30000 x 30000 pixels"},
        {"an SVG sized in millimetres only", ".svg", [] { return svgOfSize(R"(width="8000mm" height="8000mm")"); },
         "no width and height or viewBox in pixels"},
        {"a truncated SVG", ".svg", [&game] { return game.originalSvg().substr(0, game.originalSvg().size() / 2); },
         "cut short"},
        {"a truncated PNG", ".png", [&game] { return truncatedPng(game.folder()); }, "cannot decode"},
        {"a text that is not a PNG", ".png", [] { return std::string("not a picture at all\n"); }, "not a PNG file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        game.damage(c.extension, c.bytes());
        const CopiedGame::Run run = game.play();
        EXPECT_EQ(run.status, 0);
        EXPECT_LT(run.peakKiB, 500 * 1024) << "the picture was decoded at its size";
        EXPECT_EQ(linesStartingWith(run.log, "bad sprite: " + kVictim + " ("), 1) << testing::PrintToString(run.log);
        for (const std::string& line : run.log) {
            if (line.starts_with("bad sprite")) {
                EXPECT_NE(line.find(c.reason), std::string::npos) << line;
            }
        }
        RecordProperty(std::string(c.name) + " seconds", std::to_string(run.seconds));
        RecordProperty(std::string(c.name) + " peak_mib", std::to_string(run.peakKiB / 1024));
    }
}
