#include "engine/core/FloatText.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace eng {

int FloatText::Write(char* out, float value) {
#if defined(__cpp_lib_to_chars)
    const auto r = std::to_chars(out, out + kMaxChars - 1, value);
    *r.ptr = '\0';
    return static_cast<int>(r.ptr - out);
#else
    return WriteByPrintf(out, value);
#endif
}

int FloatText::WriteByPrintf(char* out, float value) {
    if (!std::isfinite(value)) return std::snprintf(out, kMaxChars, "%g", static_cast<double>(value));
    // The fewest significant digits that read back as the same float (nine always do); printf
    // rounds correctly, so these are the digits to_chars finds too.
    char sci[kMaxChars];
    int n = 0;
    for (int digits = 1; digits <= 9; ++digits) {
        n = std::snprintf(sci, sizeof sci, "%.*e", digits - 1, static_cast<double>(value));
        if (std::strtof(sci, nullptr) == value) break;
    }
    // "-d.ddde+XX": split into sign, digits and exponent.
    const char* p = sci;
    const bool negative = *p == '-';
    if (negative) ++p;
    char digits[12];
    int count = 0;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') digits[count++] = *p;
    const int exponent = std::atoi(p + 1);

    // to_chars takes the shorter of the plain and the scientific form, the plain one on a tie.
    char fixed[kMaxChars + 48];
    int f = 0;
    if (negative) fixed[f++] = '-';
    if (exponent < 0) {
        fixed[f++] = '0';
        fixed[f++] = '.';
        for (int i = 0; i < -exponent - 1; ++i) fixed[f++] = '0';
        for (int i = 0; i < count; ++i) fixed[f++] = digits[i];
    } else if (count <= exponent + 1) {
        // A whole number: of the texts this long, to_chars takes the exact one, not the digits
        // padded with zeros (the float is a whole number here, as any below 2^24 that reads so).
        f = std::snprintf(fixed, sizeof fixed, "%.0f", static_cast<double>(value));
    } else {
        for (int i = 0; i < count; ++i) {
            if (i == exponent + 1) fixed[f++] = '.';
            fixed[f++] = digits[i];
        }
    }
    if (f <= n && f < kMaxChars) {
        std::memcpy(out, fixed, static_cast<size_t>(f));
        out[f] = '\0';
        return f;
    }
    std::memcpy(out, sci, static_cast<size_t>(n) + 1);
    return n;
}

std::string FloatText::Shortest(float value) {
    char buffer[kMaxChars];
    const int n = Write(buffer, value);
    return std::string(buffer, static_cast<size_t>(n));
}

} // namespace eng
