/*
 * Drives LocalAdService by hand on an invented clock. Tests create ads, call load() and show(),
 * and then move time with pump(t), which takes an absolute time in seconds and is where the
 * recorded events are delivered. Calls made between two pumps count from the time of the last one.
 * No engine is involved, so a test decides exactly which moment the service sees.
 */
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/LocalAdService.h"
#include "platform/LocalBannerView.h"
#include "platform/LocalInterstitialAd.h"

namespace {

// Records every event of one ad, in order, as text.
void recordEvents(AdEvents& events, std::vector<std::string>& log) {
    // The handlers keep a reference to the log, so no event may fire once the vector is gone.
    events.loaded = [&log] { log.push_back("loaded"); };
    events.failedToLoad = [&log](const std::string& message) { log.push_back("failed: " + message); };
    events.opening = [&log] { log.push_back("opening"); };
    events.closed = [&log] { log.push_back("closed"); };
    events.leavingApplication = [&log] { log.push_back("leaving"); };
}

LocalAdService::Settings delayOf(double seconds) {
    LocalAdService::Settings settings;
    settings.loadDelay = seconds;
    return settings;
}

TEST(LocalAdService, LoadsFinishAfterTheirDelayAndOnlyFromPump) {
    for (double delay : {0.0, 0.5}) {
        SCOPED_TRACE(delay);
        LocalAdService service(delayOf(delay));
        // Sets the service's clock to 10 before the load, so the load is due at 10 plus the delay.
        // With 0.5, the pump at 10.49 must stay silent and the one at 10.5 must deliver.
        service.pump(10.0);
        auto banner = service.createBanner("b", AdService::BannerSize::Standard, AdService::BannerPosition::Bottom);
        std::vector<std::string> events;
        recordEvents(banner->events(), events);
        banner->load(AdRequest{});
        // Showing before the load has finished is remembered: the banner appears with the pump
        // that delivers "loaded", without a second show().
        banner->show();
        EXPECT_TRUE(events.empty()) << "never from inside the call";
        EXPECT_FALSE(service.isBannerShowing());

        // With no delay this pump would be at 9.99, before the time already reached.
        if (delay > 0.0) {
            service.pump(10.0 + delay - 0.01);
            EXPECT_TRUE(events.empty());
        }
        service.pump(10.0 + delay);
        EXPECT_EQ(events, std::vector<std::string>{"loaded"});
        EXPECT_TRUE(service.isBannerShowing());
        banner->hide();
        EXPECT_FALSE(service.isBannerShowing());
    }
}

TEST(LocalAdService, ConfiguredFailuresReportTheirMessageAndNeverShow) {
    LocalAdService::Settings settings = delayOf(0.25);
    settings.failBanner = true;
    settings.failInterstitial = true;
    settings.failMessage = "Internal error";
    LocalAdService service(settings);
    auto banner = service.createBanner("b", AdService::BannerSize::Standard, AdService::BannerPosition::Bottom);
    auto interstitial = service.createInterstitial("i");
    std::vector<std::string> bannerEvents;
    std::vector<std::string> interstitialEvents;
    recordEvents(banner->events(), bannerEvents);
    recordEvents(interstitial->events(), interstitialEvents);
    banner->load(AdRequest{});
    interstitial->load(AdRequest{});
    banner->show();
    // Pumps at 0, 0.25 and on to 1.75. The load is due at 0.25, and the later pumps show that the
    // failure is reported only once.
    for (double t = 0.0; t < 2.0; t += 0.25) service.pump(t);

    EXPECT_EQ(bannerEvents, std::vector<std::string>{"failed: Internal error"});
    EXPECT_EQ(interstitialEvents, std::vector<std::string>{"failed: Internal error"});
    EXPECT_FALSE(service.isBannerShowing());
    EXPECT_FALSE(interstitial->isLoaded());
    interstitial->show();
    service.pump(3.0);
    EXPECT_FALSE(service.isInterstitialShowing());
}

TEST(LocalAdService, AnInterstitialShowsOnceAfterLoadingAndClosesAfterItsDisplayTime) {
    LocalAdService::Settings settings = delayOf(0.5);
    settings.displayTime = 3.0;
    LocalAdService service(settings);
    auto interstitial = service.createInterstitial("i");
    std::vector<std::string> events;
    recordEvents(interstitial->events(), events);
    interstitial->load(AdRequest{});
    interstitial->show();  // not loaded yet: nothing happens
    service.pump(0.5);
    ASSERT_TRUE(interstitial->isLoaded());

    // The display time runs from this call at 0.5, not from the next pump at 0.6: 0.5 + 3.0 = 3.5,
    // so the ad is still open at 3.4 and closed at 3.5.
    interstitial->show();
    // Showing uses up the loaded ad at once, before any pump.
    EXPECT_FALSE(interstitial->isLoaded());
    service.pump(0.6);
    EXPECT_TRUE(service.isInterstitialShowing());
    service.pump(3.4);
    EXPECT_TRUE(service.isInterstitialShowing());
    service.pump(3.5);
    EXPECT_FALSE(service.isInterstitialShowing());
    EXPECT_EQ(events, (std::vector<std::string>{"loaded", "opening", "closed"}));

    interstitial->show();
    service.pump(4.0);
    EXPECT_EQ(events.size(), 3u) << "an interstitial is used once";
}

TEST(LocalAdService, WithoutADisplayTimeTheInterstitialWaitsToBeClosed) {
    LocalAdService::Settings settings = delayOf(0.0);
    // Zero means no closing by itself, not closing at once, so the ad is still open a thousand
    // seconds later.
    settings.displayTime = 0.0;
    LocalAdService service(settings);
    auto interstitial = service.createInterstitial("i");
    std::vector<std::string> events;
    recordEvents(interstitial->events(), events);
    interstitial->load(AdRequest{});
    service.pump(0.0);
    interstitial->show();
    service.pump(1.0);
    service.pump(1000.0);
    EXPECT_TRUE(service.isInterstitialShowing());

    service.closeInterstitial();
    EXPECT_EQ(events.back(), "opening") << "closed comes with the next pump";
    service.pump(1000.1);
    EXPECT_EQ(events.back(), "closed");
}

// A tool may set the stand-in's times between frames: whatever the delay says, the close button
// shows within five seconds.
TEST(LocalAdService, TheCloseButtonShowsWithinFiveSecondsWhateverTheDelay) {
    // Values that can't be used as they are, and finite ones above the limit.
    for (const double delay :
         {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), 1e300, 7.0}) {
        SCOPED_TRACE(delay);
        LocalAdService::Settings settings = delayOf(0.0);
        settings.displayTime = 0.0;
        settings.closeButtonDelay = delay;
        LocalAdService service(settings);
        auto interstitial = service.createInterstitial("i");
        interstitial->load(AdRequest{});
        service.pump(0.0);
        interstitial->show();
        service.pump(4.9);
        // Not yet closable at 4.9 shows that the delay is held at five seconds; an unusable value
        // such as NaN doesn't drop to zero.
        EXPECT_FALSE(service.interstitialCanClose());
        service.pump(5.0);
        EXPECT_TRUE(service.interstitialCanClose());
    }
}

// The game replaces a closed interstitial from inside its closed event, and queued events of an
// ad that has been thrown away must not reach anyone.
TEST(LocalAdService, AdsDestroyedByTheirOwnEventOrBeforeDeliveryAreLeftAlone) {
    LocalAdService::Settings settings = delayOf(0.0);
    settings.displayTime = 1.0;
    LocalAdService service(settings);
    std::unique_ptr<InterstitialAd> current = service.createInterstitial("i");
    int replaced = 0;
    current->events().closed = [&] {
        // Assigning to current destroys the ad whose closed handler is running, so the service
        // must not touch that ad after the handler returns.
        current = service.createInterstitial("i");
        current->load(AdRequest{});
        ++replaced;
    };
    current->load(AdRequest{});
    service.pump(0.0);
    current->show();
    // Shown at 0 with a display time of 1, the first ad closes here, and its handler asks for the
    // replacement in the middle of this pump. The replacement must be loaded by the pump at 1.1.
    service.pump(1.0);
    EXPECT_EQ(replaced, 1);
    // The service must point to the replacement, not to the destroyed ad or to nothing.
    ASSERT_EQ(service.interstitial(), current.get());
    service.pump(1.1);
    EXPECT_TRUE(current->isLoaded());

    auto banner = service.createBanner("b", AdService::BannerSize::Standard, AdService::BannerPosition::Top);
    int delivered = 0;
    banner->events().loaded = [&delivered] { ++delivered; };
    banner->load(AdRequest{});
    // The load is already queued and would be due by the pump at 2.0. Destroying the banner has to
    // cancel its delivery and clear the service's pointer to it.
    banner.reset();
    service.pump(2.0);
    EXPECT_EQ(delivered, 0);
    EXPECT_EQ(service.banner(), nullptr);
}

}  // namespace
