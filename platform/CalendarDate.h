#pragma once

#include <optional>
#include <string>
#include <string_view>

// A day of the calendar (proleptic Gregorian), with whole-number arithmetic only, so every device
// counts the same days. Years 1970 to 9999.
class CalendarDate {
public:
    static constexpr int kFirstYear = 1970;
    static constexpr int kLastYear = 9999;

    CalendarDate() = default;
    // Empty when the day does not exist (30 February) or lies outside the years above.
    static std::optional<CalendarDate> Of(int year, int month, int day);
    // Exactly "YYYY-MM-DD"; nothing else is read.
    static std::optional<CalendarDate> Parse(std::string_view text);
    // Days since 1970-01-01 (day 0); empty outside the years above.
    static std::optional<CalendarDate> FromDayNumber(int dayNumber);

    int year() const { return year_; }
    int month() const { return month_; }
    int day() const { return day_; }
    int dayNumber() const;
    // 0 for Sunday to 6 for Saturday.
    int weekday() const { return (dayNumber() + 4) % 7; }  // 1970-01-01 was a Thursday
    // The day `days` later (earlier when negative), kept within the years above.
    CalendarDate plusDays(int days) const;
    std::string text() const;

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    auto operator<=>(const CalendarDate&) const = default;

private:
    CalendarDate(int year, int month, int day) : year_(year), month_(month), day_(day) {}

    int year_ = kFirstYear;
    int month_ = 1;
    int day_ = 1;
};
