#pragma once

#include "platform/CalendarDate.h"

// Today's date where the game runs. The device's own is SystemCalendar; headless runs keep a
// fixed day, so a script plays the same day's puzzle on any machine, on any day.
class Calendar {
public:
    virtual ~Calendar() = default;
    virtual CalendarDate today() const = 0;
};

class FixedCalendar : public Calendar {
public:
    // The day a headless run keeps unless told another.
    static CalendarDate DefaultDay() { return *CalendarDate::Of(2026, 11, 1); }

    explicit FixedCalendar(CalendarDate day = DefaultDay()) : day_(day) {}
    CalendarDate today() const override { return day_; }
    void set(CalendarDate day) { day_ = day; }

private:
    CalendarDate day_;
};
