/*
 * Checks that text resources are found by a path without extension inside one data folder, and
 * that a missing or refused path gives an empty optional.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Resources.h"
#include "support/TempFolder.h"

namespace {

// A data folder with two resources, and a file next to it that must stay out of reach.
class ResourcesTest : public ::testing::Test {
protected:
    // Runs after the members are built, so resources is created before its folder exists. The
    // folders must come before the files, since opening a stream does not create them.
    ResourcesTest() {
        std::filesystem::create_directories(data() / "MapData");
        write(data() / "LevelSetting1.txt", "1,2,3\n");
        write(data() / "MapData" / "LevelData-7.txt", "0 0 1\n");
        write(temp.path() / "outside.txt", "private");
    }

    std::filesystem::path data() const { return temp.path() / "data"; }
    static void write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path) << text; }

    TempFolder temp;
    Resources resources{temp.path() / "data"};
};

TEST_F(ResourcesTest, ReadsThePathPlusTxtFromTheDataFolder) {
    EXPECT_EQ(resources.loadText("LevelSetting1"), "1,2,3\n");
    EXPECT_EQ(resources.loadText("MapData/LevelData-7"), "0 0 1\n");
}

TEST_F(ResourcesTest, MissingResourceIsEmpty) {
    EXPECT_EQ(resources.loadText("LevelSetting9"), std::nullopt);
    EXPECT_EQ(resources.loadText("MapData/LevelData-7.txt"), std::nullopt) << "the extension is added, not expected";
    EXPECT_EQ(resources.loadText(""), std::nullopt);
}

TEST_F(ResourcesTest, PathsThatLeaveTheFolderAreRefused) {
    // With ".txt" added this names a real file, so an empty result means the absolute form was
    // refused.
    const std::string absolute = (data() / "LevelSetting1").string();
    // The outside file exists too, so absence cannot explain the result.
    // "MapData/../LevelSetting1" ends up inside the folder and is still refused.
    for (const std::string& path : {absolute, std::string("../outside"), std::string("MapData/../../outside"),
                                    std::string("MapData/../LevelSetting1"), std::string("..")}) {
        EXPECT_EQ(resources.loadText(path), std::nullopt) << path;
    }
}

}  // namespace
