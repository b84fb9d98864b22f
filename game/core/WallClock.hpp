// The date and time of the device, and the text form the profile keeps it in. The free-coin
// countdown measures the time the game was closed with it, so the reference is kept in UTC: a
// time-zone or daylight-saving change does not move it.
#pragma once

#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class WallClock {
public:
    // Seconds since the epoch, UTC.
    static std::time_t Now();
    // Tests set the clock here; an empty function goes back to the device clock.
    static void SetForTest(std::function<std::time_t()> now) { sNow = std::move(now); }
    static void ResetStatics() { sNow = nullptr; }

    // "2024-05-01T12:34:56Z".
    static std::string Text(std::time_t t);
    static std::string NowText() { return Text(Now()); }
    // Reads the UTC form above, and the local "2024-05-01 21:34:56" form earlier builds wrote.
    // Empty for anything else (including impossible dates such as 2024-02-31) and for the zero
    // date, year 1 January 1 at midnight, which stands for "never".
    static std::optional<std::time_t> Parse(std::string_view text);
    static bool IsZeroDate(std::string_view text);

private:
    static inline thread_local std::function<std::time_t()> sNow;
};
