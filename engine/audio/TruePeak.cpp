#include "engine/audio/TruePeak.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {
namespace {

double BesselI0(double x) {
    double sum = 1, term = 1;
    for (int k = 1; k < 30; ++k) {
        term *= (x / (2 * k)) * (x / (2 * k));
        sum += term;
    }
    return sum;
}

} // namespace

TruePeak::TruePeak(int taps) : mTaps(std::clamp(taps / 2 * 2, 4, kMaxTaps)) {
    // Kaiser-windowed sinc, cut off at the original Nyquist frequency; each point's taps are
    // scaled to sum to 1, so a constant stays exactly itself.
    constexpr double beta = 7;
    const double half = mTaps / 2.0;
    for (int p = 1; p < kFactor; ++p) {
        const double frac = double(p) / kFactor;
        double sum = 0;
        std::array<double, kMaxTaps> h{};
        for (int j = 0; j < mTaps; ++j) {
            // Tap j weighs the sample j − (taps/2 − 1) places after the one being interpolated from.
            const double d = frac - (j - (half - 1));
            const double sinc =
                std::fabs(d) < 1e-12 ? 1 : std::sin(std::numbers::pi * d) / (std::numbers::pi * d);
            const double r = d / half;
            const double w = std::fabs(r) >= 1 ? 0 : BesselI0(beta * std::sqrt(1 - r * r)) / BesselI0(beta);
            h[static_cast<size_t>(j)] = sinc * w;
            sum += h[static_cast<size_t>(j)];
        }
        for (int j = 0; j < mTaps; ++j)
            mPhase[static_cast<size_t>(p - 1)][static_cast<size_t>(j)] =
                static_cast<float>(h[static_cast<size_t>(j)] / sum);
    }
}

void TruePeak::Reset() {
    mHistory.fill(0);
    mAt = 0;
}

float TruePeak::Push(float x) {
    mHistory[static_cast<size_t>(mAt)] = x;
    mHistory[static_cast<size_t>(mAt + mTaps)] = x;
    mAt = mAt + 1 == mTaps ? 0 : mAt + 1;
    // The window, oldest first, is mHistory[mAt … mAt + taps − 1]; the sample interpolated from
    // sits at taps/2 − 1 in it, `latency()` samples back from the newest.
    const float* w = &mHistory[static_cast<size_t>(mAt)];
    const float *a = mPhase[0].data(), *b = mPhase[1].data(), *c = mPhase[2].data();
    float ya = 0, yb = 0, yc = 0;
    for (int j = 0; j < mTaps; ++j) {
        ya += a[j] * w[j];
        yb += b[j] * w[j];
        yc += c[j] * w[j];
    }
    return std::max({std::fabs(w[mTaps / 2 - 1]), std::fabs(ya), std::fabs(yb), std::fabs(yc)});
}

} // namespace eng
