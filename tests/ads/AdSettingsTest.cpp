/*
 * Checks how the text of the ad settings file reaches the local ad service and the ads object. A
 * test builds an Engine over a data folder, either the shipped one or a temporary one owned by the
 * fixture, and reads it through readAdSettings, makeLocalAdService or createAdsObject. It then
 * compares the values and the engine's log, where bad settings are reported. The temporary file
 * has to be written before the settings are read.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "ads/ThirdPartyLibs.h"
#include "game/AdsSetup.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/LinkOpener.h"
#include "platform/LocalAdService.h"
#include "sim/DataFolder.h"

namespace {

namespace fs = std::filesystem;

EngineConfig dataIn(const fs::path& folder) {
    EngineConfig config;
    config.dataFolder = folder;
    return config;
}

// A data folder of its own with one settings file, removed afterwards.
class CustomAdSettings : public ::testing::Test {
protected:
    // The process id and the test name keep tests that run at the same time out of each other's
    // folders. Only the Settings folder is made here, so a test that never calls write() runs
    // without the file.
    void SetUp() override {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder = fs::temp_directory_path() / ("linklings-ads-" + std::to_string(::getpid()) + "-" + test);
        fs::create_directories(folder / "Settings");
    }
    void TearDown() override { fs::remove_all(folder); }

    // The temporary stream closes at the end of the statement, so the text is on disk before an
    // engine reads it. Binary mode keeps "\r\n" as given, and a second call replaces the earlier
    // text.
    void write(const std::string& text) { std::ofstream(folder / "Settings" / "Ads.txt", std::ios::binary) << text; }

    fs::path folder;
};

TEST(ShippedAdSettings, FillTheAdsObject) {
    Engine engine(dataIn(defaultDataFolder()));
    const auto settings = readAdSettings(engine);
    // The count is tested first because at() throws for a key that is not there.
    for (const char* key : {"bannerID", "fullID", "packageName", "storeLink", "webStoreLink", "testDevice"})
        EXPECT_FALSE(settings.count(key) == 0 || settings.at(key).empty()) << key;

    auto& ads = *createAdsObject(engine).getComponent<ThirdPartyLibs>();
    EXPECT_EQ(ads.bannerID, settings.at("bannerID"));
    EXPECT_EQ(ads.fullID, settings.at("fullID"));
    EXPECT_EQ(ads.packageName, settings.at("packageName"));
    EXPECT_TRUE(RecordingLinkOpener(true).accepts(ads.storeLink + ads.packageName)) << "a phone's store app opens it";
    EXPECT_TRUE(RecordingLinkOpener(false).accepts(ads.webStoreLink + ads.packageName)) << "any platform opens it";
    ASSERT_EQ(ads.testDevice.size(), 32u);
    // isxdigit is undefined for negative values, which a plain char can hold, hence the cast.
    for (char c : ads.testDevice) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c))) << ads.testDevice;
    EXPECT_TRUE(engine.log().lines().empty());
}

TEST_F(CustomAdSettings, SetTheStandInAndSkipLinesThatAreNotSettings) {
    // The carriage returns must not end up in a value, and fullID must also lose the spaces around
    // it. The comment, the line without a tab and the word in place of a number are passed over,
    // the last leaving displayTime at its default.
    write(
        "# house ads for a test run\r\n"
        "loadDelay\t0.25\r\n"
        "failInterstitial\t1\r\n"
        "failBanner\t0\r\n"
        "no tab on this line\r\n"
        "displayTime\tsoon\r\n"
        "fullID\t  house-interstitial-09  \r\n");
    Engine engine(dataIn(folder));
    auto service = makeLocalAdService(engine);
    EXPECT_DOUBLE_EQ(service->settings().loadDelay, 0.25);
    EXPECT_TRUE(service->settings().failInterstitial);
    EXPECT_FALSE(service->settings().failBanner);
    EXPECT_DOUBLE_EQ(service->settings().displayTime, LocalAdService::Settings{}.displayTime);
    EXPECT_EQ(createAdsObject(engine).getComponent<ThirdPartyLibs>()->fullID, "house-interstitial-09");
}

// Every time in the settings is a number of seconds within its range; anything else would leave
// the stand-in waiting for ever (an interstitial that never offers its close button).
TEST_F(CustomAdSettings, ATimeOutsideItsRangeIsSaidOnceAndTheDefaultKept) {
    const LocalAdService::Settings defaults;
    const struct {
        const char* key;
        const char* value;
        // No valid time is below zero, so -1 is free to mark the rows that must fall back.
        double expected;  // negative: the default
    } cases[] = {
        {"closeButtonDelay", "inf", -1},   {"closeButtonDelay", "nan", -1}, {"closeButtonDelay", "-1", -1},
        {"closeButtonDelay", "1e400", -1}, {"closeButtonDelay", "5.5", -1}, {"closeButtonDelay", "2s", -1},
        {"closeButtonDelay", "5", 5.0},    {"closeButtonDelay", "0", 0.0},  {"displayTime", "inf", -1},
        {"displayTime", "-inf", -1},       {"displayTime", "1e9", -1},      {"displayTime", "NaN", -1},
        {"displayTime", "60", 60.0},       {"displayTime", "0", 0.0},       {"loadDelay", "infinity", -1},
        {"loadDelay", "0x10", -1},         {"loadDelay", "0.25", 0.25},     {"loadDelay", "", -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.value);
        write(std::string(c.key) + "\t" + c.value + "\n");
        // A new engine for each row starts with an empty log, so the count below belongs to this
        // row alone.
        Engine engine(dataIn(folder));
        const LocalAdService::Settings read = makeLocalAdService(engine)->settings();
        // As a std::string the key is compared by its text; two const char* would be compared by
        // address.
        const std::string key = c.key;
        const double got = key == "closeButtonDelay" ? read.closeButtonDelay
                           : key == "displayTime"    ? read.displayTime
                                                     : read.loadDelay;
        const double fallback = key == "closeButtonDelay" ? defaults.closeButtonDelay
                                : key == "displayTime"    ? defaults.displayTime
                                                          : defaults.loadDelay;
        EXPECT_DOUBLE_EQ(got, c.expected < 0 ? fallback : c.expected);
        const auto& lines = engine.log().lines();
        EXPECT_EQ(lines.size(), c.expected < 0 ? 1u : 0u) << testing::PrintToString(lines);
        // A failed EXPECT_EQ doesn't end the test, so the index needs its own guard against an
        // empty log.
        if (c.expected < 0 && !lines.empty()) {
            EXPECT_TRUE(lines[0].starts_with("bad ad setting: " + key)) << lines[0];
        }
    }
}

TEST_F(CustomAdSettings, AMissingFileLeavesTheDefaultsAndSaysSo) {
    Engine engine(dataIn(folder));
    auto service = makeLocalAdService(engine);
    EXPECT_FALSE(service->settings().failBanner);
    EXPECT_FALSE(service->settings().failInterstitial);
    // The whole log is compared, so the missing file gives this one line and no complaint about
    // single settings.
    EXPECT_EQ(engine.log().lines(), std::vector<std::string>{"No ad settings at Settings/Ads"});
    auto& ads = *createAdsObject(engine).getComponent<ThirdPartyLibs>();
    EXPECT_EQ(ads.storeLink, "market://details?id=");
}

}  // namespace
