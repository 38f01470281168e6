/*
 * Keeps a banner and an interstitial going, mostly by way of their events. A request creates an
 * ad, attaches its handlers and then loads it; a loaded banner shows itself, and a closed
 * interstitial requests the next one. The service may be absent and creating an ad may give
 * nothing, so requests and shows test for both. The handlers capture this object, so the ads must
 * not outlive it.
 */
#include "ads/ThirdPartyLibs.h"

#include "level/GlobalData.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

void ThirdPartyLibs::awake() {
    if (instance == nullptr) {
        instance = this;
        gameObject().setSurvivesSceneChange(true);
    } else if (instance != this) {
        // Leaves instance pointing at the first copy; start() on this one then does nothing.
        engine().destroy(gameObject());
    }
}

void ThirdPartyLibs::start() {
    if (instance != this) return;  // a copy on its way out
    RequestBanner();
    RequestInterstitial();
}

void ThirdPartyLibs::onDestroy() {
    // The ads hold handlers that call back into this object.
    bannerView.reset();
    interstitial.reset();
    instance.clear(this);
}

AdRequest ThirdPartyLibs::BuildAdRequest() const {
    // Built afresh for each load and the same for both kinds of ad. The test device is the one
    // part taken from the settings.
    AdRequest request;
    request.addTestDevice("SIMULATOR")
        .addTestDevice(testDevice)
        .addKeyword("game")
        .setGender(AdRequest::Gender::Male)
        .setBirthday(1985, 1, 1)
        .tagForChildDirectedTreatment(false)
        .addExtra("color_bg", "9B30FF");
    return request;
}

void ThirdPartyLibs::RequestBanner() {
    AdService* ads = engine().ads();
    if (ads == nullptr) return;
    try {
        bannerView = ads->createBanner(bannerID, AdService::BannerSize::Standard, AdService::BannerPosition::Bottom);
        if (!bannerView) return;
        // The handlers go on before the load, so an event raised during the load already finds
        // them.
        SubscribeBanner();
        bannerView->load(BuildAdRequest());
    } catch (...) {}
}

void ThirdPartyLibs::SubscribeBanner() {
    AdEvents& events = bannerView->events();
    events.loaded = [this] { ShowBanner(); };
    events.failedToLoad = [this](const std::string& message) {
        WriteLog("HandleFailedToReceiveAd event received with message: " + message);
    };
    events.opening = [this] { WriteLog("HandleAdOpened event received"); };
    events.closed = [this] { WriteLog("HandleAdClosed event received"); };
    events.leavingApplication = [this] { WriteLog("HandleAdLeftApplication event received"); };
}

void ThirdPartyLibs::RequestInterstitial() {
    // Starts the count again even when there is no ad service, because this comes before the test.
    GlobalData::COUNT_NUMBER_SHOW_INTERSTITIAL = 0;
    AdService* ads = engine().ads();
    if (ads == nullptr) return;
    try {
        interstitial = ads->createInterstitial(fullID);
        if (!interstitial) return;
        SubscribeInterstitial();
        interstitial->load(BuildAdRequest());
    } catch (...) {}
}

void ThirdPartyLibs::SubscribeInterstitial() {
    AdEvents& events = interstitial->events();
    events.loaded = [this] { WriteLog("HandleInterstitialLoaded event received"); };
    events.failedToLoad = [this](const std::string& message) {
        WriteLog("HandleInterstitialFailedToLoad event received with message: " + message);
    };
    // A zero scale holds game time still while the ad is open. Closing sets the scale to 1, not to
    // whatever it was before.
    events.opening = [this] { engine().time().setTimeScale(0.0f); };
    // Replaces the interstitial whose event this is: the service must not touch it afterwards.
    events.closed = [this] {
        engine().time().setTimeScale(1.0f);
        RequestInterstitial();
    };
    events.leavingApplication = [this] { WriteLog("HandleInterstitialLeftApplication event received"); };
}

void ThirdPartyLibs::ShowBanner() {
    if (engine().ads() == nullptr || !bannerView) return;
    try {
        bannerView->show();
    } catch (...) {}
}

void ThirdPartyLibs::HideBanner() {
    if (engine().ads() == nullptr || !bannerView) return;
    try {
        bannerView->hide();
    } catch (...) {}
}

void ThirdPartyLibs::ShowInterstitial() {
    if (engine().ads() == nullptr) return;
    // Comes before the readiness test, so the banner goes even when no interstitial can be shown.
    HideBanner();
    try {
        if (interstitial && interstitial->isLoaded()) interstitial->show();
        else WriteLog("Interstitial is not ready yet");
    } catch (...) {}
}

// The store app's page where the platform has a store app; the store's web page elsewhere.
void ThirdPartyLibs::Rate() {
    engine().links().openFirstAccepted({storeLink + packageName, webStoreLink + packageName});
}

void ThirdPartyLibs::LogEvent(const std::string& /*label*/) {}

void ThirdPartyLibs::WriteLog(const std::string& line) { engine().log().write(line); }
