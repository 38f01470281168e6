/*
 * Converts the system clock to a local date, giving FixedCalendar's default day when either
 * conversion step yields nothing.
 */
#include "platform/SystemCalendar.h"

#include <ctime>

CalendarDate SystemCalendar::today() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) return FixedCalendar::DefaultDay();
    const auto date = CalendarDate::Of(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
    return date.value_or(FixedCalendar::DefaultDay());
}
