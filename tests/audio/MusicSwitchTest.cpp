/*
 * Checks how background music carries over, fades and restarts as scenes change. A small script
 * runs at the start of each scene and works on two static references, one for the menu track and
 * one for the game track, which outlive the scene that filled them. The fixture registers three
 * scenes on its own engine; the tests enter them, let time run and then compare the objects alive,
 * their volumes and how often each clip was started.
 */
#include <gtest/gtest.h>

#include "audio/AudioHelper.h"
#include "audio/AudioManager.h"
#include "game/AudioSetup.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/HeadlessAudio.h"
#include "platform/Script.h"

namespace {

// What the start step of the home screen, the level map and the game scene does with the music.
class MusicSwitcher : public Script {
public:
    bool gameTrack = false;

    void start() override {
        AudioManager* holder = AudioManager::GetInstance();
        // These are references to the static slots, so assigning to mine below is what the next
        // scene's script finds.
        ObjectRef& mine = gameTrack ? AudioManager::globalGameMusic : AudioManager::globalMenuMusic;
        ObjectRef& other = gameTrack ? AudioManager::globalMenuMusic : AudioManager::globalGameMusic;
        // The second argument fits a change of volume per second: at -1 a full track is gone after
        // about one second, and at 0.5 a new one is full after about two. The waits in the tests,
        // such as 1.1 and 2.5 seconds, depend on these rates.
        if (other) startSequence(AudioHelper::FadeAudioObject(other, -1.0f));
        // A slot still filled means the track is already playing, so nothing is created and its
        // volume is left alone.
        if (!mine) {
            const AudioClip* clip = gameTrack ? holder->gameMusic : holder->menuMusic;
            mine = ObjectRef(
                &AudioHelper::CreateGetFadeAudioObject(engine(), clip, true, holder->fadeClip, "Audio-MenuMusic"));
            startSequence(AudioHelper::FadeAudioObject(mine, 0.5f));
        }
    }
};

// The flag is set after the component is added, which is early enough because start runs in a
// later frame.
void buildScene(Engine& engine, bool gameTrack) {
    engine.createObject("SceneController").addComponent<MusicSwitcher>().gameTrack = gameTrack;
}

class MusicSwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The manager has to exist before any scene starts, since the script takes its clips from
        // it.
        createAudioManager(engine);
        engine.registerScene("HomeScene", [](Engine& e) { buildScene(e, false); });
        engine.registerScene("LevelSelect", [](Engine& e) { buildScene(e, false); });
        engine.registerScene("GameScene", [](Engine& e) { buildScene(e, true); });
        engine.runFrame();
    }

    void enter(const std::string& scene) {
        engine.loadScene(scene);
        engine.runFrames(2);  // the swap at the end of one frame, the scene's start in the next
    }

    // The music objects alive, by the clip they carry (both tracks share one object name).
    std::vector<std::string> musicPlaying() {
        // Objects already marked for destruction are passed over, so a track that has finished
        // fading out no longer counts. The list follows scene order, which puts the older track
        // first during a cross-fade.
        std::vector<std::string> clips;
        for (GameObject* obj : engine.sceneOrder())
            if (obj->name() == "Audio-MenuMusic" && !obj->isMarkedForDestroy())
                clips.push_back(obj->getComponent<AudioSource>()->clip->name);
        return clips;
    }

    // Goes through the whole log without using it up, so a track that plays on across scenes
    // counts once.
    int timesStarted(const std::string& clip) {
        int count = 0;
        for (const auto& played : engine.headlessAudio()->played()) count += played.clip == clip ? 1 : 0;
        return count;
    }

    float volumeOf(const ObjectRef& music) { return music.get()->getComponent<AudioSource>()->volume; }

    Engine engine;
};

TEST_F(MusicSwitchTest, HomeToMapKeepsTheOneMenuMusicPlaying) {
    enter("HomeScene");
    // The address is kept to prove later that this very object survived, and not a new one with
    // the same clip.
    const GameObject* menu = AudioManager::globalMenuMusic.get();
    ASSERT_NE(menu, nullptr);
    engine.runSeconds(2.5);
    EXPECT_FLOAT_EQ(volumeOf(AudioManager::globalMenuMusic), 1.0f);

    enter("LevelSelect");
    engine.runSeconds(1.0);
    EXPECT_EQ(AudioManager::globalMenuMusic.get(), menu);
    EXPECT_EQ(musicPlaying(), std::vector<std::string>{"menuMusic"});
    EXPECT_EQ(timesStarted("menuMusic"), 1);
    EXPECT_FLOAT_EQ(volumeOf(AudioManager::globalMenuMusic), 1.0f);
}

TEST_F(MusicSwitchTest, IntoTheGameAndBackCrossFadesTheTracks) {
    enter("HomeScene");
    engine.runSeconds(2.5);

    enter("GameScene");
    // Half a second in, the fade-out is only half done, so both tracks are alive; 0.6 seconds more
    // takes it past its end.
    engine.runSeconds(0.5);
    EXPECT_EQ(musicPlaying(), (std::vector<std::string>{"menuMusic", "gameMusic"}));
    EXPECT_LT(volumeOf(AudioManager::globalMenuMusic), 1.0f);
    engine.runSeconds(0.6);
    EXPECT_FALSE(AudioManager::globalMenuMusic);
    EXPECT_EQ(musicPlaying(), std::vector<std::string>{"gameMusic"});
    engine.runSeconds(1.0);
    EXPECT_FLOAT_EQ(volumeOf(AudioManager::globalGameMusic), 1.0f);

    enter("LevelSelect");
    engine.runSeconds(1.1);
    EXPECT_FALSE(AudioManager::globalGameMusic);
    EXPECT_EQ(musicPlaying(), std::vector<std::string>{"menuMusic"});
    // The first menu object was gone by then, so coming back starts the clip a second time.
    EXPECT_EQ(timesStarted("menuMusic"), 2);
}

// A restart reloads the game scene: the game track goes on untouched.
TEST_F(MusicSwitchTest, RestartingTheGameKeepsTheGameMusic) {
    enter("GameScene");
    const GameObject* game = AudioManager::globalGameMusic.get();
    engine.runSeconds(2.5);
    enter("GameScene");
    engine.runSeconds(1.0);
    EXPECT_EQ(AudioManager::globalGameMusic.get(), game);
    EXPECT_EQ(timesStarted("gameMusic"), 1);
    EXPECT_FLOAT_EQ(volumeOf(AudioManager::globalGameMusic), 1.0f);
}

}  // namespace
