/*
 * Feeds command lines to GameOptions::parse inside the test process, with no window opened. An
 * empty result means success with the options filled in; otherwise the result is the message to
 * show, which is compared word for word.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "window/GameOptions.h"

namespace {

std::optional<std::string> parse(std::vector<std::string> args, GameOptions& options) {
    // The program name takes argv[0], so {"--level", "7"} arrives with a count of 3. It goes in
    // before the pointers are collected, since inserting can move the strings and would leave
    // earlier pointers dangling.
    args.insert(args.begin(), "linklings");
    std::vector<char*> argv;
    argv.reserve(args.size());
    for (auto& a : args) argv.push_back(a.data());
    return GameOptions::parse(static_cast<int>(argv.size()), argv.data(), options);
}

}  // namespace

TEST(GameOptions, GoodCommandLinesSetTheirOptions) {
    GameOptions o;
    ASSERT_FALSE(parse({"--level", "7", "--seed", "42", "--store", "p.txt", "--fullscreen", "--size", "720x1280",
                        "--mute", "--no-music", "--script", "-", "--from-start", "--realtime"},
                       o));
    EXPECT_EQ(o.level, 7);
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.storeFile, std::filesystem::path("p.txt"));
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.width, 720);
    EXPECT_EQ(o.height, 1280);
    EXPECT_TRUE(o.mute);
    EXPECT_TRUE(o.scripted());
    EXPECT_TRUE(o.fromStart);
    EXPECT_TRUE(o.realtime);
    EXPECT_TRUE(o.noMusic);

    GameOptions plain;
    ASSERT_FALSE(parse({}, plain));
    EXPECT_EQ(plain.level, 1);
    // No seed is a state of its own, distinct from seed 0.
    EXPECT_FALSE(plain.seed);
    EXPECT_FALSE(plain.scripted());
    EXPECT_EQ(plain.width, 480);
    EXPECT_EQ(plain.height, 800);
}

TEST(GameOptions, BadCommandLinesSayWhatIsWrong) {
    const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
        {{"--level", "0"}, "bad level: 0"},
        {{"--level", "x"}, "bad level: x"},
        {{"--level"}, "--level needs a value"},
        {{"--seed", "-1"}, "bad seed: -1"},
        {{"--size", "480"}, "bad size (WxH): 480"},
        {{"--size", "10x10"}, "bad size (WxH): 10x10"},
        {{"--data", "/no/such/folder"}, "no data folder: /no/such/folder"},
        {{"--from-start"}, "--from-start needs --script"},
        {{"--realtime"}, "--realtime needs --script"},
        {{"--board"}, "unknown option: --board"},
    };
    for (const auto& [args, message] : cases) {
        // Fresh options for each case keep values set by one bad line from reaching the next.
        GameOptions o;
        EXPECT_EQ(parse(args, o), message) << args.front();
    }
}
