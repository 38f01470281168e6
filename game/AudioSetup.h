#pragma once

class Engine;
class GameObject;

// "AudioManager": the clip holder with every clip of the game and the music fade "MusicFade".
GameObject& createAudioManager(Engine& engine);

// The link sound rises a step of the major scale with each monster added to a chain: step 0 is the
// holder's own "sfxConnect", steps 1 to kConnectSteps - 1 are "sfxConnect-1" and up. Steps past
// the last repeat it.
constexpr int kConnectSteps = 8;
struct AudioClip;
const AudioClip* connectStep(int step);
