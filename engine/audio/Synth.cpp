#include "engine/audio/Synth.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace eng {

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

float Synth::Oscillator(Wave wave, float phase, float duty, uint32_t& noise) {
    switch (wave) {
    case Wave::Sine:
        return std::sin(2 * std::numbers::pi_v<float> * phase);
    case Wave::Square:
        return phase < duty ? 1.0f : -1.0f;
    case Wave::Saw:
        return 2 * phase - 1;
    case Wave::Triangle:
        return phase < 0.5f ? 4 * phase - 1 : 3 - 4 * phase;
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

    const float rate = static_cast<float>(sampleRate);
    const float f0 = std::max(tone.frequency, 1.0f);
    const float f1 = tone.endFrequency > 0 ? tone.endFrequency : f0;
    // A sweep is exponential: it moves by equal musical steps, as the ear hears pitch.
    const float sweep = std::log(f1 / f0);
    const float smoothing =
        tone.lowPass > 0 ? 1 - std::exp(-2 * std::numbers::pi_v<float> * tone.lowPass / rate) : 1;
    uint32_t noise = tone.seed ? tone.seed : 1;
    float held = Oscillator(Wave::Noise, 0, 0, noise);
    float phase = 0, filtered = 0;
    for (size_t i = 0; i < count; ++i) {
        const float t = static_cast<float>(i) / rate;
        const float k = tone.held > 0 ? std::min(t / tone.held, 1.0f) : 1.0f;
        const float f = f0 * std::exp(sweep * k);
        float x;
        if (tone.wave == Wave::Noise) {
            x = held;
        } else {
            x = Oscillator(tone.wave, phase, tone.duty, noise);
        }
        phase += f / rate;
        if (phase >= 1) {
            phase -= std::floor(phase);
            if (tone.wave == Wave::Noise) held = Oscillator(Wave::Noise, 0, 0, noise);
        }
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
