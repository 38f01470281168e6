#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/AdRequest.h"

// The five events every ad reports.
struct AdEvents {
    std::function<void()> loaded;
    std::function<void(const std::string& message)> failedToLoad;
    std::function<void()> opening;
    std::function<void()> closed;
    std::function<void()> leavingApplication;
};

class BannerView {
public:
    virtual ~BannerView() = default;
    virtual AdEvents& events() = 0;
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
};

class InterstitialAd {
public:
    virtual ~InterstitialAd() = default;
    virtual AdEvents& events() = 0;
    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;
};

// An advertising service shaped like the mobile ones: a banner view and an interstitial. Any of
// these calls may throw; the game's ads object catches and carries on without the ad.
class AdService {
public:
    enum class BannerSize { Standard };
    enum class BannerPosition { Bottom, Top };

    virtual ~AdService() = default;
    virtual std::unique_ptr<BannerView> createBanner(const std::string& unitId, BannerSize size,
                                                     BannerPosition position) = 0;
    virtual std::unique_ptr<InterstitialAd> createInterstitial(const std::string& unitId) = 0;
    // Called once per frame by the engine, on the game's thread, so events arrive where the
    // rest of the game runs.
    virtual void pump(double unscaledTime) = 0;
    // Unscaled seconds until pump() may have something to deliver, so a still screen knows how long
    // it may wait; a service that cannot tell says 0.
    virtual double secondsUntilDue() const { return 0.0; }
};
