/*
 * Turns the key and value text of the ad settings into a configured ads component and a local ad
 * service. Both builders call readAdSettings themselves, so the text is parsed anew each time and
 * its absence is logged by each of them. A key that is absent leaves the default already held by
 * the component or by the service's settings, so with an empty map only defaults are used. Times
 * are checked against a range before use, while strings are taken as they stand.
 */
#include "game/AdsSetup.h"

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

#include "ads/ThirdPartyLibs.h"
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

// Strips the carriage return too, so a file with Windows line ends gives the same values as one
// without.
std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

// An entry with an empty value still counts as set: a key followed by a tab and nothing replaces
// the default with an empty string.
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
    // Digits are needed on both sides of the first point, so "1." and ".5" fail, and "1.2.3" fails
    // because its second part still holds a point.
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
    // The shape is checked first because strtod alone would also accept a sign, an exponent or
    // "inf", and would stop quietly at trailing text. With no sign possible, only the upper bound
    // is left to test.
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
    // Only exactly "1" means true; "true" or "yes" read as false, even where the fallback is true.
    return it == settings.end() ? fallback : it->second == "1";
}

}  // namespace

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
        // A '#' marks a comment only in the first column; lines without a tab are skipped
        // silently.
        if (tab == std::string::npos || line.starts_with('#')) continue;
        const std::string key = trimmed(line.substr(0, tab));
        // A repeated key keeps its last value, and later tabs stay inside the value because only
        // the first one splits the line.
        if (!key.empty()) settings[key] = trimmed(line.substr(tab + 1));
    }
    return settings;
}

GameObject& createAdsObject(Engine& engine) {
    const auto settings = readAdSettings(engine);
    GameObject& obj = engine.createObject("ThirdPartyLibs");
    auto& ads = obj.addComponent<ThirdPartyLibs>();
    // Each fallback is the component's own current value, so the defaults are not repeated here.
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
