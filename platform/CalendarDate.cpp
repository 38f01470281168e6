/*
 * Converts between calendar dates and day numbers, and between dates and text. Of() is the gate
 * for outside values: Parse() reads the digits and leaves the range checks to it. Day arithmetic
 * goes through the day number, so plusDays() needs no month or leap-year cases of its own.
 */
#include "platform/CalendarDate.h"

#include <algorithm>
#include <cstdio>

namespace {

// Days from 1970-01-01 to the date, after Howard Hinnant's days_from_civil: the year is counted
// from March, so the leap day ends it.
int daysFromCivil(int year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const int era = year / 400;
    const int yearOfEra = year - era * 400;
    // Months count from March as 0, and the 153/5 step gives the days before each: 1 March is day
    // 0, 1 January day 306 and 29 February day 365.
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The caller must have checked that the text is long enough; signs and blanks are refused.
bool digitsAt(std::string_view text, std::size_t from, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
    }
    return true;
}

}  // namespace

bool CalendarDate::IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int CalendarDate::DaysInMonth(int year, int month) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

std::optional<CalendarDate> CalendarDate::Of(int year, int month, int day) {
    if (year < kFirstYear || year > kLastYear || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    return CalendarDate(year, month, day);
}

std::optional<CalendarDate> CalendarDate::Parse(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    int year = 0;
    int month = 0;
    int day = 0;
    if (!digitsAt(text, 0, 4, year) || !digitsAt(text, 5, 2, month) || !digitsAt(text, 8, 2, day)) return std::nullopt;
    return Of(year, month, day);
}

std::optional<CalendarDate> CalendarDate::FromDayNumber(int dayNumber) {
    if (dayNumber < 0 || dayNumber > CalendarDate(kLastYear, 12, 31).dayNumber()) return std::nullopt;
    // Hinnant's civil_from_days.
    const int z = dayNumber + 719468;
    const int era = z / 146097;
    const int dayOfEra = z - era * 146097;
    // The corrections take out leap days before dividing by 365: the era's last day, 146096,
    // becomes 145999 and gives year 399, where a plain division would give 400.
    const int yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const int dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const int shiftedMonth = (5 * dayOfYear + 2) / 153;
    const int day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const int month = shiftedMonth + (shiftedMonth < 10 ? 3 : -9);
    const int year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return CalendarDate(year, month, day);
}

int CalendarDate::dayNumber() const { return daysFromCivil(year_, month_, day_); }

CalendarDate CalendarDate::plusDays(int days) const {
    const int last = CalendarDate(kLastYear, 12, 31).dayNumber();
    // Added in a wider type because a large `days` could overflow an int. The clamp then keeps the
    // number in FromDayNumber()'s range, so the result dereferenced below is never empty.
    const long long target = static_cast<long long>(dayNumber()) + days;
    return *FromDayNumber(static_cast<int>(std::clamp<long long>(target, 0, last)));
}

std::string CalendarDate::text() const {
    char buffer[16];
    // Zero padding gives the ten characters that Parse() accepts.
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", year_, month_, day_);
    return buffer;
}
