#pragma once

#include "platform/Calendar.h"

// The device's local date, as its clock and time zone give it: the day a player sees on the phone.
class SystemCalendar : public Calendar {
public:
    CalendarDate today() const override;
};
