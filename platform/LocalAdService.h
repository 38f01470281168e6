#pragma once

#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/AdService.h"

class LocalBannerView;
class LocalInterstitialAd;

// The local stand-in for an ad service: house ads that the game draws itself (LocalAdOverlay).
// Loads finish after a set delay of unscaled time, or fail with a message; an opened interstitial
// stays up until the player closes it (its close button shows after a short delay) or its display
// time has passed. It never reaches the network. Every event is delivered from pump(), on the game's
// thread, never from inside the call that caused it.
class LocalAdService : public AdService {
public:
    struct Settings {
        double loadDelay = 0.5;  // seconds of unscaled time from a load to its event
        bool failBanner = false;
        bool failInterstitial = false;
        std::string failMessage = "No fill";
        double displayTime = 3.0;       // an open interstitial closes itself after this; 0 keeps it open
        double closeButtonDelay = 1.0;  // seconds before an open interstitial offers its close button
    };
    // Whatever the settings say, an open interstitial offers its close button by then: no setting
    // can leave the player under an ad for good.
    static constexpr double kLongestCloseButtonDelay = 5.0;

    // The events one ad has queued. The handlers may destroy the ad that owns the queue (a closed
    // interstitial is replaced from its own closed event), so delivery touches nothing after it.
    class EventQueue {
    public:
        enum class Kind { Loaded, FailedToLoad, Opening, Closed, LeavingApplication };
        void push(Kind kind, std::string message = {}) { pending_.emplace_back(kind, std::move(message)); }
        bool empty() const { return pending_.empty(); }
        void clear() { pending_.clear(); }
        // Fires the oldest event; false when none was waiting.
        bool deliverNext(const AdEvents& events);

    private:
        std::deque<std::pair<Kind, std::string>> pending_;
    };

    LocalAdService();
    explicit LocalAdService(Settings settings);

    std::unique_ptr<BannerView> createBanner(const std::string& unitId, BannerSize size,
                                             BannerPosition position) override;
    std::unique_ptr<InterstitialAd> createInterstitial(const std::string& unitId) override;
    void pump(double unscaledTime) override;
    double secondsUntilDue() const override;

    // Read at each load and each frame, so a test or a tool may change them between frames.
    Settings& settings() { return settings_; }
    const Settings& settings() const { return settings_; }

    // Closes the open interstitial, as the player would; its closed event comes with the next pump.
    void closeInterstitial();
    bool isBannerShowing() const;
    bool isInterstitialShowing() const;
    // The open interstitial has been up long enough to offer its close button.
    bool interstitialCanClose() const;
    // The newest ads still alive, or null.
    LocalBannerView* banner() const;
    LocalInterstitialAd* interstitial() const;
    int bannersCreated() const { return bannersCreated_; }
    int interstitialsCreated() const { return interstitialsCreated_; }

private:
    template <class Ad>
    struct Entry {
        std::weak_ptr<const void> alive;
        Ad* ad = nullptr;
    };
    void forgetDead();

    Settings settings_;
    double now_ = 0.0;
    std::vector<Entry<LocalBannerView>> banners_;
    std::vector<Entry<LocalInterstitialAd>> interstitials_;
    std::vector<Entry<LocalBannerView>> bannerSnapshot_;
    std::vector<Entry<LocalInterstitialAd>> interstitialSnapshot_;
    int bannersCreated_ = 0;
    int interstitialsCreated_ = 0;
};
