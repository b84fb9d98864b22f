// How strong each frequency of a sound is, for sound tests: where a tone's energy lies (its harmonics, what
// folds back past the Nyquist frequency, what one clip shares with another).
#pragma once

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

namespace testaudio {

// Magnitudes of the first `n` samples of `x` (n a power of two), Blackman–Harris windowed; bin k
// is k·rate/n Hz. Missing samples count as silence.
inline std::vector<double> Magnitudes(const std::vector<float>& x, size_t n) {
    std::vector<std::complex<double>> a(n);
    for (size_t i = 0; i < n; ++i) {
        const double u = 2 * std::numbers::pi * double(i) / double(n - 1);
        const double w =
            0.35875 - 0.48829 * std::cos(u) + 0.14128 * std::cos(2 * u) - 0.01168 * std::cos(3 * u);
        a[i] = i < x.size() ? x[i] * w : 0.0;
    }
    for (size_t i = 1, j = 0; i < n; ++i) {
        size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) std::swap(a[i], a[j]);
    }
    for (size_t len = 2; len <= n; len <<= 1) {
        const std::complex<double> w = std::polar(1.0, -2 * std::numbers::pi / double(len));
        for (size_t i = 0; i < n; i += len) {
            std::complex<double> t = 1;
            for (size_t k = 0; k < len / 2; ++k, t *= w) {
                const std::complex<double> u = a[i + k], v = a[i + k + len / 2] * t;
                a[i + k] = u + v;
                a[i + k + len / 2] = u - v;
            }
        }
    }
    std::vector<double> mag(n / 2);
    for (size_t k = 0; k < n / 2; ++k) mag[k] = std::abs(a[k]);
    return mag;
}

inline double Db(double ratio) {
    return 20 * std::log10(std::max(ratio, 1e-12));
}

// The strongest component below `below` Hz that is not within `guard` Hz of a harmonic of `f0`,
// in dB relative to the strongest component of all.
inline double WorstInharmonicDb(const std::vector<float>& x, int rate, double f0, double below,
                                double guard = 60) {
    const size_t n = 1u << 15;
    const std::vector<double> mag = Magnitudes(x, n);
    double top = 0, worst = 0;
    for (size_t k = 1; k < mag.size(); ++k) {
        const double f = double(k) * rate / double(n);
        top = std::max(top, mag[k]);
        const double nearest = std::round(f / f0) * f0;
        if (f < below && std::fabs(f - nearest) > guard) worst = std::max(worst, mag[k]);
    }
    return Db(worst / top);
}

} // namespace testaudio
