#pragma once

#include "level/SavedKeys.h"
#include "platform/Script.h"

class CustomToggle;
class KeyValueStore;

// The sound on/off setting, saved under "AudioEnable" and applied to the master volume.
class GameAudioSetting : public Script {
public:
    static constexpr const char* kAudioEnableKey = SavedKeys::AUDIO_ENABLE;

    CustomToggle* SoundToggle = nullptr;
    // The setting as last read from the store.
    static bool AudioEnabling;

    // The saved setting; a fresh install, which has never saved it, has the sound on.
    static bool SoundIsOn(const KeyValueStore& store);

    void onEnable() override;
    // The handler of the sound control's change event.
    void SetAudioEnable(bool enable);
};
