#include "game/services/ReminderTime.hpp"

#include <string>

std::time_t ReminderTime::For(std::time_t tNow) {
    std::tm day{};
    localtime_r(&tNow, &day);
    // mktime normalises the day past a month's or a year's end, and with tm_isdst unknown it
    // takes the zone's rule for that date.
    day.tm_mday += kDaysAhead;
    day.tm_hour = kHour;
    day.tm_min = 0;
    day.tm_sec = 0;
    day.tm_isdst = -1;
    return std::mktime(&day);
}

int64_t ReminderTime::DelayMs(std::time_t tNow) {
    return static_cast<int64_t>(std::difftime(For(tNow), tNow)) * 1000;
}

std::time_t ReminderTime::TestFor(std::time_t tNow) {
    return tNow + 60;
}

std::string ReminderTime::LocalText(std::time_t tMoment) {
    std::tm tm{};
    localtime_r(&tMoment, &tm);
    char buf[40];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}
