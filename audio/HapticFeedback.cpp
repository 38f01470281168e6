/*
 * Reads the saved sound setting at each pulse, so a change takes effect at once.
 */
#include "audio/HapticFeedback.h"

#include "audio/GameAudioSetting.h"
#include "platform/Engine.h"

void HapticFeedback::Pulse(Engine& engine, HapticPulse kind) {
    if (GameAudioSetting::SoundIsOn(engine.store())) engine.haptics().pulse(kind);
}
