/*
 * Checks that a log keeps its lines in order and hands out new ones in slices without forgetting
 * them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Log.h"

namespace {

using Lines = std::vector<std::string>;

TEST(Log, KeepsEveryLineInOrder) {
    Log log;
    log.write("first");
    log.write("second");
    EXPECT_EQ(log.lines(), (Lines{"first", "second"}));
}

TEST(Log, TakeNewGivesEachLineOnceInSlices) {
    Log log;
    EXPECT_TRUE(log.takeNew().empty());
    log.write("a");
    log.write("b");
    EXPECT_EQ(log.takeNew(), (Lines{"a", "b"}));
    EXPECT_TRUE(log.takeNew().empty());
    log.write("c");
    EXPECT_EQ(log.takeNew(), (Lines{"c"}));
    EXPECT_EQ(log.lines(), (Lines{"a", "b", "c"})) << "taking does not forget";

    log.clear();
    EXPECT_TRUE(log.lines().empty());
    // Three lines were taken before the clear. If the reading position stayed at 3, this line
    // would be skipped, so clear must reset it too.
    log.write("d");
    EXPECT_EQ(log.takeNew(), (Lines{"d"}));
}

}  // namespace
