#pragma once

#include <memory>
#include <string>

#include "platform/AdRequest.h"
#include "platform/AdService.h"
#include "platform/CurrentInstance.h"
#include "platform/Script.h"

// The one object that talks to the ad service and opens the game's store page. The first copy
// lives for the whole run; any later copy destroys itself. Errors of the ad service are swallowed:
// the game goes on without the ad.
class ThirdPartyLibs : public Script {
public:
    static inline CurrentInstance<ThirdPartyLibs> instance;
    static constexpr int NUMBER_SHOW_INTERSTITIAL = 1;

    // Settings, filled by the scene from the game's ad settings.
    std::string packageName = "com.linklings.game";
    std::string bannerID;
    std::string fullID;
    std::string storeLink = "market://details?id=";                            // the store app's link
    std::string webStoreLink = "https://linklings.example/store/details?id=";  // the store's web page
    std::string testDevice;

    std::unique_ptr<BannerView> bannerView;
    std::unique_ptr<InterstitialAd> interstitial;

    void awake() override;
    void start() override;
    void onDestroy() override;

    void ShowBanner();
    void HideBanner();
    void ShowInterstitial();
    void RequestBanner();
    void RequestInterstitial();
    void Rate();
    void LogEvent(const std::string& label);

    AdRequest BuildAdRequest() const;

private:
    void SubscribeBanner();
    void SubscribeInterstitial();
    void WriteLog(const std::string& line);
};
