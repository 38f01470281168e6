#pragma once

#include <map>
#include <memory>
#include <string>

class Engine;
class GameObject;
class LocalAdService;

// "ThirdPartyLibs": the ads object, its unit identifiers, package name, store link and test
// device read from the ad settings.
GameObject& createAdsObject(Engine& engine);

// The ad settings ("Settings/Ads": one "key<TAB>value" a line) as key and value; empty, with one
// log line, when the file is missing.
std::map<std::string, std::string> readAdSettings(Engine& engine);

// The local stand-in ad service set up from the same settings (load delay, failures, display time).
std::unique_ptr<LocalAdService> makeLocalAdService(Engine& engine);
