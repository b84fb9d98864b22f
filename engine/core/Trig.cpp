#include "engine/core/Trig.hpp"

#include <cmath>

namespace eng {

namespace {

constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kHalfPi = 1.57079632679489655800e+00;
// pi/2 minus kHalfPi: the part of pi/2 a double cannot hold, for the range reduction.
constexpr double kHalfPiLow = 6.12323399573676603587e-17;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;

// Taylor series on [-pi/4, pi/4]; the first term left out is below 1e-16 of the result.
double SinNear(double r) {
    const double r2 = r * r;
    double p = -1.0 / 1307674368000.0;
    p = p * r2 + 1.0 / 6227020800.0;
    p = p * r2 - 1.0 / 39916800.0;
    p = p * r2 + 1.0 / 362880.0;
    p = p * r2 - 1.0 / 5040.0;
    p = p * r2 + 1.0 / 120.0;
    p = p * r2 - 1.0 / 6.0;
    return r + r * r2 * p;
}

double CosNear(double r) {
    const double r2 = r * r;
    double p = 1.0 / 20922789888000.0;
    p = p * r2 - 1.0 / 87178291200.0;
    p = p * r2 + 1.0 / 479001600.0;
    p = p * r2 - 1.0 / 3628800.0;
    p = p * r2 + 1.0 / 40320.0;
    p = p * r2 - 1.0 / 720.0;
    p = p * r2 + 1.0 / 24.0;
    p = p * r2 - 0.5;
    return 1.0 + r2 * p;
}

// sin(x) for quarter = 0, cos(x) for quarter = 1: x less a whole number of quarter turns.
double SinQuarter(double x, int quarterOffset) {
    if (!std::isfinite(x)) return x - x; // NaN
    const double k = std::nearbyint(x * kTwoOverPi);
    const double r = (x - k * kHalfPi) - k * kHalfPiLow;
    // k is a whole number; as an int its remainder by 4 is fmod's (both keep the dividend's sign),
    // without the library's loop.
    const int inFour = std::fabs(k) < 1 << 30 ? static_cast<int>(k) % 4 : static_cast<int>(std::fmod(k, 4.0));
    const int quarter = (inFour + 4 + quarterOffset) & 3;
    switch (quarter) {
    case 0:
        return SinNear(r);
    case 1:
        return CosNear(r);
    case 2:
        return -SinNear(r);
    default:
        return -CosNear(r);
    }
}

// atan of x >= 0.
double AtanPositive(double x) {
    const bool inverted = x > 1;
    if (inverted) x = 1 / x;
    // Halving the angle twice, atan(x) = 2 atan(x / (1 + sqrt(1 + x^2))), leaves x <= tan(pi/16),
    // where the series' first left-out term, x^23 / 23, is below 1e-17.
    x = x / (1 + std::sqrt(1 + x * x));
    x = x / (1 + std::sqrt(1 + x * x));
    const double x2 = x * x;
    // x (1 - x^2/3 + x^4/5 - ... + x^20/21), inside out. The coefficients are divided once here,
    // correctly rounded as a division at run time would be, not ten times a call.
    static constexpr double kCoefficients[] = {1.0 / 1,  -1.0 / 3,  1.0 / 5,  -1.0 / 7,  1.0 / 9, -1.0 / 11,
                                               1.0 / 13, -1.0 / 15, 1.0 / 17, -1.0 / 19, 1.0 / 21};
    double p = kCoefficients[10];
    for (int k = 9; k >= 0; --k) p = kCoefficients[k] + x2 * p;
    const double angle = 4 * x * p;
    return inverted ? kHalfPi - angle : angle;
}

} // namespace

float Trig::Sin(float radians) {
    if (radians == 0) return radians; // keeps the sign of a zero
    return static_cast<float>(SinQuarter(radians, 0));
}

float Trig::Cos(float radians) {
    return static_cast<float>(SinQuarter(radians, 1));
}

float Trig::Atan2(float y, float x) {
    if (std::isnan(x) || std::isnan(y)) return x + y;
    const double ay = std::fabs(static_cast<double>(y)), ax = std::fabs(static_cast<double>(x));
    double angle;
    if (std::isinf(ay) && std::isinf(ax))
        angle = std::signbit(x) ? 3 * kPi / 4 : kPi / 4;
    else if (ax == 0 && ay == 0)
        angle = std::signbit(x) ? kPi : 0;
    else if (ax == 0)
        angle = kHalfPi;
    else {
        angle = AtanPositive(ay / ax);
        if (std::signbit(x)) angle = kPi - angle;
    }
    return static_cast<float>(std::signbit(y) ? -angle : angle);
}

float Trig::Asin(float x) {
    const double d = x;
    if (!(std::fabs(d) <= 1)) return std::nanf("");
    const double c = std::sqrt((1 - d) * (1 + d));
    if (c == 0) return static_cast<float>(std::copysign(kHalfPi, d));
    const double angle = AtanPositive(std::fabs(d) / c);
    return static_cast<float>(std::copysign(angle, d));
}

} // namespace eng
