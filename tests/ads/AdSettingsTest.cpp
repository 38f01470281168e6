#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "ads/ThirdPartyLibs.h"
#include "game/AudioSetup.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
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
    void SetUp() override {
        const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        folder = fs::temp_directory_path() / ("linklings-ads-" + std::to_string(::getpid()) + "-" + test);
        fs::create_directories(folder / "Settings");
    }
    void TearDown() override { fs::remove_all(folder); }

    void write(const std::string& text) { std::ofstream(folder / "Settings" / "Ads.txt", std::ios::binary) << text; }

    fs::path folder;
};

TEST(ShippedAdSettings, FillTheAdsObject) {
    Engine engine(dataIn(defaultDataFolder()));
    const auto settings = readAdSettings(engine);
    for (const char* key : {"bannerID", "fullID", "packageName", "storeLink", "testDevice"})
        EXPECT_FALSE(settings.count(key) == 0 || settings.at(key).empty()) << key;

    auto& ads = *createAdsObject(engine).getComponent<ThirdPartyLibs>();
    EXPECT_EQ(ads.bannerID, settings.at("bannerID"));
    EXPECT_EQ(ads.fullID, settings.at("fullID"));
    EXPECT_EQ(ads.packageName, settings.at("packageName"));
    EXPECT_TRUE(ThirdPartyLibs::IsOpenableLink(ads.storeLink));
    ASSERT_EQ(ads.testDevice.size(), 32u);
    for (char c : ads.testDevice) EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(c))) << ads.testDevice;
    EXPECT_TRUE(engine.log().lines().empty());
}

TEST_F(CustomAdSettings, SetTheStandInAndSkipLinesThatAreNotSettings) {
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

TEST_F(CustomAdSettings, AMissingFileLeavesTheDefaultsAndSaysSo) {
    Engine engine(dataIn(folder));
    auto service = makeLocalAdService(engine);
    EXPECT_FALSE(service->settings().failBanner);
    EXPECT_FALSE(service->settings().failInterstitial);
    EXPECT_EQ(engine.log().lines(), std::vector<std::string>{"No ad settings at Settings/Ads"});
    auto& ads = *createAdsObject(engine).getComponent<ThirdPartyLibs>();
    EXPECT_EQ(ads.storeLink, "market://details?id=");
}

}  // namespace
