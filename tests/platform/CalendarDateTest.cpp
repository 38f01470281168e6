/*
 * Checks a calendar day type that is read from text, converted to and from a day number and moved
 * by a number of days. Reading text and converting a number give an empty result for a day outside
 * 1970 to 9999, while stepping stops at the nearest end of that range.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "platform/CalendarDate.h"

namespace {

struct ParseCase {
    std::string text;
    bool valid;
};

class CalendarDateParse : public testing::TestWithParam<ParseCase> {};

TEST_P(CalendarDateParse, OnlyARealDayInTheExactFormIsRead) {
    const auto date = CalendarDate::Parse(GetParam().text);
    EXPECT_EQ(date.has_value(), GetParam().valid) << GetParam().text;
    if (date) {
        EXPECT_EQ(date->text(), GetParam().text) << "a day reads back as it was written";
    }
}

// 2000 has a 29 February because it divides by 400; 1900 divides by 100 but not by 400 and has
// none.
INSTANTIATE_TEST_SUITE_P(
    Days, CalendarDateParse,
    testing::Values(ParseCase{"2026-11-01", true}, ParseCase{"2024-02-29", true}, ParseCase{"2000-02-29", true},
                    ParseCase{"1970-01-01", true}, ParseCase{"9999-12-31", true},
                    // Days that do not exist, or lie outside the calendar's years.
                    ParseCase{"2026-02-29", false}, ParseCase{"1900-02-29", false}, ParseCase{"2026-04-31", false},
                    ParseCase{"2026-13-01", false}, ParseCase{"2026-00-10", false}, ParseCase{"2026-01-00", false},
                    ParseCase{"1969-12-31", false},
                    // Other forms of a day.
                    ParseCase{"2026-1-01", false}, ParseCase{"20261101", false}, ParseCase{" 2026-11-01", false},
                    ParseCase{"2026-11-01 ", false}, ParseCase{"2026/11/01", false}, ParseCase{"+026-11-01", false},
                    ParseCase{"", false}),
    [](const testing::TestParamInfo<ParseCase>& info) {
        // GoogleTest needs unique names made of letters, digits and underscores. The index keeps
        // 2026-11-01 (Case0_2026_11_01) apart from 2026/11/01 (Case16_2026_11_01), which would
        // otherwise get the same name.
        std::string name = "Case" + std::to_string(info.index) + "_";
        // isalnum is undefined for negative values, and a plain char may be negative, hence the
        // cast.
        for (const char c : info.param.text) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
        return name;
    });

TEST(CalendarDate, DayNumbersCountFromTheFirstOf1970BothWays) {
    // Day 0 is the first day, so 1 March 1970 is 31 + 28 = 59.
    const std::pair<const char*, int> known[] = {
        {"1970-01-01", 0}, {"1970-03-01", 59}, {"2000-03-01", 11017}, {"2026-11-01", 20758}, {"9999-12-31", 2932896}};
    for (const auto& [text, number] : known) {
        const auto date = CalendarDate::Parse(text);
        ASSERT_TRUE(date) << text;
        EXPECT_EQ(date->dayNumber(), number) << text;
        EXPECT_EQ(CalendarDate::FromDayNumber(number), date) << text;
    }
    // One step outside either end: the last valid number is 2932896.
    EXPECT_FALSE(CalendarDate::FromDayNumber(-1));
    EXPECT_FALSE(CalendarDate::FromDayNumber(2932897));
}

TEST(CalendarDate, StepsCrossMonthsYearsAndLeapDaysAndStopAtTheCalendarsEnds) {
    // Dereferences without a check, so it must be given only valid days.
    const auto day = [](const char* text) { return *CalendarDate::Parse(text); };
    EXPECT_EQ(day("2024-02-28").plusDays(1).text(), "2024-02-29");
    EXPECT_EQ(day("2024-02-29").plusDays(1).text(), "2024-03-01");
    EXPECT_EQ(day("2025-02-28").plusDays(1).text(), "2025-03-01");
    EXPECT_EQ(day("2026-12-31").plusDays(1).text(), "2027-01-01");
    EXPECT_EQ(day("2027-01-01").plusDays(-1).text(), "2026-12-31");
    EXPECT_EQ(day("2026-11-01").plusDays(365).text(), "2027-11-01");
    EXPECT_EQ(day("1970-01-02").plusDays(-5).text(), "1970-01-01");
    EXPECT_EQ(day("9999-12-30").plusDays(10).text(), "9999-12-31");
}

TEST(CalendarDate, WeekdaysFollowTheCalendar) {
    EXPECT_EQ(CalendarDate::Parse("1970-01-01")->weekday(), 4);  // a Thursday
    // Weekdays count from Sunday as 0. Day 0 was a Thursday, 4, and day 20758 gives (20758 + 4) %
    // 7 = 0.
    EXPECT_EQ(CalendarDate::Parse("2026-11-01")->weekday(), 0);  // a Sunday
    EXPECT_EQ(CalendarDate::Parse("2024-02-29")->weekday(), 4);
}

}  // namespace
