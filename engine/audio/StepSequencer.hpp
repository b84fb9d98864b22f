// Renders a looping piece of music from a pattern: tracks of steps, each step a note or a rest,
// played by the track's instrument. Notes that ring past the end of the loop wrap round to its
// start, so the clip loops without a seam.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/audio/Synth.hpp"

namespace eng {

class StepSequencer {
public:
    static constexpr int kRest = -1;
    static constexpr int kHit = 0; // the instrument's own pitch (drums)

    struct Track {
        Synth::Tone instrument; // its held time is replaced by `gate` steps; a sweep keeps its ratio
        std::vector<int> steps; // MIDI note numbers, kRest or kHit; a short track repeats
        float gate = 0.8f;      // share of the step a note is held
    };

    float bpm = 120;
    int stepsPerBeat = 4;
    int repeats = 1; // times the longest track plays in one clip
    std::vector<Track> tracks;

    float stepSeconds() const { return 60.0f / (bpm * static_cast<float>(stepsPerBeat)); }
    int steps() const; // the longest track
    AudioClipPtr Render(std::string name, int sampleRate) const;
};

} // namespace eng
