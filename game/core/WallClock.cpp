/*
 * Converts between epoch seconds and the two text forms, with one strict splitter in front of both
 * readers. Parse and IsZeroDate take their fields from Split, so neither works on a malformed or
 * impossible date, and Parse refuses the zero date before the library turns the fields into
 * seconds. What Text writes for a four-digit year reads back through the same path.
 */
#include "game/core/WallClock.hpp"

#include <cstdio>

namespace {

struct Fields {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    bool utc = false;
};

// Exactly "YYYY-MM-DD?HH:MM:SS" with '?' either 'T' (then a final 'Z') or a space.
std::optional<Fields> Split(std::string_view s) {
    const bool utc = s.size() == 20 && s[10] == 'T' && s[19] == 'Z';
    const bool local = s.size() == 19 && s[10] == ' ';
    if (!utc && !local) return std::nullopt;
    auto digits = [&](size_t at, size_t n, int& out) {
        out = 0;
        for (size_t i = at; i < at + n; ++i) {
            if (s[i] < '0' || s[i] > '9') return false;
            out = out * 10 + (s[i] - '0');
        }
        return true;
    };
    Fields f;
    f.utc = utc;
    if (s[4] != '-' || s[7] != '-' || s[13] != ':' || s[16] != ':') return std::nullopt;
    if (!digits(0, 4, f.year) || !digits(5, 2, f.month) || !digits(8, 2, f.day) || !digits(11, 2, f.hour) ||
        !digits(14, 2, f.minute) || !digits(17, 2, f.second))
        return std::nullopt;
    static const int kDays[12] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is tested first because it indexes kDays, where February has 29 days until the
    // leap-year test below.
    if (f.month < 1 || f.month > 12 || f.day < 1 || f.day > kDays[f.month - 1]) return std::nullopt;
    const bool leap = (f.year % 4 == 0 && f.year % 100 != 0) || f.year % 400 == 0;
    if (f.month == 2 && f.day == 29 && !leap) return std::nullopt;
    // Second 60 is let through for leap seconds; the conversion carries 23:59:60 over to midnight
    // of the next day.
    if (f.hour > 23 || f.minute > 59 || f.second > 60) return std::nullopt;
    return f;
}

} // namespace

std::time_t WallClock::Now() {
    return sNow ? sNow() : std::time(nullptr);
}

std::string WallClock::Text(std::time_t t) {
    std::tm utc{};
    gmtime_r(&t, &utc);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
    return buf;
}

bool WallClock::IsZeroDate(std::string_view text) {
    auto f = Split(text);
    return f && f->year == 1 && f->month == 1 && f->day == 1 && f->hour == 0 && f->minute == 0 &&
           f->second == 0;
}

std::optional<std::time_t> WallClock::Parse(std::string_view text) {
    auto f = Split(text);
    if (!f || IsZeroDate(text)) return std::nullopt;
    std::tm tm{};
    tm.tm_year = f->year - 1900;
    tm.tm_mon = f->month - 1;
    tm.tm_mday = f->day;
    tm.tm_hour = f->hour;
    tm.tm_min = f->minute;
    tm.tm_sec = f->second;
    // The local form names a wall-clock time: whether daylight saving applied is for the zone
    // rules to say.
    tm.tm_isdst = -1;
    const std::time_t t = f->utc ? timegm(&tm) : std::mktime(&tm);
    // -1 is both the failure value and the second before the epoch, 1969-12-31T23:59:59Z, so texts
    // of that date are kept.
    if (t == static_cast<std::time_t>(-1) && !(f->year == 1969 && f->month == 12 && f->day == 31))
        return std::nullopt;
    return t;
}
