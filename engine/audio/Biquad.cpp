#include "engine/audio/Biquad.hpp"

#include <cmath>
#include <numbers>

namespace eng {

Biquad::Coefficients Biquad::HighPass(double sampleRate, double cutoff, double q) {
    const double k = std::tan(std::numbers::pi * cutoff / sampleRate);
    const double norm = 1 / (1 + k / q + k * k);
    Coefficients c;
    c.b0 = norm;
    c.b1 = -2 * norm;
    c.b2 = norm;
    c.a1 = 2 * (k * k - 1) * norm;
    c.a2 = (1 - k / q + k * k) * norm;
    return c;
}

// The shelf and high-pass of the loudness standard, as analogue prototypes (centre frequency,
// gain, quality) taken through the bilinear transform, so that 44.1 kHz and 32 kHz measure as
// 48 kHz does.
Biquad::Coefficients Biquad::KShelf(double sampleRate) {
    const double f0 = 1681.974450955533, gainDb = 3.999843853973347, q = 0.7071752369554196;
    const double k = std::tan(std::numbers::pi * f0 / sampleRate);
    const double vh = std::pow(10.0, gainDb / 20);
    const double vb = std::pow(vh, 0.4996667741545416);
    const double a0 = 1 + k / q + k * k;
    Coefficients c;
    c.b0 = (vh + vb * k / q + k * k) / a0;
    c.b1 = 2 * (k * k - vh) / a0;
    c.b2 = (vh - vb * k / q + k * k) / a0;
    c.a1 = 2 * (k * k - 1) / a0;
    c.a2 = (1 - k / q + k * k) / a0;
    return c;
}

Biquad::Coefficients Biquad::KHighPass(double sampleRate) {
    const double f0 = 38.13547087602444, q = 0.5003270373238773;
    const double k = std::tan(std::numbers::pi * f0 / sampleRate);
    const double a0 = 1 + k / q + k * k;
    Coefficients c;
    c.b0 = 1;
    c.b1 = -2;
    c.b2 = 1;
    c.a1 = 2 * (k * k - 1) / a0;
    c.a2 = (1 - k / q + k * k) / a0;
    return c;
}

} // namespace eng
