// A second-order filter section (transposed direct form II) with the designs the sound path
// needs: the mixer's output high-pass and the two stages of loudness measurement.
#pragma once

namespace eng {

class Biquad {
public:
    struct Coefficients {
        double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0; // a0 is 1
    };

    Biquad() = default;
    explicit Biquad(const Coefficients& c) : mC(c) {}

    // Butterworth-like high-pass at `cutoff` Hz with quality `q` (0.7071 is maximally flat).
    static Coefficients HighPass(double sampleRate, double cutoff, double q = 0.70710678);
    // The two stages of the K-weighting of loudness measurement: a high shelf of about +4 dB
    // over 1.5 kHz (the head), then a high-pass near 38 Hz; designed for any rate.
    static Coefficients KShelf(double sampleRate);
    static Coefficients KHighPass(double sampleRate);

    const Coefficients& coefficients() const { return mC; }
    void Reset() { mZ1 = mZ2 = 0; }

    double Process(double x) {
        const double y = mC.b0 * x + mZ1;
        mZ1 = mC.b1 * x - mC.a1 * y + mZ2;
        mZ2 = mC.b2 * x - mC.a2 * y;
        return y;
    }
    // Clears a state so small it would only slow the processor down (denormals) in silence.
    void Settle() {
        if (mZ1 < 1e-30 && mZ1 > -1e-30) mZ1 = 0;
        if (mZ2 < 1e-30 && mZ2 > -1e-30) mZ2 = 0;
    }

private:
    Coefficients mC;
    double mZ1 = 0, mZ2 = 0;
};

} // namespace eng
