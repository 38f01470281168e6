/*
 * Tests ThirdPartyLibs, the ads object, inside a running Engine with a local ad service, a service
 * that throws, or none. Tests install the service first, then startAds() creates the object and
 * runs the frame in which it requests its ads, and further frames move time and deliver events.
 * Results are read from the service, the engine's log and time scale, and GlobalData.
 * ThirdPartyLibs::instance and GlobalData are static and outlive a single engine, so tests depend
 * on a clean start.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "ads/ThirdPartyLibs.h"
#include "game/AdsSetup.h"
#include "level/GlobalData.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LocalAdService.h"
#include "platform/LocalBannerView.h"
#include "platform/LocalInterstitialAd.h"
#include "sim/DataFolder.h"

namespace {

EngineConfig withGameData() {
    EngineConfig config;
    config.dataFolder = defaultDataFolder();
    return config;
}

// Counts only lines that equal the text in full; a line that merely contains it is not counted.
int countLines(Engine& engine, const std::string& line) {
    const auto& lines = engine.log().lines();
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
}

const std::string kNotReady = "Interstitial is not ready yet";
const std::string kInterstitialLoaded = "HandleInterstitialLoaded event received";

// Each test gets a new fixture and with it a new engine, which takes its ads object along when it
// is destroyed. The static state is not part of the fixture, so SetUp checks the instance pointer
// and resets GlobalData.
class AdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(ThirdPartyLibs::instance, nullptr) << "an ads object leaked from an earlier test";
        GlobalData::Reset();
    }

    // Call before startAds(), because the ads are requested in the first frame. The engine owns
    // the service; the fixture keeps a plain pointer for looking inside, which is valid only while
    // the engine holds that service.
    void installService(LocalAdService::Settings settings = {}) {
        auto local = std::make_unique<LocalAdService>(std::move(settings));
        // Taken before the move, which leaves local empty.
        service = local.get();
        engine.setAds(std::move(local));
    }

    // Creating the object is not enough: the frame is what makes it request the banner and the
    // interstitial. They are still loading when this returns.
    ThirdPartyLibs& startAds() {
        createAdsObject(engine);
        engine.runFrame();
        return *ThirdPartyLibs::instance;
    }

    // Loads are delivered by frames, so the two extra steps make sure that a frame falls after the
    // due time. Needs installService() first, since service is null without it.
    void waitForLoads() { engine.runSeconds(service->settings().loadDelay + 2 * Time::kHeadlessStep); }

    Engine engine{withGameData()};
    LocalAdService* service = nullptr;
};

TEST_F(AdsTest, StartRequestsTheBannerAndTheInterstitialWithTheGamesRequest) {
    installService();
    ThirdPartyLibs& ads = startAds();
    LocalBannerView* banner = service->banner();
    LocalInterstitialAd* interstitial = service->interstitial();
    ASSERT_NE(banner, nullptr);
    ASSERT_NE(interstitial, nullptr);
    EXPECT_EQ(banner->unitId(), ads.bannerID);
    EXPECT_EQ(banner->position(), AdService::BannerPosition::Bottom);
    EXPECT_EQ(interstitial->unitId(), ads.fullID);

    // Both ads must be asked for with the same request, so the checks run over the two of them.
    for (const AdRequest* request : {&banner->lastRequest(), &interstitial->lastRequest()}) {
        EXPECT_EQ(request->testDevices, (std::vector<std::string>{"SIMULATOR", ads.testDevice}));
        EXPECT_EQ(request->keywords, std::vector<std::string>{"game"});
        EXPECT_EQ(request->gender, AdRequest::Gender::Male);
        EXPECT_EQ(request->birthday.year, 1985);
        EXPECT_EQ(request->birthday.month, 1);
        EXPECT_EQ(request->birthday.day, 1);
        EXPECT_FALSE(request->childDirected);
        EXPECT_EQ(request->extras, (std::map<std::string, std::string>{{"color_bg", "9B30FF"}}));
    }

    EXPECT_FALSE(service->isBannerShowing());
    waitForLoads();
    EXPECT_TRUE(service->isBannerShowing()) << "a loaded banner shows itself";
    EXPECT_EQ(countLines(engine, kInterstitialLoaded), 1);
}

// As when the scene that holds the ads object is loaded again.
TEST_F(AdsTest, ALaterAdsObjectDestroysItselfAndLeavesTheFirstWorking) {
    installService();
    // The scene creates an ads object every time it is loaded, so the second load brings a rival
    // to the one that survived the first.
    engine.registerScene("HomeScene", [](Engine& e) { createAdsObject(e); });
    engine.loadScene("HomeScene");
    engine.runFrames(2);
    ThirdPartyLibs* first = ThirdPartyLibs::instance;
    ASSERT_NE(first, nullptr);

    engine.loadScene("HomeScene");
    engine.runFrames(2);
    EXPECT_EQ(ThirdPartyLibs::instance, first);
    int copies = 0;
    for (GameObject* obj : engine.sceneOrder()) copies += obj->name() == "ThirdPartyLibs" ? 1 : 0;
    EXPECT_EQ(copies, 1);
    // The later object must not request ads of its own before it goes; a second banner or
    // interstitial would show up in these counts.
    EXPECT_EQ(service->bannersCreated(), 1);
    EXPECT_EQ(service->interstitialsCreated(), 1);

    waitForLoads();
    first->ShowInterstitial();
    engine.runFrame();
    EXPECT_TRUE(service->isInterstitialShowing());
}

TEST_F(AdsTest, ABannerThatLoadsWhileTheInterstitialIsOpenIsShown) {
    LocalAdService::Settings settings;
    settings.displayTime = 0.0;  // stays open until closed
    installService(settings);
    ThirdPartyLibs& ads = startAds();
    waitForLoads();

    ads.ShowInterstitial();
    engine.runFrame();
    ASSERT_TRUE(service->isInterstitialShowing());
    EXPECT_FALSE(service->isBannerShowing());

    // Opening the interstitial hid the banner. A new request brings it back as soon as it has
    // loaded, even though the interstitial is still open.
    ads.RequestBanner();
    waitForLoads();
    EXPECT_TRUE(service->isInterstitialShowing());
    EXPECT_TRUE(service->isBannerShowing());
}

TEST_F(AdsTest, AnInterstitialThatNeverLoadsLogsNotReadyEachTimeAndKeepsTheBannerHidden) {
    LocalAdService::Settings settings;
    settings.failInterstitial = true;
    settings.failMessage = "No fill";
    installService(settings);
    ThirdPartyLibs& ads = startAds();
    waitForLoads();
    ASSERT_TRUE(service->isBannerShowing());
    EXPECT_EQ(countLines(engine, "HandleInterstitialFailedToLoad event received with message: No fill"), 1);

    // Each offer hides the banner and adds exactly one "not ready" line. As no interstitial opens,
    // none closes either, and the banner stays hidden through all three offers until ShowBanner()
    // is called.
    for (int offer = 1; offer <= 3; ++offer) {
        ads.ShowInterstitial();
        engine.runSeconds(1.0);
        EXPECT_EQ(countLines(engine, kNotReady), offer);
        EXPECT_FALSE(service->isBannerShowing());
    }
    EXPECT_EQ(service->interstitialsCreated(), 1) << "a failed load is not requested again";
    // Time is stopped only by an interstitial that really opens, so a failed offer must leave the
    // game running.
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);

    ads.ShowBanner();  // the next scene start
    EXPECT_TRUE(service->isBannerShowing());
}

// The interstitial closes either from the player (the tool's close) or by itself after its display
// time, which runs in unscaled time while the game stands still.
struct CloseCase {
    const char* label;
    bool closedByPlayer;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const CloseCase& c, std::ostream* os) { *os << c.label; }

// Adds the parameter to the AdsTest fixture, so both ways of closing run through the same steps.
class InterstitialCloseTest : public AdsTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(InterstitialCloseTest, TheGameStandsStillWhileOpenAndANewInterstitialIsRequestedAfter) {
    LocalAdService::Settings settings;
    // Zero keeps the ad open until the test closes it; three seconds let it close by itself.
    settings.displayTime = GetParam().closedByPlayer ? 0.0 : 3.0;
    installService(settings);
    ThirdPartyLibs& ads = startAds();
    waitForLoads();
    // Half speed differs from both values checked later: opening must set the scale to 0, and
    // closing sets it to 1 and does not bring back 0.5.
    engine.time().setTimeScale(0.5f);
    // Starts above zero so that the reset on closing can be seen.
    GlobalData::COUNT_NUMBER_SHOW_INTERSTITIAL = 3;

    ads.ShowInterstitial();
    engine.runFrame();
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 0.0f);
    const double gameTime = engine.time().time();
    // Short of the three seconds, so the ad is open in both cases. Game time must not move,
    // although the display time goes on running.
    engine.runSeconds(2.5);
    EXPECT_TRUE(service->isInterstitialShowing());
    EXPECT_DOUBLE_EQ(engine.time().time(), gameTime);

    if (GetParam().closedByPlayer) service->closeInterstitial();
    // 2.5 + 0.6 = 3.1 seconds, past the display time of 3. In the other case the close asked for
    // just above needs a frame to be delivered.
    engine.runSeconds(0.6);
    EXPECT_FALSE(service->isInterstitialShowing());
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
    EXPECT_EQ(GlobalData::COUNT_NUMBER_SHOW_INTERSTITIAL, 0);
    // One from the start and one requested on closing.
    EXPECT_EQ(service->interstitialsCreated(), 2);

    waitForLoads();
    EXPECT_EQ(countLines(engine, kInterstitialLoaded), 2);
    ads.ShowInterstitial();
    engine.runFrame();
    EXPECT_TRUE(service->isInterstitialShowing()) << "the new interstitial is shown on the next offer";
}

// The labels become part of the test names, so they must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Close, InterstitialCloseTest,
                         ::testing::Values(CloseCase{"ByPlayer", true}, CloseCase{"AfterDisplayTime", false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AdsTest, EveryEventOfTheServiceIsLoggedAsWritten) {
    LocalAdService::Settings settings;
    settings.failBanner = true;
    settings.failMessage = "Network error";
    installService(settings);
    ThirdPartyLibs& ads = startAds();
    waitForLoads();
    EXPECT_EQ(countLines(engine, "HandleFailedToReceiveAd event received with message: Network error"), 1);

    // settings() gives access to the service's live settings, so the change applies to the next
    // load without a new service.
    service->settings().failBanner = false;
    ads.RequestBanner();
    waitForLoads();
    // Drops the lines logged so far, so that the next takeNew() returns only what the click
    // causes.
    engine.log().takeNew();
    service->banner()->click();
    engine.runFrame();
    EXPECT_EQ(engine.log().takeNew(),
              (std::vector<std::string>{"HandleAdOpened event received", "HandleAdLeftApplication event received",
                                        "HandleAdClosed event received"}));

    ads.ShowInterstitial();
    engine.runFrame();
    service->interstitial()->click();
    engine.runFrame();
    // The log was last taken before the interstitial was shown. The single line therefore also
    // shows that opening it logs nothing.
    EXPECT_EQ(engine.log().takeNew(), std::vector<std::string>{"HandleInterstitialLeftApplication event received"});
}

// A service whose every call fails, where it fails: creating the ads, or using them.
class FailingBanner : public BannerView {
public:
    // Works like that of a normal ad, so handlers can be attached and the failures come from the
    // calls that follow.
    AdEvents& events() override { return events_; }
    void load(const AdRequest&) override { throw std::runtime_error("load"); }
    void show() override { throw std::runtime_error("show"); }
    void hide() override { throw std::runtime_error("hide"); }

private:
    AdEvents events_;
};

class FailingInterstitial : public InterstitialAd {
public:
    AdEvents& events() override { return events_; }
    void load(const AdRequest&) override { throw std::runtime_error("load"); }
    bool isLoaded() const override { throw std::runtime_error("isLoaded"); }
    void show() override { throw std::runtime_error("show"); }

private:
    AdEvents events_;
};

class FailingAdService : public AdService {
public:
    explicit FailingAdService(bool failOnCreate) : failOnCreate_(failOnCreate) {}
    std::unique_ptr<BannerView> createBanner(const std::string&, BannerSize, BannerPosition) override {
        if (failOnCreate_) throw std::runtime_error("createBanner");
        return std::make_unique<FailingBanner>();
    }
    std::unique_ptr<InterstitialAd> createInterstitial(const std::string&) override {
        // A logic_error here and a runtime_error for the banner: neither derives from the other,
        // so catching just one of the types is not enough.
        if (failOnCreate_) throw std::logic_error("createInterstitial");
        return std::make_unique<FailingInterstitial>();
    }
    // Delivers nothing, so whatever the ads object does in this test comes from its own calls.
    void pump(double) override {}

private:
    bool failOnCreate_;
};

TEST_F(AdsTest, ErrorsOfTheServiceAreSwallowed) {
    for (bool failOnCreate : {true, false}) {
        SCOPED_TRACE(failOnCreate ? "creating fails" : "using fails");
        // Lives for one pass only, so its ads object is gone before the next pass creates another.
        // The fixture's own engine stays without one.
        Engine local{withGameData()};
        local.setAds(std::make_unique<FailingAdService>(failOnCreate));
        createAdsObject(local);
        ASSERT_NO_THROW(local.runFrame());
        ThirdPartyLibs& ads = *ThirdPartyLibs::instance;
        GlobalData::COUNT_NUMBER_SHOW_INTERSTITIAL = 2;
        EXPECT_NO_THROW(ads.RequestBanner());
        EXPECT_NO_THROW(ads.RequestInterstitial());
        EXPECT_NO_THROW(ads.ShowBanner());
        EXPECT_NO_THROW(ads.HideBanner());
        EXPECT_NO_THROW(ads.ShowInterstitial());
        EXPECT_NO_THROW(local.runFrames(3));
        // The counter goes back to zero even when no interstitial could be created or shown.
        EXPECT_EQ(GlobalData::COUNT_NUMBER_SHOW_INTERSTITIAL, 0);
    }
}

TEST_F(AdsTest, WithoutAnAdServiceTheAdsDoNothing) {
    // No service is installed, so the test must run plain seconds: waitForLoads() would follow a
    // null pointer.
    ThirdPartyLibs& ads = startAds();
    ads.ShowBanner();
    ads.ShowInterstitial();
    ads.HideBanner();
    engine.runSeconds(1.0);
    EXPECT_EQ(ads.bannerView, nullptr);
    EXPECT_EQ(ads.interstitial, nullptr);
    EXPECT_TRUE(engine.log().lines().empty());
    EXPECT_FLOAT_EQ(engine.time().timeScale(), 1.0f);
}

TEST_F(AdsTest, RateOpensTheGamesStorePage) {
    ThirdPartyLibs& ads = startAds();
    ads.Rate();
    // The cast throws if the engine's opener is of another type, which fails the test.
    auto& links = dynamic_cast<RecordingLinkOpener&>(engine.links());
    EXPECT_EQ(links.opened, std::vector<std::string>{ads.webStoreLink + ads.packageName})
        << "without a store app, the store's web page";
}

// The links are settings: a platform with a store app opens the store's own link, any other the
// store's web page (https:); nothing else is ever handed to the opener.
TEST_F(AdsTest, RateOpensTheLinkThePlatformTakes) {
    // The store link is tried first, then the web link, and if the opener takes neither, nothing
    // is opened. In the fourth row the script link is refused even with a store app, so the web
    // page opens; in the fifth both links are refused. A space before the web link or a line break
    // inside it is enough to refuse it.
    const struct {
        const char* storeLink;
        const char* webStoreLink;
        bool storeApp;
        const char* opened;  // null: none
    } cases[] = {
        {"market://details?id=", "https://example.org/details?id=", true, "market://details?id=pkg"},
        {"market://details?id=", "https://example.org/details?id=", false, "https://example.org/details?id=pkg"},
        {"https://example.org/apps?id=", "https://example.org/details?id=", false, "https://example.org/apps?id=pkg"},
        {"javascript:alert(1)//", "https://example.org/details?id=", true, "https://example.org/details?id=pkg"},
        {"intent://details?id=", "http://example.org/details?id=", true, nullptr},
        {"market://details?id=", "http://example.org/details?id=", false, nullptr},
        {"market://details?id=", "file:///etc/", false, nullptr},
        {"market://details?id=", " https://example.org/details?id=", false, nullptr},
        {"market://details?id=", "https://example.org/details?id=\n", false, nullptr},
        {"market://details?id=", "", false, nullptr},
    };
    ThirdPartyLibs& ads = startAds();
    ads.packageName = "pkg";
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.storeLink) + " | " + c.webStoreLink + (c.storeApp ? " | store app" : ""));
        auto links = std::make_unique<RecordingLinkOpener>(c.storeApp);
        // Taken before the move: the engine owns the opener afterwards, and this reference is good
        // until the next row replaces it. The new opener also starts with an empty list.
        RecordingLinkOpener& recorded = *links;
        engine.setLinks(std::move(links));
        ads.storeLink = c.storeLink;
        ads.webStoreLink = c.webStoreLink;
        ads.Rate();
        // A null entry stands for an empty list: the refused link must not be recorded at all.
        EXPECT_EQ(recorded.opened, c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{});
    }
}

}  // namespace
