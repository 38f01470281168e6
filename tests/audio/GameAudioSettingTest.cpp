/*
 * Checks how the saved sound setting, the toggle and the master volume stay in step when the
 * control is enabled or switched. Enabling makes the setting read the store and set the toggle;
 * the toggle raises its change event, and the event's handler sets the volume and saves the value.
 * Recording versions of the store and the audio keep every call in order, so the tests can compare
 * the whole history and not just the final state.
 */
#include <gtest/gtest.h>

#include <optional>
#include <utility>
#include <vector>

#include "audio/CustomToggle.h"
#include "audio/GameAudioSetting.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/HeadlessAudio.h"
#include "platform/MemoryKeyValueStore.h"

namespace {

class RecordingStore : public MemoryKeyValueStore {
public:
    // Entries are logged before the base class stores them, so the log holds what was asked for,
    // whatever the result.
    bool setInts(const Entries& entries) override {
        writes.insert(writes.end(), entries.begin(), entries.end());
        return MemoryKeyValueStore::setInts(entries);
    }
    std::vector<std::pair<std::string, int>> writes;
};

class RecordingAudio : public HeadlessAudio {
public:
    // Keeps each volume in order, so a brief mute that is undone in the same frame still shows up.
    void setMasterVolume(float volume) override {
        volumes.push_back(volume);
        HeadlessAudio::setMasterVolume(volume);
    }
    std::vector<float> volumes;
};

// The sound control as the scenes wire it: the toggle's change event drives the setting.
class SoundControlTest : public ::testing::Test {
protected:
    SoundControlTest() {
        auto recordingStore = std::make_unique<RecordingStore>();
        // The raw pointer is taken before ownership moves to the engine, and stays usable as long
        // as the engine lives.
        store = recordingStore.get();
        engine.setStore(std::move(recordingStore));
        auto recordingAudio = std::make_unique<RecordingAudio>();
        audio = recordingAudio.get();
        engine.setAudio(std::move(recordingAudio));
    }

    // Built switched off, so that switching it on is the enabling the setting reacts to.
    void buildControl() {
        control = &engine.createObject("SoundControl");
        // Must come before the components are added: on an active object the setting would react
        // while its toggle and the change handler are still unset.
        control->setActive(false);
        onGroup = &engine.createObject("On", &control->transform());
        offGroup = &engine.createObject("Off", &control->transform());
        toggle = &control->addComponent<CustomToggle>();
        toggle->OnGroup = onGroup;
        toggle->OffGroup = offGroup;
        setting = &control->addComponent<GameAudioSetting>();
        setting->SoundToggle = toggle;
        toggle->toggleDelegate = [this](bool on) {
            // Noted before the setting is called, so the list counts every raise, including those
            // that repeat the current state.
            raised.push_back(on);
            setting->SetAudioEnable(on);
        };
    }

    void enableControl() { control->setActive(true); }

    // Returns the history of writes to this key, not the value now in the store.
    std::vector<int> savedValues() const {
        std::vector<int> values;
        for (const auto& [key, value] : store->writes)
            if (key == "AudioEnable") values.push_back(value);
        return values;
    }

    Engine engine;
    RecordingStore* store = nullptr;
    RecordingAudio* audio = nullptr;
    GameObject* control = nullptr;
    GameObject* onGroup = nullptr;
    GameObject* offGroup = nullptr;
    CustomToggle* toggle = nullptr;
    GameAudioSetting* setting = nullptr;
    std::vector<bool> raised;
};

struct StoredCase {
    const char* label;
    // Empty means the key was never written, which differs from a saved 0.
    std::optional<int> stored;
    bool on;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const StoredCase& c, std::ostream* os) { *os << c.label; }

class StoredSettingTest : public SoundControlTest, public ::testing::WithParamInterface<StoredCase> {};

// The saved value is applied when the control is enabled. A fresh install has no value yet and
// must start with the sound on; nothing along the way may mute it or save it as off.
TEST_P(StoredSettingTest, EnablingTheControlAppliesTheSavedSetting) {
    const StoredCase& c = GetParam();
    // The qualified call bypasses the recording override, so seeding the store does not appear
    // among the writes checked below.
    if (c.stored) store->MemoryKeyValueStore::setInts({{"AudioEnable", *c.stored}});
    buildControl();
    enableControl();

    EXPECT_EQ(GameAudioSetting::AudioEnabling, c.on);
    EXPECT_EQ(toggle->toggleState, c.on);
    EXPECT_EQ(onGroup->activeSelf(), c.on);
    EXPECT_EQ(offGroup->activeSelf(), !c.on);
    // Comparing whole lists also demands exactly one raise, one volume change and one save. With a
    // saved 0, a volume history of {1, 0} would fail although it ends right.
    EXPECT_EQ(raised, std::vector<bool>{c.on});
    const float volume = c.on ? 1.0f : 0.0f;
    EXPECT_EQ(audio->volumes, std::vector<float>{volume});
    EXPECT_EQ(savedValues(), std::vector<int>{c.on ? 1 : 0});
}

INSTANTIATE_TEST_SUITE_P(Store, StoredSettingTest,
                         ::testing::Values(StoredCase{"FreshInstall", std::nullopt, true},
                                           StoredCase{"SavedOff", 0, false}, StoredCase{"SavedOn", 1, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(SoundControlTest, SwitchingOffAndOnSavesEachChangeAndTheVolumeFollowsAtOnce) {
    store->MemoryKeyValueStore::setInts({{"AudioEnable", 1}});
    buildControl();
    enableControl();
    // Enabling has already written a 1; without this the first check below would see {1, 0}
    // instead of {0}.
    store->writes.clear();

    toggle->Toggle();
    EXPECT_FLOAT_EQ(engine.audio().masterVolume(), 0.0f);
    EXPECT_EQ(savedValues(), std::vector<int>{0});
    EXPECT_FALSE(onGroup->activeSelf());
    EXPECT_TRUE(offGroup->activeSelf());

    toggle->Toggle();
    EXPECT_FLOAT_EQ(engine.audio().masterVolume(), 1.0f);
    EXPECT_EQ(savedValues(), (std::vector<int>{0, 1}));
    EXPECT_EQ(store->getInt("AudioEnable"), 1);
}

// Enabling the control again re-reads the store and re-applies it, even when the toggle already
// shows that state.
TEST_F(SoundControlTest, SetToggleWithTheSameStateStillRaisesTheChange) {
    store->MemoryKeyValueStore::setInts({{"AudioEnable", 0}});
    buildControl();
    enableControl();
    control->setActive(false);
    // Puts the volume out of step with the saved 0, so that the check after enabling can tell a
    // fresh application from a value left over.
    engine.audio().setMasterVolume(1.0f);

    enableControl();
    EXPECT_EQ(raised, (std::vector<bool>{false, false}));
    EXPECT_FLOAT_EQ(engine.audio().masterVolume(), 0.0f);

    // The toggle is already off, yet a direct call must raise a third time; skipping equal states
    // would break re-applying on enable.
    toggle->SetToggle(false);
    EXPECT_EQ(raised.size(), 3u);
}

TEST_F(SoundControlTest, SettingWithoutAToggleOnlyReadsTheStore) {
    store->MemoryKeyValueStore::setInts({{"AudioEnable", 0}});
    control = &engine.createObject("SoundControl");
    // The object is never switched off here, so adding the component is what makes the setting
    // read the store. With no toggle there is no change event, hence no volume change and no save.
    control->addComponent<GameAudioSetting>();
    EXPECT_FALSE(GameAudioSetting::AudioEnabling);
    EXPECT_TRUE(audio->volumes.empty());
    EXPECT_TRUE(store->writes.empty());
}

}  // namespace
