// The building blocks that make every sound of the game in code: band-limited oscillators, an ADSR
// envelope, a pitch sweep and a one-pole low-pass, combined into tones that render to clips.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"

namespace eng {

class Synth {
public:
    enum class Wave { Sine, Square, Saw, Triangle, Noise };

    struct Envelope {
        float attack = 0.005f; // seconds from 0 to full
        float decay = 0.05f;   // seconds from full down to the sustain level
        float sustain = 0.7f;  // level held until the note is released
        float release = 0.05f; // seconds from the level at release down to 0
        // Level at `t` seconds of a note held for `held` seconds.
        float At(float t, float held) const;
    };

    // One note. Noise is sample-and-hold at `frequency` new values a second, so higher is hissier.
    struct Tone {
        Wave wave = Wave::Square;
        float frequency = 440;  // Hz at the start
        float endFrequency = 0; // Hz at the end of the held part (a sweep); 0 keeps the pitch
        float held = 0.1f;      // seconds before the release starts
        float volume = 0.5f;
        float duty = 0.5f; // share of the period a square wave is high
        float lowPass = 0; // cut-off in Hz; 0 is no filter
        uint32_t seed = 1; // noise generator; the same seed gives the same sound
        Envelope envelope;
        float start = 0; // seconds into the clip, for layered sounds
        float length() const { return held + envelope.release; }
    };

    // One oscillator period at `phase` in [0, 1), advancing by `step` of a period each sample (the
    // frequency over the sample rate; it smooths the jumps that would alias). Every wave is
    // centred on zero, a pulse of any duty included. `noise` is the noise generator's state.
    static float Oscillator(Wave wave, float phase, float step, float duty, uint32_t& noise);
    static float NoteFrequency(int midiNote); // 69 is A4, 440 Hz

    // Adds the tone into mono `out` from its start time, growing `out` when the tone runs past it.
    static void Render(const Tone& tone, int sampleRate, std::vector<float>& out);
    // A mono clip of several layered tones; too loud a sum is scaled back under full scale.
    static AudioClipPtr MakeClip(std::string name, const std::vector<Tone>& layers, int sampleRate);
    static AudioClipPtr MakeClip(std::string name, const Tone& tone, int sampleRate) {
        return MakeClip(std::move(name), std::vector<Tone>{tone}, sampleRate);
    }
    // Scales `samples` so that the loudest one is at most `peak`.
    static void Limit(std::vector<float>& samples, float peak = 0.95f);
};

} // namespace eng
