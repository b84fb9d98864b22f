#include "engine/audio/Synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace eng {
namespace {

// The two-sample polynomial step residual: added at a jump of a waveform, it takes away most of
// the harmonics past the Nyquist frequency that a jump between two samples would fold back.
// `t` is the phase since the jump (wrapped into [0, 1)), `dt` the phase step per sample.
float Blep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// Its integral, for the corners of a triangle: the slope jumps, not the value.
float Blamp(float t, float dt) {
    if (t < dt) {
        t = t / dt - 1;
        return -t * t * t / 3;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt + 1;
        return t * t * t / 3;
    }
    return 0;
}

float Wrap(float phase) {
    return phase - std::floor(phase);
}

// Tones whose harmonics are few are summed from them, up to just under the Nyquist frequency:
// nothing folds back at all. Lower tones have so many harmonics that the step residuals cost far
// less, and what they let fold back is already some 75 dB down.
constexpr double kAdditiveFrom = 600; // Hz
constexpr int kMaxHarmonics = 40;     // at 48 kHz: 600 Hz

// The Fourier series of the waves, centred on zero, summed up to the Nyquist frequency; the top
// sixth of the band fades harmonics in and out, so a sweep adds and drops them without a tick.
class Harmonics {
public:
    Harmonics(Synth::Wave wave, float duty) : mWave(wave) {
        constexpr double pi = std::numbers::pi;
        mShift = wave == Synth::Wave::Square ? duty / 2.0 : 0.0;
        for (int n = 1; n <= kMaxHarmonics; ++n) {
            double c = 0;
            switch (wave) {
            case Synth::Wave::Square:
                c = 4 * std::sin(n * pi * duty) / (n * pi);
                break;
            case Synth::Wave::Saw:
                c = -2 / (n * pi);
                break;
            case Synth::Wave::Triangle:
                c = n % 2 ? -8 / (pi * pi * n * n) : 0.0;
                break;
            default:
                break;
            }
            mCoefficients[static_cast<size_t>(n - 1)] = c;
        }
    }

    double At(double phase, double frequency, double nyquist) const {
        const double angle = 2 * std::numbers::pi * (phase - mShift);
        const double cr = std::cos(angle), ci = std::sin(angle);
        // A triangle has odd harmonics only: step two at a time.
        const int stride = mWave == Synth::Wave::Triangle ? 2 : 1;
        const double sr = stride == 2 ? cr * cr - ci * ci : cr, si = stride == 2 ? 2 * cr * ci : ci;
        double zr = cr, zi = ci, sum = 0;
        const int count = std::min(kMaxHarmonics, static_cast<int>(nyquist / frequency));
        const double fadeFrom = nyquist * (5.0 / 6.0);
        for (int n = 1; n <= count; n += stride) {
            double c = mCoefficients[static_cast<size_t>(n - 1)];
            const double f = n * frequency;
            if (f > fadeFrom) {
                const double u = (f - fadeFrom) / (nyquist - fadeFrom);
                c *= 1 - u * u * (3 - 2 * u);
            }
            sum += c * (mWave == Synth::Wave::Saw ? zi : zr);
            const double r = zr * sr - zi * si;
            zi = zr * si + zi * sr;
            zr = r;
        }
        return sum;
    }

private:
    Synth::Wave mWave;
    double mShift;
    std::array<double, kMaxHarmonics> mCoefficients{};
};

} // namespace

float Synth::Envelope::At(float t, float heldFor) const {
    auto rising = [&](float u) {
        if (u < attack) return u / attack;
        if (u < attack + decay) return 1 - (1 - sustain) * (u - attack) / decay;
        return sustain;
    };
    if (t < 0) return 0;
    if (t < heldFor) return rising(t);
    const float atRelease = rising(heldFor);
    if (release <= 0 || t >= heldFor + release) return 0;
    return atRelease * (1 - (t - heldFor) / release);
}

float Synth::Oscillator(Wave wave, float phase, float step, float duty, uint32_t& noise) {
    step = std::clamp(step, 0.0f, 0.5f);
    switch (wave) {
    case Wave::Sine:
        return std::sin(2 * std::numbers::pi_v<float> * phase);
    case Wave::Square: {
        // A pulse whose duty is not one half sits off zero by 2·duty − 1: taken away here, so that
        // the thinner pulses of the bank add no offset to the mix.
        duty = std::clamp(duty, step, 1 - step);
        const float naive = phase < duty ? 1.0f : -1.0f;
        return naive + Blep(phase, step) - Blep(Wrap(phase - duty), step) - (2 * duty - 1);
    }
    case Wave::Saw:
        return 2 * phase - 1 - Blep(phase, step);
    case Wave::Triangle: {
        const float naive = phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase;
        // The slope turns by 8 a period at each corner: up at 0, down at one half.
        return naive + 8 * step * (Blamp(phase, step) - Blamp(Wrap(phase - 0.5f), step));
    }
    case Wave::Noise: {
        // xorshift32: quick, and apart from the game's seeded draws so sounds never shift them.
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        return static_cast<float>(noise) / 2147483648.0f - 1;
    }
    }
    return 0;
}

float Synth::NoteFrequency(int midiNote) {
    return 440.0f * std::pow(2.0f, (midiNote - 69) / 12.0f);
}

void Synth::Render(const Tone& tone, int sampleRate, std::vector<float>& out) {
    if (sampleRate <= 0 || tone.length() <= 0) return;
    const auto first = static_cast<size_t>(std::max(tone.start, 0.0f) * sampleRate);
    const auto count = static_cast<size_t>(tone.length() * sampleRate);
    if (out.size() < first + count) out.resize(first + count, 0.0f);

    const double rate = sampleRate;
    const double f0 = std::max(tone.frequency, 1.0f);
    const double f1 = tone.endFrequency > 0 ? tone.endFrequency : f0;
    // A sweep is exponential: it moves by equal musical steps, as the ear hears pitch. It takes
    // the held part; the release keeps the pitch reached.
    const auto sweepFrames = static_cast<size_t>(std::max(tone.held, 0.0f) * sampleRate);
    const double ratio = sweepFrames > 0 ? std::exp(std::log(f1 / f0) / double(sweepFrames)) : 1.0;
    const float smoothing =
        tone.lowPass > 0 ? 1 - std::exp(-2 * std::numbers::pi_v<float> * tone.lowPass / float(rate)) : 1;
    uint32_t noise = tone.seed ? tone.seed : 1;
    float held = Oscillator(Wave::Noise, 0, 0, 0, noise);
    double f = sweepFrames > 0 ? f0 : f1;
    const double nyquist = rate / 2;
    const bool additive = tone.wave != Wave::Sine && tone.wave != Wave::Noise &&
                          std::min(f0, f1) >= kAdditiveFrom && nyquist / std::min(f0, f1) <= kMaxHarmonics;
    const Harmonics harmonics(tone.wave, std::clamp(tone.duty, 0.0f, 1.0f));
    double phase = 0;
    float filtered = 0;
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(double(i) / rate);
        const auto step = static_cast<float>(f / rate);
        float x;
        if (tone.wave == Wave::Noise)
            x = held;
        else if (additive)
            x = static_cast<float>(harmonics.At(phase, f, nyquist));
        else
            x = Oscillator(tone.wave, static_cast<float>(phase), step, tone.duty, noise);
        phase += f / rate;
        if (phase >= 1) {
            phase -= std::floor(phase);
            if (tone.wave == Wave::Noise) held = Oscillator(Wave::Noise, 0, 0, 0, noise);
        }
        if (i < sweepFrames) f = i + 1 < sweepFrames ? f * ratio : f1;
        filtered += smoothing * (x - filtered);
        out[first + i] += filtered * tone.volume * tone.envelope.At(t, tone.held);
    }
}

void Synth::Limit(std::vector<float>& samples, float peak) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    if (loudest <= peak || loudest <= 0) return;
    const float scale = peak / loudest;
    for (float& s : samples) s *= scale;
}

AudioClipPtr Synth::MakeClip(std::string name, const std::vector<Tone>& layers, int sampleRate) {
    std::vector<float> samples;
    for (const Tone& t : layers) Render(t, sampleRate, samples);
    Limit(samples);
    return AudioClip::Make(std::move(name), sampleRate, 1, std::move(samples));
}

} // namespace eng
