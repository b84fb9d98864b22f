#include "engine/core/FloatText.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace eng {

namespace {

template <class T> T ReadBack(const char* text);
template <> float ReadBack<float>(const char* text) {
    return std::strtof(text, nullptr);
}
template <> double ReadBack<double>(const char* text) {
    return std::strtod(text, nullptr);
}

template <class T> int ByToChars(char* out, T value) {
#if defined(__cpp_lib_to_chars)
    const auto r = std::to_chars(out, out + FloatText::kMaxChars - 1, value);
    *r.ptr = '\0';
    return static_cast<int>(r.ptr - out);
#else
    return FloatText::WriteByPrintf(out, value);
#endif
}

template <class T> int ByPrintf(char* out, T value) {
    constexpr int kMax = FloatText::kMaxChars;
    const double d = static_cast<double>(value);
    if (!std::isfinite(value)) return std::snprintf(out, kMax, "%g", d);
    // The fewest significant digits that read back as the same value (max_digits10 always do);
    // printf rounds correctly, so these are the digits to_chars finds too.
    char sci[kMax];
    int n = 0;
    for (int digits = 1; digits <= std::numeric_limits<T>::max_digits10; ++digits) {
        n = std::snprintf(sci, sizeof sci, "%.*e", digits - 1, d);
        if (ReadBack<T>(sci) == value) break;
    }
    // "-d.ddde+XX": split into sign, digits and exponent.
    const char* p = sci;
    const bool negative = *p == '-';
    if (negative) ++p;
    char digits[24];
    int count = 0;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') digits[count++] = *p;
    const int exponent = std::atoi(p + 1);

    // to_chars takes the shorter of the plain and the scientific form, the plain one on a tie.
    const bool whole = exponent >= 0 && count <= exponent + 1;
    const int plainLength = (negative ? 1 : 0) + (exponent < 0 ? 1 - exponent + count
                                                  : whole      ? exponent + 1
                                                               : count + 1);
    if (plainLength > n) {
        std::memcpy(out, sci, static_cast<size_t>(n) + 1);
        return n;
    }
    if (whole) {
        // Of the texts this long, to_chars takes the exact one, not the digits padded with zeros:
        // the value is a whole number here (below 2^24, or 2^53 for a double, one that reads as a
        // whole number is one; above, all are).
        return std::snprintf(out, kMax, "%.0f", d);
    }
    int f = 0;
    if (negative) out[f++] = '-';
    if (exponent < 0) {
        out[f++] = '0';
        out[f++] = '.';
        for (int i = 0; i < -exponent - 1; ++i) out[f++] = '0';
        for (int i = 0; i < count; ++i) out[f++] = digits[i];
    } else {
        for (int i = 0; i < count; ++i) {
            if (i == exponent + 1) out[f++] = '.';
            out[f++] = digits[i];
        }
    }
    out[f] = '\0';
    return f;
}

} // namespace

int FloatText::Write(char* out, float value) {
    return ByToChars(out, value);
}
int FloatText::Write(char* out, double value) {
    return ByToChars(out, value);
}
int FloatText::WriteByPrintf(char* out, float value) {
    return ByPrintf(out, value);
}
int FloatText::WriteByPrintf(char* out, double value) {
    return ByPrintf(out, value);
}

std::string FloatText::Shortest(float value) {
    char buffer[kMaxChars];
    const int n = Write(buffer, value);
    return std::string(buffer, static_cast<size_t>(n));
}

std::string FloatText::Shortest(double value) {
    char buffer[kMaxChars];
    const int n = Write(buffer, value);
    return std::string(buffer, static_cast<size_t>(n));
}

} // namespace eng
