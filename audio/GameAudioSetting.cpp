#include "audio/GameAudioSetting.h"

#include "audio/CustomToggle.h"
#include "platform/Engine.h"

bool GameAudioSetting::AudioEnabling = true;

// A fresh install starts with the sound on, rather than muting the player's first game and saving that.
bool GameAudioSetting::SoundIsOn(const KeyValueStore& store) {
    return store.hasKey(kAudioEnableKey) ? store.getInt(kAudioEnableKey) == 1 : true;
}

void GameAudioSetting::onEnable() {
    AudioEnabling = SoundIsOn(engine().store());
    if (SoundToggle != nullptr) SoundToggle->SetToggle(AudioEnabling);
}

void GameAudioSetting::SetAudioEnable(bool enable) {
    engine().audio().setMasterVolume(enable ? 1.0f : 0.0f);
    engine().store().setInt(kAudioEnableKey, enable ? 1 : 0);
}
