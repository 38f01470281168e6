#include "audio/GameAudioSetting.h"

#include "audio/CustomToggle.h"
#include "platform/Engine.h"

bool GameAudioSetting::AudioEnabling = true;

void GameAudioSetting::onEnable() {
    // A fresh install has never saved the setting: it starts with the sound on, rather than
    // muting the player's first game and saving that.
    const KeyValueStore& store = engine().store();
    AudioEnabling = store.hasKey(kAudioEnableKey) ? store.getInt(kAudioEnableKey) == 1 : true;
    if (SoundToggle != nullptr) SoundToggle->SetToggle(AudioEnabling);
}

void GameAudioSetting::SetAudioEnable(bool enable) {
    engine().audio().setMasterVolume(enable ? 1.0f : 0.0f);
    engine().store().setInt(kAudioEnableKey, enable ? 1 : 0);
}
