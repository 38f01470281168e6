#pragma once

#include <map>
#include <memory>
#include <string>

class Engine;
class GameObject;
class LocalAdService;

// "AudioManager": the clip holder with every clip of the game and the music fade "MusicFade".
GameObject& createAudioManager(Engine& engine);

// The link sound rises a step of the major scale with each monster added to a chain: step 0 is the
// holder's own "sfxConnect", steps 1 to kConnectSteps - 1 are "sfxConnect-1" and up. Steps past
// the last repeat it.
constexpr int kConnectSteps = 8;
struct AudioClip;
const AudioClip* connectStep(int step);

// "ThirdPartyLibs": the ads object, its unit identifiers, package name, store link and test
// device read from the ad settings.
GameObject& createAdsObject(Engine& engine);

// The ad settings ("Settings/Ads": one "key<TAB>value" a line) as key and value; empty, with one
// log line, when the file is missing.
std::map<std::string, std::string> readAdSettings(Engine& engine);

// The local stand-in ad service set up from the same settings (load delay, failures, display time).
std::unique_ptr<LocalAdService> makeLocalAdService(Engine& engine);
