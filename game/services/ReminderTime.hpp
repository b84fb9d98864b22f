// When the reminder shows: 18:00:00 local time on the calendar day three days after a moment.
// Calendar days, not 72 hours: the clock change of a summer time in between moves nothing.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>

class ReminderTime {
public:
    static constexpr int kDaysAhead = 3;
    static constexpr int kHour = 18;

    // The moment the reminder scheduled at `tNow` shows, in the local time zone of this moment.
    static std::time_t For(std::time_t tNow);
    // The delay the service is given: whole seconds from `tNow` to that moment, in milliseconds.
    static int64_t DelayMs(std::time_t tNow);
    // The test reminder: one minute after `tNow`, to the second.
    static std::time_t TestFor(std::time_t tNow);
    // "2024-05-04 18:00:00" in local time.
    static std::string LocalText(std::time_t tMoment);
};
