/*
 * Renders a pattern of tracks into one mono clip that loops without a seam. Each sounding step
 * becomes a tone at its place in time, and tails that run past the end are folded back onto the
 * start before the level is limited.
 */
#include "engine/audio/StepSequencer.hpp"

#include <algorithm>

namespace eng {

int StepSequencer::steps() const {
    size_t n = 0;
    for (const Track& t : tracks) n = std::max(n, t.steps.size());
    return static_cast<int>(n);
}

AudioClipPtr StepSequencer::Render(std::string name, int sampleRate) const {
    const int total = steps() * std::max(repeats, 1);
    const float step = stepSeconds();
    const auto loopFrames =
        static_cast<size_t>(static_cast<float>(total) * step * static_cast<float>(sampleRate));
    std::vector<float> samples(loopFrames, 0.0f);
    for (const Track& track : tracks) {
        if (track.steps.empty()) continue;
        for (int s = 0; s < total; ++s) {
            // Shorter tracks repeat under the longest one: 4 steps against 16 play four times.
            const int note = track.steps[static_cast<size_t>(s) % track.steps.size()];
            if (note == kRest) continue;
            Synth::Tone tone = track.instrument;
            if (note != kHit) {
                const float f = Synth::NoteFrequency(note);
                // Keeps the instrument's sweep ratio, so it must run before tone.frequency
                // changes: a sweep from 200 to 100 becomes 400 to 200 for a note at 400.
                if (tone.endFrequency > 0) tone.endFrequency *= f / tone.frequency;
                tone.frequency = f;
            }
            tone.held = step * track.gate;
            tone.start = static_cast<float>(s) * step;
            tone.seed = track.instrument.seed + static_cast<uint32_t>(s) * 7919u;
            Synth::Render(tone, sampleRate, samples);
        }
    }
    // The tails past the loop's end sound over its beginning, as they would on the next pass.
    for (size_t i = loopFrames; i < samples.size(); ++i)
        samples[(i - loopFrames) % std::max<size_t>(loopFrames, 1)] += samples[i];
    samples.resize(loopFrames);
    // Limiting waits for the folded tails, as they add to the level.
    Synth::Limit(samples);
    return AudioClip::Make(std::move(name), sampleRate, 1, std::move(samples));
}

} // namespace eng
