/*
 * Runs the audio helper against a headless engine and judges it by the objects left in the scene,
 * the log of played clips and the number of running sequences. The fixture creates the static
 * sound holder first, because the helper finds its clips through it, and a plain script on a host
 * object runs the fades. Engine time moves only when a test runs frames or seconds, so a check
 * right after starting a sequence sees just what it does before its first wait. Object references
 * go empty when their object is destroyed, which is how the tests tell a finished fade-out from a
 * live one.
 */
#include <gtest/gtest.h>

#include "audio/AudioHelper.h"
#include "audio/AudioManager.h"
#include "game/AudioSetup.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/HeadlessAudio.h"
#include "platform/Script.h"

namespace {

// Objects already marked for destruction are skipped, so a sound that ended in the current frame
// no longer counts even if the scene list still holds it.
int countNamed(const Engine& engine, const std::string& name) {
    int count = 0;
    for (GameObject* obj : engine.sceneOrder())
        if (obj->name() == name && !obj->isMarkedForDestroy()) ++count;
    return count;
}

// Counts starts, not sounds still running: a clip that has ended stays in the log.
int countPlayed(Engine& engine, const std::string& clip) {
    int count = 0;
    for (const auto& played : engine.headlessAudio()->played())
        if (played.clip == clip) ++count;
    return count;
}

class AudioHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The instance is static and outlives a single test, so a leftover holder would make this
        // test use clips from an engine that is gone.
        ASSERT_EQ(AudioManager::GetInstance(), nullptr) << "a holder leaked from an earlier test";
        createAudioManager(engine);
        engine.runFrame();
        ASSERT_NE(AudioManager::GetInstance(), nullptr);
        host = &engine.createObject("Host").addComponent<Script>();
    }

    AudioManager& holder() { return *AudioManager::GetInstance(); }

    // The object name is the same whichever clip is passed, so tests that play the game music must
    // look for it by clip in the play log, not by object name.
    GameObject& createMusic(const AudioClip* clip) {
        return AudioHelper::CreateGetFadeAudioObject(engine, clip, true, holder().fadeClip, "Audio-MenuMusic");
    }

    Engine engine;
    // Owned by the engine; it only lends its ability to run sequences.
    Script* host = nullptr;
};

TEST_F(AudioHelperTest, FirstHolderIsRegisteredAndKeptWhileLaterOnesStayInTheirScene) {
    AudioManager* first = AudioManager::GetInstance();
    engine.registerScene("HomeScene", [](Engine& e) { createAudioManager(e); });

    for (int visit = 0; visit < 2; ++visit) {
        engine.loadScene("HomeScene");
        engine.runFrames(2);
        EXPECT_EQ(AudioManager::GetInstance(), first);
        // The count stays at 2 on the second visit as well: the copy from the first visit goes
        // with its scene, while the first holder is carried over. A third would mean copies pile
        // up.
        EXPECT_EQ(countNamed(engine, "AudioManager"), 2) << "the first holder and this visit's copy";
    }
    EXPECT_TRUE(first->gameObject().survivesSceneChange());
}

TEST_F(AudioHelperTest, SoundPlayedTwiceMakesTwoOverlappingObjectsThatLiveForTheClip) {
    AudioHelper::PlayOneShot(engine, &AudioManager::sfxBomb);
    AudioHelper::PlayOneShot(engine, &AudioManager::sfxBomb);

    ASSERT_EQ(countPlayed(engine, "sfxBomb"), 2);
    const auto& played = engine.headlessAudio()->played().back();
    EXPECT_EQ(played.objectName, "AudioPlayObject");
    EXPECT_FALSE(played.loop);
    EXPECT_FLOAT_EQ(played.volume, 1.0f);

    const double length = holder().sfxBomb->length;
    engine.runSeconds(length - 0.1);
    EXPECT_EQ(countNamed(engine, "AudioPlayObject"), 2);
    // Together with the run above this reaches the clip's length plus two frames, a margin for the
    // step in which the object is removed.
    engine.runSeconds(0.1 + 2 * Time::kHeadlessStep);
    EXPECT_EQ(countNamed(engine, "AudioPlayObject"), 0);
}

// Uses no fixture, since its set-up would create the holder whose absence is tested here.
TEST(AudioHelperWithoutHolder, PlayOneShotPlaysNothing) {
    Engine engine;
    const std::size_t before = engine.objectCount();
    AudioHelper::PlayOneShot(engine, &AudioManager::sfxConnect);
    EXPECT_TRUE(engine.headlessAudio()->played().empty());
    EXPECT_EQ(engine.objectCount(), before);
}

TEST_F(AudioHelperTest, MusicObjectWaitsSilentlyAndSurvivesSceneChanges) {
    engine.registerScene("LevelSelect", [](Engine&) {});
    GameObject& music = createMusic(holder().menuMusic);
    const ObjectRef ref(&music);

    auto* animator = music.getComponent<Animator>();
    auto* source = music.getComponent<AudioSource>();
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(animator->defaultClip(), holder().fadeClip->name);
    EXPECT_TRUE(source->loop);
    // A few frames pass so that anything set to start by itself would have done so before the two
    // checks.
    engine.runFrames(3);
    EXPECT_FALSE(animator->isPlaying());
    EXPECT_FALSE(source->isPlaying());

    engine.loadScene("LevelSelect");
    engine.runFrames(2);
    EXPECT_TRUE(ref);
}

// Speeds the game uses (0.5 in, -1 out) and 0, which starts the music at the fade's start level.
struct FadeCase {
    // The expected volumes follow a fade clip that rises from 0 to 1 in one second of clip time.
    // Speed 0.5 gives 0.5 * 0.5 = 0.25 after half a second and full volume after two; speed -1
    // runs back from 1, giving 0.5 after half a second and silence after one. The last volume is
    // not checked when the object is expected to be gone.
    const char* label;
    float speed;
    float volumeAtHalfSecond;
    float volumeAfterThreeSeconds;
    bool alive;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.label; }

class MusicFadeTest : public AudioHelperTest, public ::testing::WithParamInterface<FadeCase> {};

TEST_P(MusicFadeTest, VolumeFollowsTheFadeClip) {
    const FadeCase& c = GetParam();
    GameObject& music = createMusic(holder().gameMusic);
    const ObjectRef ref(&music);
    auto* source = music.getComponent<AudioSource>();

    host->startSequence(AudioHelper::FadeAudioObject(ref, c.speed));
    // No frame has run yet: the source must start within the call that starts the sequence.
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(countPlayed(engine, "gameMusic"), 1);

    engine.runSeconds(0.5);
    // The source is a raw pointer into the music object, so the test stops here if the object is
    // gone rather than read freed memory.
    ASSERT_TRUE(ref);
    EXPECT_NEAR(source->volume, c.volumeAtHalfSecond, 0.02f);

    engine.runSeconds(2.5);
    EXPECT_EQ(static_cast<bool>(ref), c.alive);
    // After a fade-out the source has been destroyed with its object, so its volume may be read
    // only in the surviving cases.
    if (c.alive) {
        EXPECT_NEAR(source->volume, c.volumeAfterThreeSeconds, 1e-4f);
    }
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Speeds, MusicFadeTest,
                         ::testing::Values(FadeCase{"FadeIn", 0.5f, 0.25f, 1.0f, true},
                                           FadeCase{"FadeOut", -1.0f, 0.5f, 0.0f, false},
                                           FadeCase{"SpeedZero", 0.0f, 0.0f, 0.0f, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AudioHelperTest, FadeInAndSpeedZeroEndAtOnceWhileFadeOutWaitsForTheClip) {
    for (float speed : {0.5f, 0.0f}) {
        host->startSequence(AudioHelper::FadeAudioObject(ObjectRef(&createMusic(holder().gameMusic)), speed));
        // Zero running sequences without a frame in between means the fade returned without
        // waiting; the animator carries the volume on by itself.
        EXPECT_EQ(engine.scheduler().runningCount(), 0u) << "speed " << speed;
    }
    host->startSequence(AudioHelper::FadeAudioObject(ObjectRef(&createMusic(holder().gameMusic)), -1.0f));
    // A fade-out has to stay alive, because it still has to destroy the object when the clip ends.
    EXPECT_EQ(engine.scheduler().runningCount(), 1u);
}

TEST_F(AudioHelperTest, FadeOutDestroysTheMusicOnceTheClipHasRunBackToSilence) {
    GameObject& music = createMusic(holder().menuMusic);
    AudioManager::globalMenuMusic = ObjectRef(&music);
    host->startSequence(AudioHelper::FadeAudioObject(AudioManager::globalMenuMusic, 0.5f));
    // At speed 0.5 the one-second clip needs 2 seconds, so 2.1 leaves the music at full volume and
    // the fade-out below has the whole clip to run back.
    engine.runSeconds(2.1);

    host->startSequence(AudioHelper::FadeAudioObject(AudioManager::globalMenuMusic, -1.0f));
    // Checked on both sides of the one second that speed -1 takes: still alive at 0.9, gone at
    // 1.1.
    engine.runSeconds(0.9);
    EXPECT_TRUE(AudioManager::globalMenuMusic);
    engine.runSeconds(0.2);
    EXPECT_FALSE(AudioManager::globalMenuMusic);
    EXPECT_EQ(countNamed(engine, "Audio-MenuMusic"), 0);
}

// Without an animation player a fade falls back to stopping or starting at once.
TEST_F(AudioHelperTest, FadeWithoutAnimatorStopsOrStartsAtOnce) {
    struct Case {
        float speed;
        bool alive;
        bool playing;
    };
    // Speed 0 destroys the object here, whereas with an animator it keeps the music alive at the
    // fade's start level. The playing column matters only for the case that survives.
    for (const Case& c : {Case{-1.0f, false, false}, Case{0.0f, false, false}, Case{0.5f, true, true}}) {
        GameObject& music = AudioHelper::CreateGetFadeAudioObject(engine, holder().menuMusic);
        const ObjectRef ref(&music);
        auto* source = music.getComponent<AudioSource>();
        host->startSequence(AudioHelper::FadeAudioObject(ref, c.speed));
        engine.runFrame();
        EXPECT_EQ(static_cast<bool>(ref), c.alive) << "speed " << c.speed;
        if (c.alive) {
            EXPECT_EQ(source->isPlaying(), c.playing) << "speed " << c.speed;
        }
    }
}

TEST_F(AudioHelperTest, FadeOfAnObjectDestroyedMeanwhileEndsQuietly) {
    GameObject& music = createMusic(holder().menuMusic);
    const ObjectRef ref(&music);
    host->startSequence(AudioHelper::FadeAudioObject(ref, -1.0f));
    // The fade-out is waiting at this point, so the sequence must notice the empty reference when
    // it resumes.
    engine.destroy(music);
    engine.runSeconds(2.0);
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);

    // The same reference is now empty from the start, and the fade must end before its first wait.
    host->startSequence(AudioHelper::FadeAudioObject(ref, 0.5f));
    EXPECT_EQ(engine.scheduler().runningCount(), 0u);
}

// A music static must not keep an engine's object alive in name after that engine is gone: the
// next engine's scene would look it up through freed memory.
TEST(MusicStatics, AreClearedWhenTheirEngineGoesAway) {
    {
        // The inner scope destroys the engine before the checks. No holder is created, so the
        // statics must be emptied by the engine's end and not by a holder's.
        Engine engine;
        const AudioClip clip{"gameMusic", 10.0f};
        AudioManager::globalGameMusic = ObjectRef(&AudioHelper::CreateGetFadeAudioObject(engine, &clip));
        AudioManager::globalMenuMusic = ObjectRef(&AudioHelper::CreateGetFadeAudioObject(engine, &clip));
    }
    EXPECT_FALSE(AudioManager::globalGameMusic);
    EXPECT_FALSE(AudioManager::globalMenuMusic);
}

}  // namespace
