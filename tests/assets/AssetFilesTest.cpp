#include <gtest/gtest.h>

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numeric>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "audio/AudioManager.h"
#include "board/MapController.h"
#include "effects/ObjectPool.h"
#include "game/AudioSetup.h"
#include "hud/HUDController.h"
#include "hud/ObjectiveController.h"
#include "support/GameFixture.h"

namespace fs = std::filesystem;

namespace {

const fs::path kAssets = fs::path(LINKLINGS_TEST_DIR) / ".." / "assets";

// A board with every kind of cell, so that setting it up asks for every kind of sprite.
const std::vector<std::string> kEveryCell = {"0 0 0 0 0 0", "0 31 41 0 1 0", "0 2 2 0 5 0", "0 61 72 83 94 0",
                                             "0 0 0 0 0 0", "0 32 42 0 0 0", "1 0 0 0 0 1", "0 0 0 0 0 0"};

// Every sprite name the game scene asks for: building the scene, setting up a level, and one copy
// of every template the pool, the board and the objective panels make copies of during play.
std::set<std::string> spriteNamesOfTheGameScene() {
    GameFixture game(fiveColourLevel(kEveryCell, {0, 0, 0, 0, 0, 0, 2, 1, 1}), 1, true);
    Engine& engine = game.engine();
    for (int i = 0; i < 3; ++i) engine.runFrame();
    const GameScene& scene = game.scene();
    const ObjectPool& pool = *scene.pool;
    const std::vector<const Template*> recipes = {&pool.monsterTemplate,
                                                  &pool.effectHolderTemplate,
                                                  &pool.lighningLine,
                                                  &pool.explosionTemplate,
                                                  &pool.bombBlastTemplate,
                                                  &pool.iceBreak1Template,
                                                  &pool.iceBreak2Template,
                                                  &pool.startEff,
                                                  &scene.board->waterTileTemplate,
                                                  &scene.board->pieceTemplate,
                                                  &scene.board->bonusStarTemplate,
                                                  &scene.hud->objectiveController->objectiveCellTemplate};
    for (const Template* recipe : recipes)
        if (*recipe) engine.instantiate(*recipe);
    engine.runFrame();
    const auto names = engine.sprites().names();
    return {names.begin(), names.end()};
}

bool hasPicture(const std::string& name) {
    return fs::is_regular_file(kAssets / "sprites" / (name + ".svg")) ||
           fs::is_regular_file(kAssets / "sprites" / (name + ".png"));
}

std::string readText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The first tag that starts with `start`, up to its closing '>'; empty when there is none.
std::string openingTag(const std::string& text, const std::string& start) {
    const std::size_t at = text.find(start);
    if (at == std::string::npos) return {};
    return text.substr(at, text.find('>', at) - at);
}

std::vector<fs::path> filesWithExtension(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> out;
    if (!fs::is_directory(folder)) return out;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().extension() == extension) out.push_back(entry.path());
    std::sort(out.begin(), out.end());
    return out;
}

TEST(SpriteFiles, EveryNameTheGameSceneUsesHasAPicture) {
    const std::set<std::string> names = spriteNamesOfTheGameScene();
    // A few names stand for the kinds: if the walk above missed the pieces, the check means little.
    for (const char* expected : {"MonsterNormal-0",
                                 "MonsterSelected-4",
                                 "Bomb-2",
                                 "VBlitz-3",
                                 "Mineral-8",
                                 "Ice-0",
                                 "Egg",
                                 "Water",
                                 "WaterBorder",
                                 "BombBurn-0",
                                 "BlitzHExecute-2",
                                 "LightningBeam",
                                 "BonusStar",
                                 "StarSparkle-3",
                                 "Objective-8",
                                 "Passed",
                                 "VictoryStar",
                                 "PopupPanel",
                                 "BoardCell-1",
                                 "GameBackground"})
        EXPECT_TRUE(names.count(expected)) << expected << " was never asked for";
    std::vector<std::string> missing;
    for (const std::string& name : names)
        if (!hasPicture(name)) missing.push_back(name);
    EXPECT_TRUE(missing.empty()) << "no picture for " << ::testing::PrintToString(missing);
}

// What the SDL_image reader ignores without a word: a picture using it looks wrong, not broken.
TEST(SpriteFiles, PicturesUseOnlyWhatTheSvgReaderDraws) {
    const std::vector<fs::path> files = filesWithExtension(kAssets / "sprites", ".svg");
    ASSERT_FALSE(files.empty());
    for (const fs::path& file : files) {
        SCOPED_TRACE(file.filename().string());
        const std::string svg = readText(file);
        for (const char* ignored :
             {"<filter", "filter=", "<clipPath", "clip-path=", "<mask", "<use", "<symbol", "<text", "<image", "<style"})
            EXPECT_EQ(svg.find(ignored), std::string::npos) << ignored;
        // Its size in reference pixels is what the game draws it at.
        const std::string root = openingTag(svg, "<svg");
        EXPECT_NE(root.find(" width=\""), std::string::npos) << root;
        EXPECT_NE(root.find(" height=\""), std::string::npos) << root;
        for (const char* kind : {"<linearGradient", "<radialGradient"})
            for (std::size_t at = svg.find(kind); at != std::string::npos; at = svg.find(kind, at + 1)) {
                const std::string tag = svg.substr(at, svg.find('>', at) - at);
                EXPECT_NE(tag.find("gradientUnits=\"userSpaceOnUse\""), std::string::npos) << tag;
            }
    }
}

// ---------------------------------------------------------------- sounds

struct Decoded {
    bool ok = false;
    int channels = 0;
    long rate = 0;
    std::vector<float> samples;  // interleaved
    double seconds() const {
        return rate > 0 && channels > 0 ? static_cast<double>(samples.size()) / channels / static_cast<double>(rate)
                                        : 0.0;
    }
};

Decoded decode(const fs::path& path) {
    Decoded out;
    OggVorbis_File vf;
    if (ov_fopen(path.c_str(), &vf) != 0) return out;
    const vorbis_info* info = ov_info(&vf, -1);
    out.channels = info->channels;
    out.rate = info->rate;
    int section = 0;
    for (;;) {
        float** pcm = nullptr;
        const long frames = ov_read_float(&vf, &pcm, 4096, &section);
        if (frames < 0) {
            ov_clear(&vf);
            return out;
        }
        if (frames == 0) break;
        for (long i = 0; i < frames; ++i)
            for (int c = 0; c < out.channels; ++c) out.samples.push_back(pcm[c][i]);
    }
    ov_clear(&vf);
    out.ok = true;
    return out;
}

float peakOf(const Decoded& d) {
    float peak = 0.0f;
    for (float s : d.samples) peak = std::max(peak, std::abs(s));
    return peak;
}

// The loudest tenth of a second, in dB below full scale.
double loudestWindowDb(const Decoded& d) {
    const std::size_t frames = d.samples.size() / static_cast<std::size_t>(d.channels);
    const std::size_t window = static_cast<std::size_t>(d.rate / 10);
    std::vector<double> power(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        double sum = 0.0;
        for (int c = 0; c < d.channels; ++c) sum += d.samples[i * d.channels + c];
        const double mono = sum / d.channels;
        power[i] = mono * mono;
    }
    if (frames < window)
        return 10.0 *
               std::log10(std::accumulate(power.begin(), power.end(), 0.0) / static_cast<double>(window) + 1e-12);
    double best = 0.0, running = 0.0;
    for (std::size_t i = 0; i < frames; ++i) {
        running += power[i];
        if (i >= window) running -= power[i - window];
        if (i + 1 >= window) best = std::max(best, running / static_cast<double>(window));
    }
    return 10.0 * std::log10(best + 1e-12);
}

double wholeRmsDb(const Decoded& d) {
    double sum = 0.0;
    for (float s : d.samples) sum += double(s) * s;
    return 10.0 * std::log10(sum / static_cast<double>(std::max<std::size_t>(1, d.samples.size())) + 1e-12);
}

// The largest sample in the first or last `seconds` of the clip.
float edgePeak(const Decoded& d, double seconds, bool atEnd) {
    const std::size_t n =
        std::min(d.samples.size(), static_cast<std::size_t>(seconds * static_cast<double>(d.rate)) * d.channels);
    float peak = 0.0f;
    for (std::size_t i = 0; i < n; ++i)
        peak = std::max(peak, std::abs(d.samples[atEnd ? d.samples.size() - 1 - i : i]));
    return peak;
}

struct Clip {
    const char* field;
    const AudioClip* AudioManager::*clip;
};

const Clip kClips[] = {
    {"menuMusic", &AudioManager::menuMusic},
    {"gameMusic", &AudioManager::gameMusic},
    {"sfxBomb", &AudioManager::sfxBomb},
    {"sfxBlast", &AudioManager::sfxBlast},
    {"sfxBlitz", &AudioManager::sfxBlitz},
    {"sfxConnect", &AudioManager::sfxConnect},
    {"sfxEggCollect", &AudioManager::sfxEggCollect},
    {"sfxIce", &AudioManager::sfxIce},
    {"sfxNoMoreMove", &AudioManager::sfxNoMoreMove},
    {"sfxPass", &AudioManager::sfxPass},
    {"sfxVictory", &AudioManager::sfxVictory},
    {"sfxFailed", &AudioManager::sfxFailed},
    {"sfxButton", &AudioManager::sfxButton},
    {"sfxPopupOpen", &AudioManager::sfxPopupOpen},
    {"sfxPopupClose", &AudioManager::sfxPopupClose},
    {"sfxStar", &AudioManager::sfxStar},
    {"sfxObjectiveMet", &AudioManager::sfxObjectiveMet},
    {"sfxUnlock", &AudioManager::sfxUnlock},
    {"sfxMarkerStep", &AudioManager::sfxMarkerStep},
    {"sfxUnlink", &AudioManager::sfxUnlink},
    {"sfxInvalidChain", &AudioManager::sfxInvalidChain},
    {"sfxTick", &AudioManager::sfxTick},
};

class SoundFiles : public ::testing::Test {
protected:
    void SetUp() override {
        createAudioManager(engine);
        engine.runFrame();
        ASSERT_NE(AudioManager::GetInstance(), nullptr);
    }

    // Every clip the game plays: the holder's, and the rising steps of the link and star sounds.
    std::vector<const AudioClip*> everyClip() {
        const AudioManager& holder = *AudioManager::GetInstance();
        std::vector<const AudioClip*> clips;
        for (const Clip& c : kClips) {
            EXPECT_NE(holder.*c.clip, nullptr) << c.field;
            if (holder.*c.clip) clips.push_back(holder.*c.clip);
        }
        for (int step = 1; step < kConnectSteps; ++step) clips.push_back(connectStep(step));
        for (const AudioClip* star : holder.sfxStarHigher) {
            EXPECT_NE(star, nullptr);
            if (star) clips.push_back(star);
        }
        return clips;
    }

    Engine engine;
};

// Each clip of the holder has its file, which decodes whole, is as long as the game thinks it is
// (a sound object lives for its clip's length), and sits at the level of the others with no click.
TEST_F(SoundFiles, EveryClipDecodesAtItsLengthAndLevel) {
    for (const AudioClip* clip : everyClip()) {
        SCOPED_TRACE(clip->name);
        const fs::path file = kAssets / "sounds" / (clip->name + ".ogg");
        ASSERT_TRUE(fs::is_regular_file(file)) << file;
        const Decoded d = decode(file);
        ASSERT_TRUE(d.ok) << "does not decode";
        ASSERT_GE(d.channels, 1);
        EXPECT_NEAR(d.seconds(), clip->length, 0.01);
        const bool music = clip->name.ends_with("Music");
        if (music) {
            EXPECT_GE(d.seconds(), 30.0);
            EXPECT_LE(d.seconds(), 90.0);
        } else {
            EXPECT_GE(d.seconds(), 0.1);
            EXPECT_LE(d.seconds(), 3.0);
            EXPECT_LT(edgePeak(d, 0.001, false), 0.05f) << "clicks as it starts";
            EXPECT_LT(edgePeak(d, 0.002, true), 0.02f) << "clicks as it stops";
        }
        EXPECT_LE(peakOf(d), 0.97f) << "clips";
        // Effects match on their loudest tenth of a second, music on its whole length, under them.
        if (music) EXPECT_NEAR(wholeRmsDb(d), -21.0, 2.0) << "level not matched";
        else EXPECT_NEAR(loudestWindowDb(d), -15.0, 2.0) << "level not matched";
    }
}

// The loudness of the part that sounds: the RMS over the 50 ms blocks above -50 dBFS, as the
// sound tools measure it.
double soundingRmsDb(const Decoded& d) {
    const auto framesPerBlock = static_cast<std::size_t>(d.rate / 20);
    const std::size_t block = framesPerBlock * static_cast<std::size_t>(d.channels);
    double sum = 0.0;
    std::size_t counted = 0;
    for (std::size_t at = 0; at + block <= d.samples.size(); at += block) {
        double power = 0.0;
        for (std::size_t i = at; i < at + block; i += static_cast<std::size_t>(d.channels)) {
            double mono = 0.0;
            for (int c = 0; c < d.channels; ++c) mono += d.samples[i + static_cast<std::size_t>(c)];
            mono /= d.channels;
            power += mono * mono;
        }
        power /= static_cast<double>(framesPerBlock);
        if (power > 1e-5) {  // -50 dBFS
            sum += power;
            ++counted;
        }
    }
    return counted ? 10.0 * std::log10(sum / static_cast<double>(counted)) : -120.0;
}

// The clip table is the mix: each clip's gain over its file puts the music 8 to 10 dB under the
// effects and every effect near the others; none is boosted past its file (a channel's volume
// tops out at the file's own), and an effect sounds in a few copies at most.
TEST_F(SoundFiles, TheClipTablePutsTheMusicUnderTheEffects) {
    std::vector<std::pair<std::string, double>> effects;
    std::vector<double> music;
    for (const AudioClip* clip : everyClip()) {
        SCOPED_TRACE(clip->name);
        EXPECT_LE(clip->gainDb, 0.0f);
        const Decoded d = decode(kAssets / "sounds" / (clip->name + ".ogg"));
        ASSERT_TRUE(d.ok);
        const double played = soundingRmsDb(d) + clip->gainDb;
        if (clip->bus == AudioClip::Bus::Music) {
            EXPECT_EQ(clip->voices, 0) << "a track plays once";
            music.push_back(played);
        } else {
            EXPECT_GE(clip->voices, 1);
            EXPECT_LE(clip->voices, 4);
            effects.emplace_back(clip->name, played);
        }
    }
    ASSERT_EQ(music.size(), 2u);
    ASSERT_FALSE(effects.empty());
    double sum = 0.0;
    for (const auto& [name, level] : effects) sum += level;
    const double effectsLevel = sum / static_cast<double>(effects.size());
    for (const auto& [name, level] : effects) EXPECT_NEAR(level, effectsLevel, 4.0) << name;
    for (double level : music) {
        EXPECT_GE(effectsLevel - level, 8.0) << "music at " << level << " dB, effects at " << effectsLevel;
        EXPECT_LE(effectsLevel - level, 10.0) << "music at " << level << " dB, effects at " << effectsLevel;
    }
}

// A loop that jumps at its end makes a click every lap: the last samples lead into the first.
TEST_F(SoundFiles, MusicLoopsWithoutAJump) {
    for (const char* name : {"menuMusic", "gameMusic"}) {
        SCOPED_TRACE(name);
        const Decoded d = decode(kAssets / "sounds" / (std::string(name) + ".ogg"));
        ASSERT_TRUE(d.ok);
        for (int c = 0; c < d.channels; ++c) {
            const float last = d.samples[d.samples.size() - static_cast<std::size_t>(d.channels) + c];
            const float first = d.samples[static_cast<std::size_t>(c)];
            EXPECT_LT(std::abs(last - first), 0.06f);
        }
    }
}

TEST(AssetFolder, FitsTheInstallBudget) {
    std::uintmax_t bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(kAssets))
        if (entry.is_regular_file()) bytes += entry.file_size();
    // The game's binary and its assets install in under 5 MB; the binary takes about one.
    EXPECT_LT(bytes, 3'800'000u) << "assets take " << bytes << " bytes";
}

}  // namespace
