#include "game/AudioSetup.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "ads/ThirdPartyLibs.h"
#include "audio/AudioManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LocalAdService.h"
#include "platform/Log.h"
#include "platform/TextEscape.h"

namespace {

const char* const kAdSettingsPath = "Settings/Ads";
// The longest the stand-in's times may be set to, in seconds.
constexpr double kLongestLoadDelay = 60.0;
constexpr double kLongestDisplayTime = 60.0;

// The clips outlive every engine; each is named as the holder's field that carries it, which is
// also its file's name under assets/sounds. The lengths are the files' own (tools/audio makes
// them; a test holds the two together): a sound object lives exactly as long as its clip.
//
// This table is the mix. The files come at one level (effects on their loudest tenth of a second,
// the music on its whole length); the gain sets each clip's place over that: the music about 9 dB
// under the effects, the interface's small sounds under the play's, a sound heard many times a
// chain under one heard once. The voices are how many copies of a clip sound at once, so a
// cascade does not pile one clip up past full scale.
using Bus = AudioClip::Bus;
const AudioClip kMenuMusic{.name = "menuMusic", .length = 40.0f, .gainDb = -10.0f, .bus = Bus::Music};
const AudioClip kGameMusic{.name = "gameMusic", .length = 68.571f, .gainDb = -10.0f, .bus = Bus::Music};
const AudioClip kSfxBomb{.name = "sfxBomb", .length = 0.9f, .gainDb = 0.0f, .voices = 3};
const AudioClip kSfxBlast{.name = "sfxBlast", .length = 0.35f, .gainDb = -6.0f, .voices = 4};
const AudioClip kSfxBlitz{.name = "sfxBlitz", .length = 0.6f, .gainDb = 0.0f, .voices = 3};
constexpr float kConnectGainDb = -3.0f;
constexpr int kConnectVoices = 2;
const AudioClip kSfxConnect{.name = "sfxConnect", .length = 0.25f, .gainDb = kConnectGainDb, .voices = kConnectVoices};
AudioClip connectClip(int step) {
    return {.name = "sfxConnect-" + std::to_string(step),
            .length = 0.25f,
            .gainDb = kConnectGainDb,
            .voices = kConnectVoices};
}
const AudioClip kConnectHigherSteps[kConnectSteps - 1] = {
    connectClip(1), connectClip(2), connectClip(3), connectClip(4), connectClip(5), connectClip(6), connectClip(7)};
const AudioClip kSfxEggCollect{.name = "sfxEggCollect", .length = 0.6f, .gainDb = -3.0f, .voices = 3};
const AudioClip kSfxIce{.name = "sfxIce", .length = 0.45f, .gainDb = -3.0f, .voices = 3};
const AudioClip kSfxNoMoreMove{.name = "sfxNoMoreMove", .length = 1.0f, .gainDb = -1.5f, .voices = 1};
const AudioClip kSfxPass{.name = "sfxPass", .length = 1.5f, .gainDb = -1.0f, .voices = 1};
const AudioClip kSfxVictory{.name = "sfxVictory", .length = 2.5f, .gainDb = -1.5f, .voices = 1};
const AudioClip kSfxFailed{.name = "sfxFailed", .length = 2.0f, .gainDb = -2.5f, .voices = 1};
const AudioClip kSfxButton{.name = "sfxButton", .length = 0.15f, .gainDb = -7.0f, .voices = 2};
const AudioClip kSfxPopupOpen{.name = "sfxPopupOpen", .length = 0.3f, .gainDb = -5.0f, .voices = 2};
const AudioClip kSfxPopupClose{.name = "sfxPopupClose", .length = 0.3f, .gainDb = -6.0f, .voices = 2};
constexpr float kStarGainDb = -1.0f;
const AudioClip kSfxStar{.name = "sfxStar", .length = 0.7f, .gainDb = kStarGainDb, .voices = 2};
const AudioClip kSfxStarHigher[2] = {{.name = "sfxStar-1", .length = 0.7f, .gainDb = kStarGainDb, .voices = 2},
                                     {.name = "sfxStar-2", .length = 0.7f, .gainDb = kStarGainDb, .voices = 2}};
const AudioClip kSfxObjectiveMet{.name = "sfxObjectiveMet", .length = 0.6f, .gainDb = -2.0f, .voices = 2};
const AudioClip kSfxUnlock{.name = "sfxUnlock", .length = 0.8f, .gainDb = -1.5f, .voices = 1};
const AudioClip kSfxMarkerStep{.name = "sfxMarkerStep", .length = 0.15f, .gainDb = -8.0f, .voices = 2};
const AudioClip kSfxUnlink{.name = "sfxUnlink", .length = 0.15f, .gainDb = -7.0f, .voices = 2};
const AudioClip kSfxInvalidChain{.name = "sfxInvalidChain", .length = 0.35f, .gainDb = -6.5f, .voices = 1};
const AudioClip kSfxTick{.name = "sfxTick", .length = 0.12f, .gainDb = -7.0f, .voices = 1};

// Drives the music's volume from silence to full: played forward it fades in, backward out.
std::shared_ptr<const AnimationClip> makeMusicFade() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "MusicFade";
    clip->length = 1.0f;
    AnimationClip::Track volume;
    volume.property = AnimationClip::Property::AudioVolume;
    AnimationClip::Key silent;
    silent.time = 0.0f;
    silent.value = {0.0f, 0.0f, 0.0f};
    AnimationClip::Key full;
    full.time = 1.0f;
    full.value = {1.0f, 0.0f, 0.0f};
    volume.keys = {silent, full};
    clip->tracks.push_back(volume);
    return clip;
}

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

std::string valueOr(const std::map<std::string, std::string>& settings, const std::string& key,
                    const std::string& fallback) {
    auto it = settings.find(key);
    return it == settings.end() ? fallback : it->second;
}

// A plain decimal number ("1", "0.25"): no sign, exponent, hex, infinity or trailing text.
bool isPlainDecimal(const std::string& text) {
    const auto point = text.find('.');
    const auto digitsOnly = [](std::string_view part) {
        return !part.empty() && std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    if (point == std::string::npos) return digitsOnly(text);
    return digitsOnly(std::string_view(text).substr(0, point)) && digitsOnly(std::string_view(text).substr(point + 1));
}

// A number of seconds from 0 to `longest`; anything else (not a number, infinite, negative, too
// large, followed by other text) is said once and the default is kept.
double secondsOr(const std::map<std::string, std::string>& settings, const std::string& key, double fallback,
                 double longest, Log& log) {
    auto it = settings.find(key);
    if (it == settings.end()) return fallback;
    const std::string& text = it->second;
    if (isPlainDecimal(text) && text.size() <= 32) {
        const double seconds = std::strtod(text.c_str(), nullptr);
        if (seconds <= longest) return seconds;
    }
    std::ostringstream line;
    line << "bad ad setting: " << key << " \"" << TextEscape::Printable(text.substr(0, 40))
         << "\" is not a number of seconds from 0 to " << longest << "; " << fallback << " is used";
    log.write(line.str());
    return fallback;
}

bool flagOr(const std::map<std::string, std::string>& settings, const std::string& key, bool fallback) {
    auto it = settings.find(key);
    return it == settings.end() ? fallback : it->second == "1";
}

}  // namespace

const AudioClip* connectStep(int step) {
    if (step <= 0) return &kSfxConnect;
    return &kConnectHigherSteps[std::min(step, kConnectSteps - 1) - 1];
}

GameObject& createAudioManager(Engine& engine) {
    GameObject& obj = engine.createObject("AudioManager");
    auto& holder = obj.addComponent<AudioManager>();
    holder.menuMusic = &kMenuMusic;
    holder.gameMusic = &kGameMusic;
    holder.sfxBomb = &kSfxBomb;
    holder.sfxBlast = &kSfxBlast;
    holder.sfxBlitz = &kSfxBlitz;
    holder.sfxConnect = &kSfxConnect;
    holder.sfxEggCollect = &kSfxEggCollect;
    holder.sfxIce = &kSfxIce;
    holder.sfxNoMoreMove = &kSfxNoMoreMove;
    holder.sfxPass = &kSfxPass;
    holder.sfxVictory = &kSfxVictory;
    holder.sfxFailed = &kSfxFailed;
    holder.sfxButton = &kSfxButton;
    holder.sfxPopupOpen = &kSfxPopupOpen;
    holder.sfxPopupClose = &kSfxPopupClose;
    holder.sfxStar = &kSfxStar;
    holder.sfxStarHigher = {&kSfxStarHigher[0], &kSfxStarHigher[1]};
    holder.sfxObjectiveMet = &kSfxObjectiveMet;
    holder.sfxUnlock = &kSfxUnlock;
    holder.sfxMarkerStep = &kSfxMarkerStep;
    holder.sfxUnlink = &kSfxUnlink;
    holder.sfxInvalidChain = &kSfxInvalidChain;
    holder.sfxTick = &kSfxTick;
    holder.fadeClip = makeMusicFade();
    return obj;
}

std::map<std::string, std::string> readAdSettings(Engine& engine) {
    std::map<std::string, std::string> settings;
    const auto text = engine.resources().loadText(kAdSettingsPath);
    if (!text) {
        engine.log().write(std::string("No ad settings at ") + kAdSettingsPath);
        return settings;
    }
    std::istringstream lines(*text);
    std::string line;
    while (std::getline(lines, line)) {
        const auto tab = line.find('\t');
        if (tab == std::string::npos || line.starts_with('#')) continue;
        const std::string key = trimmed(line.substr(0, tab));
        if (!key.empty()) settings[key] = trimmed(line.substr(tab + 1));
    }
    return settings;
}

GameObject& createAdsObject(Engine& engine) {
    const auto settings = readAdSettings(engine);
    GameObject& obj = engine.createObject("ThirdPartyLibs");
    auto& ads = obj.addComponent<ThirdPartyLibs>();
    ads.bannerID = valueOr(settings, "bannerID", ads.bannerID);
    ads.fullID = valueOr(settings, "fullID", ads.fullID);
    ads.packageName = valueOr(settings, "packageName", ads.packageName);
    ads.storeLink = valueOr(settings, "storeLink", ads.storeLink);
    ads.webStoreLink = valueOr(settings, "webStoreLink", ads.webStoreLink);
    ads.testDevice = valueOr(settings, "testDevice", ads.testDevice);
    return obj;
}

std::unique_ptr<LocalAdService> makeLocalAdService(Engine& engine) {
    const auto settings = readAdSettings(engine);
    LocalAdService::Settings local;
    Log& log = engine.log();
    local.loadDelay = secondsOr(settings, "loadDelay", local.loadDelay, kLongestLoadDelay, log);
    local.failBanner = flagOr(settings, "failBanner", local.failBanner);
    local.failInterstitial = flagOr(settings, "failInterstitial", local.failInterstitial);
    local.failMessage = valueOr(settings, "failMessage", local.failMessage);
    local.displayTime = secondsOr(settings, "displayTime", local.displayTime, kLongestDisplayTime, log);
    local.closeButtonDelay =
        secondsOr(settings, "closeButtonDelay", local.closeButtonDelay, LocalAdService::kLongestCloseButtonDelay, log);
    return std::make_unique<LocalAdService>(local);
}
