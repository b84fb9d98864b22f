// The reminder's moment: 18:00 local time on the calendar day three days on, whatever lies in
// between (a month's or a year's end, a leap day, a change of summer time) and in whatever zone the
// game is started. Zones are given as POSIX rules, so no zone database is needed.
#include "game/services/ReminderTime.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace {

class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone) {
        if (const char* old = std::getenv("TZ")) mOld = old, mHad = true;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ZoneGuard() {
        if (mHad)
            setenv("TZ", mOld.c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::string mOld;
    bool mHad = false;
};

// A local wall-clock time in the current zone.
std::time_t Local(int y, int mo, int d, int h, int mi, int s = 0) {
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

constexpr const char* kUtc = "UTC0";
constexpr const char* kBerlin = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr const char* kNewYork = "EST5EDT,M3.2.0,M11.1.0";
constexpr const char* kKolkata = "IST-5:30";

struct Case {
    const char* what;
    const char* zone;
    int launch[5]; // year, month, day, hour, minute
    const char* shows;
    int64_t delaySeconds;
};

TEST(ReminderTime, EighteenOClockThreeCalendarDaysOn) {
    const Case cases[] = {
        {"late on the 1st", kUtc, {2024, 3, 1, 23, 0}, "2024-03-04 18:00:00", 67 * 3600},
        {"month end", kUtc, {2024, 1, 30, 10, 0}, "2024-02-02 18:00:00", (3 * 24 + 8) * 3600},
        {"leap day in between", kUtc, {2024, 2, 27, 12, 0}, "2024-03-01 18:00:00", (3 * 24 + 6) * 3600},
        {"no leap day", kUtc, {2023, 2, 27, 12, 0}, "2023-03-02 18:00:00", (3 * 24 + 6) * 3600},
        {"year end", kUtc, {2024, 12, 30, 9, 0}, "2025-01-02 18:00:00", (3 * 24 + 9) * 3600},
        {"a minute before six", kUtc, {2024, 5, 5, 17, 59}, "2024-05-08 18:00:00", 3 * 86400 + 60},
        {"summer time starts between",
         kBerlin,
         {2024, 3, 29, 12, 0},
         "2024-04-01 18:00:00",
         (3 * 24 + 6 - 1) * 3600},
        {"summer time ends between",
         kNewYork,
         {2024, 11, 1, 12, 0},
         "2024-11-04 18:00:00",
         (3 * 24 + 6 + 1) * 3600},
        {"half-hour zone", kKolkata, {2024, 6, 10, 23, 45}, "2024-06-13 18:00:00", 66 * 3600 + 15 * 60},
    };
    for (const Case& c : cases) {
        ZoneGuard zone(c.zone);
        const std::time_t now = Local(c.launch[0], c.launch[1], c.launch[2], c.launch[3], c.launch[4]);
        EXPECT_EQ(ReminderTime::LocalText(ReminderTime::For(now)), c.shows) << c.what;
        EXPECT_EQ(ReminderTime::DelayMs(now), c.delaySeconds * 1000) << c.what;
    }
}

TEST(ReminderTime, ShortlyAfterSixIsJustUnderThreeDaysAndFractionsAreCutOff) {
    ZoneGuard zone(kUtc);
    const std::time_t now = Local(2024, 5, 5, 18, 0, 30);
    EXPECT_EQ(ReminderTime::DelayMs(now), (3 * 86400 - 30) * 1000);
    EXPECT_EQ(ReminderTime::DelayMs(now) % 1000, 0);
    EXPECT_EQ(ReminderTime::TestFor(now) - now, 60);
}

// The same moment started in two zones: each reminder is at six in the evening where the game ran.
TEST(ReminderTime, AChangeOfZoneGivesSixOClockInTheNewZone) {
    std::time_t inTokyo, inLosAngeles;
    std::time_t moment;
    {
        ZoneGuard zone(kUtc);
        moment = Local(2024, 6, 10, 20, 0);
    }
    {
        ZoneGuard zone("JST-9");
        inTokyo = ReminderTime::For(moment);
        EXPECT_EQ(ReminderTime::LocalText(inTokyo), "2024-06-14 18:00:00");
    }
    {
        ZoneGuard zone("PST8PDT,M3.2.0,M11.1.0");
        inLosAngeles = ReminderTime::For(moment);
        EXPECT_EQ(ReminderTime::LocalText(inLosAngeles), "2024-06-13 18:00:00");
    }
    EXPECT_EQ(inTokyo - inLosAngeles, 8 * 3600);
}

} // namespace
