// The recipes of every sound the game makes, as data: each effect is a few layered tones (and
// perhaps a quick run of notes) with its loudness against the music; each music piece is a
// pattern of tracks. The sound bank turns them into clips.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/audio/Synth.hpp"

class SoundPatches {
public:
    // One tone of a sound; a row of the tables. `toHz` 0 keeps the pitch.
    struct Layer {
        eng::Synth::Wave wave;
        float hz, toHz;
        float start, held, volume;
        float attack, decay, sustain, release;
        float duty = 0.5f, lowPass = 0;
        uint32_t seed = 1;
    };
    // A quick rising run of notes, the last one held: the "something good happened" gesture.
    struct Run {
        eng::Synth::Wave wave;
        std::array<int, 4> notes; // MIDI
        float spacing, last, volume, duty, lowPass;
    };
    struct Effect {
        std::string_view name; // the clip's name: the key of name-based effects
        float level;           // loudness of its loudest moment against the music's, in LU
        std::span<const Layer> layers;
        const Run* run = nullptr;
    };

    static constexpr int kRest = -1;
    static constexpr int kStepsPerBar = 16;
    static constexpr int kBars = 4;
    // A track plays its instrument on every step of each bar's pattern that is not a rest, at
    // the bar's root plus the step's offset (a drum's root is its own pitch); a pattern shorter
    // than a bar repeats.
    struct Track {
        Layer instrument;
        float gate; // steps a note is held
        std::array<int, kBars> roots;
        std::array<std::span<const int>, kBars> bars;
    };
    struct Piece {
        std::string_view name;
        float bpm;
        std::span<const Track> tracks;
    };

    // In the order of SoundBank::Effect and SoundBank::Music.
    static std::span<const Effect> Effects();
    static std::span<const Piece> Music();
};
