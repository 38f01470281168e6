#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/sdl/MixerAudio.h"
#include "platform/sdl/SlicedClipDecoder.h"
#include "support/TempFolder.h"
#include "support/WindowFixture.h"

namespace {

// A quarter second of a quiet 440 Hz tone, 16-bit mono PCM.
void writeTone(const std::filesystem::path& file) {
    const std::uint32_t rate = 22050;
    const std::uint32_t samples = rate / 4;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&out](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&out](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i)
        u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(3000 * std::sin(i * 0.125))));
}

int countLines(const Log& log, const std::string& line) {
    int n = 0;
    for (const auto& l : log.lines()) n += l == line;
    return n;
}

class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override { useOffscreenSdl(); }

    MixerAudio& openAudio() {
        auto audio = std::make_unique<MixerAudio>(folder_.path(), engine_.log());
        MixerAudio& ref = *audio;
        engine_.setAudio(std::move(audio));
        return ref;
    }
    AudioSource& source(const AudioClip& clip, bool loop = false) {
        auto& s = engine_.createObject("Source").addComponent<AudioSource>();
        s.clip = &clip;
        s.loop = loop;
        return s;
    }

    TempFolder folder_;
    Engine engine_;
};

}  // namespace

TEST_F(MixerAudioTest, PlaysAClipByNameAtItsSourcesVolumeTimesTheMaster) {
    writeTone(folder_.path() / "beep.wav");
    MixerAudio& audio = openAudio();
    ASSERT_TRUE(audio.hasDevice());
    audio.waitForLoads();
    const AudioClip beep{"beep", 0.25f};
    AudioSource& music = source(beep, true);
    music.volume = 0.5f;
    music.play();
    ASSERT_EQ(audio.playingCount(), 1);
    audio.setMasterVolume(0.5f);
    music.volume = 1.0f;  // a fade moves the source's volume; the channel follows each frame
    audio.refresh();
    int channel = -1;
    for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
        if (Mix_Playing(c)) channel = c;
    ASSERT_GE(channel, 0);
    EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
    music.stop();
    EXPECT_EQ(audio.playingCount(), 0);
    EXPECT_EQ(Mix_Playing(channel), 0);
}

TEST_F(MixerAudioTest, ASourceAskedToPlayBeforeItsClipIsDecodedStartsOnceItIs) {
    writeTone(folder_.path() / "later.wav");
    MixerAudio& audio = openAudio();
    const AudioClip later{"later", 0.25f};
    AudioSource& s = source(later, true);
    s.play();
    EXPECT_EQ(audio.playingCount() + audio.waitingCount(), 1);
    audio.waitForLoads();
    audio.refresh();
    EXPECT_EQ(audio.waitingCount(), 0);
    EXPECT_EQ(audio.playingCount(), 1);
}

TEST_F(MixerAudioTest, AMissingClipIsLoggedOnceAndPlaysNothing) {
    MixerAudio& audio = openAudio();
    const AudioClip none{"sfxNowhere", 1.0f};
    AudioSource& s = source(none);
    for (int i = 0; i < 3; ++i) s.play();
    audio.refresh();
    EXPECT_EQ(countLines(engine_.log(), "missing sound: sfxNowhere"), 1);
    EXPECT_EQ(audio.playingCount(), 0);
}

TEST_F(MixerAudioTest, WithoutAnAudioDeviceTheGameGoesOnSilentlyAfterOneLogLine) {
    ::setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    writeTone(folder_.path() / "beep.wav");
    MixerAudio& audio = openAudio();
    EXPECT_FALSE(audio.hasDevice());
    const AudioClip beep{"beep", 0.25f};
    source(beep).play();
    audio.refresh();
    EXPECT_EQ(audio.playingCount(), 0);
    int lines = 0;
    for (const auto& l : engine_.log().lines()) lines += l.starts_with("no audio device");
    EXPECT_EQ(lines, 1);
    EXPECT_EQ(engine_.log().lines().size(), 1u);
}

namespace {

int volumeOfPlayingChannel() {
    for (int c = 0; c < Mix_AllocateChannels(-1); ++c)
        if (Mix_Playing(c)) return Mix_Volume(c, -1);
    return -1;
}

}  // namespace

// A channel's volume is the source's times the clip's gain in the mix, times the music's duck for
// music, times the master volume (the sound setting, which silences everything).
TEST_F(MixerAudioTest, TheClipsGainTheDuckAndTheMasterMultiplyOnItsChannel) {
    writeTone(folder_.path() / "beep.wav");
    MixerAudio& audio = openAudio();
    ASSERT_TRUE(audio.hasDevice());
    audio.waitForLoads();
    struct Case {
        AudioClip::Bus bus;
        float gainDb;
        float duck;
        float master;
        int volume;
    };
    const Case cases[] = {
        {AudioClip::Bus::Effects, -6.0206f, 0.5f, 1.0f, MIX_MAX_VOLUME / 2},  // effects never duck
        {AudioClip::Bus::Music, -6.0206f, 0.5f, 1.0f, MIX_MAX_VOLUME / 4},
        {AudioClip::Bus::Music, 0.0f, 1.0f, 0.5f, MIX_MAX_VOLUME / 2},
        {AudioClip::Bus::Effects, 0.0f, 1.0f, 0.0f, 0},
    };
    for (const Case& c : cases) {
        const AudioClip clip{.name = "beep", .length = 0.25f, .gainDb = c.gainDb, .bus = c.bus};
        audio.setMusicGain(c.duck);
        audio.setMasterVolume(c.master);
        AudioSource& s = source(clip, true);
        s.play();
        audio.refresh();
        EXPECT_EQ(volumeOfPlayingChannel(), c.volume) << "gain " << c.gainDb << " duck " << c.duck;
        s.stop();
    }
}

// Copies of one clip started together sound as one; past its limit the oldest fades for the newest.
TEST_F(MixerAudioTest, AClipsCopiesAreMergedAndLimited) {
    writeTone(folder_.path() / "pop.wav");
    MixerAudio& audio = openAudio();
    audio.waitForLoads();
    const AudioClip pop{.name = "pop", .length = 0.25f, .voices = 2};
    for (int i = 0; i < 4; ++i) source(pop).play();
    EXPECT_EQ(audio.playingCount(), 1) << "one frame, one copy";
    engine_.runFrames(2);
    source(pop).play();
    engine_.runFrames(2);
    source(pop).play();
    EXPECT_EQ(audio.playingCount(), 2) << "the first gave way, fading out";
    ASSERT_NE(audio.limiter(), nullptr) << "the mix goes out through the limiter";
}

// Under a full-screen ad the music stands still where it was and goes on from there after it.
TEST_F(MixerAudioTest, PausedMusicHoldsItsChannelAndNewMusicStartsPaused) {
    writeTone(folder_.path() / "tune.wav");
    MixerAudio& audio = openAudio();
    audio.waitForLoads();
    const AudioClip tune{.name = "tune", .length = 0.25f, .bus = AudioClip::Bus::Music};
    source(tune, true).play();
    audio.setMusicPaused(true);
    source(tune, true).play();
    int paused = 0;
    for (int c = 0; c < Mix_AllocateChannels(-1); ++c) paused += Mix_Playing(c) && Mix_Paused(c);
    EXPECT_EQ(paused, 2);
    audio.setMusicPaused(false);
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(audio.playingCount(), 2);
}

// A browser fetches the sounds after the game has started: until a clip is there the game plays
// without it; the music it asked for starts once it has arrived, a one-shot is never played late.
TEST_F(MixerAudioTest, AClipOnItsWayIsSkippedByOneShotsAndStartsItsLoopWhenItArrives) {
    MixerAudio& audio = openAudio();
    const AudioClip music{"music", 0.25f};
    const AudioClip effect{"effect", 0.25f};
    audio.expectClip("music");
    audio.expectClip("effect");
    AudioSource& loop = source(music, true);
    AudioSource& once = source(effect);
    loop.play();
    once.play();
    audio.refresh();
    EXPECT_EQ(audio.playingCount(), 0);
    EXPECT_EQ(audio.waitingCount(), 1);  // the loop

    writeTone(folder_.path() / "music.wav");
    writeTone(folder_.path() / "effect.wav");
    audio.clipArrived("music", folder_.path() / "music.wav");
    audio.clipArrived("effect", folder_.path() / "effect.wav");
    audio.waitForLoads();
    audio.refresh();
    EXPECT_EQ(audio.waitingCount(), 0);
    EXPECT_EQ(audio.playingCount(), 1);  // the music; the effect's moment has passed
    once.play();
    EXPECT_EQ(audio.playingCount(), 2);
    EXPECT_EQ(countLines(engine_.log(), "missing sound: music") + countLines(engine_.log(), "missing sound: effect"),
              0);
}

// Without threads a clip is decoded a second of sound a frame: a piece of music takes frames, and
// its sound is the sound SDL_mixer decodes from the file at once.
TEST_F(MixerAudioTest, DecodedInSlicesAClipTakesFramesAndSoundsAsDecodedAtOnce) {
    const std::filesystem::path victory =
        std::filesystem::path(LINKLINGS_TEST_DIR) / ".." / "assets" / "sounds" / "sfxVictory.ogg";
    std::filesystem::copy_file(victory, folder_.path() / "sfxVictory.ogg");
    auto owned = std::make_unique<MixerAudio>(folder_.path(), engine_.log(), MixerAudio::Opening::Now,
                                              MixerAudio::Decoding::InSlices);
    MixerAudio& audio = *owned;
    engine_.setAudio(std::move(owned));
    ASSERT_TRUE(audio.hasDevice());
    const AudioClip clip{"sfxVictory", 2.5f};
    AudioSource& s = source(clip, true);
    s.play();
    int frames = 0;
    for (; frames < 20 && audio.playingCount() == 0; ++frames) audio.refresh();
    EXPECT_GE(frames, 2);  // over a second of sound: more than one slice
    EXPECT_EQ(audio.playingCount(), 1);

    Mix_Chunk* whole = Mix_LoadWAV((folder_.path() / "sfxVictory.ogg").string().c_str());
    ASSERT_NE(whole, nullptr);
    std::string problem;
    auto decoder = SlicedClipDecoder::open(folder_.path() / "sfxVictory.ogg", problem);
    ASSERT_TRUE(decoder) << problem;
    while (!decoder->step(4096)) {}
    Mix_Chunk* sliced = decoder->take();
    ASSERT_NE(sliced, nullptr);
    ASSERT_EQ(sliced->alen, whole->alen);
    EXPECT_EQ(std::memcmp(sliced->abuf, whole->abuf, whole->alen), 0);
    Mix_FreeChunk(sliced);
    Mix_FreeChunk(whole);
    EXPECT_TRUE(engine_.log().lines().empty());
}

// A clip fetched quickly may arrive before the device opens (after the first frame): it is
// decoded once and plays.
TEST_F(MixerAudioTest, AClipThatArrivesBeforeTheDeviceOpensIsDecodedOnce) {
    auto owned = std::make_unique<MixerAudio>(folder_.path(), engine_.log(), MixerAudio::Opening::Later,
                                              MixerAudio::Decoding::InSlices);
    MixerAudio& audio = *owned;
    engine_.setAudio(std::move(owned));
    audio.expectClip("early");
    writeTone(folder_.path() / "early.wav");
    audio.clipArrived("early", folder_.path() / "early.wav");
    audio.openDevice();
    audio.waitForLoads();
    const AudioClip early{"early", 0.25f};
    source(early).play();
    EXPECT_EQ(audio.playingCount(), 1);
    EXPECT_TRUE(engine_.log().lines().empty());
}
