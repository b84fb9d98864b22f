// The play head of one clip: advances time, poses the object and fires each event exactly once per
// pass, in order, even when one long step jumps over several events or several loops.
#pragma once

#include <cstdint>

#include "engine/anim/AnimationClip.hpp"

namespace eng {

class ClipPlayback {
public:
    // More whole loops than this in one step are skipped, events and all: a step that long is a
    // stall, and replaying hundreds of passes of a tiny clip helps nobody.
    static constexpr int kMaxPassesPerStep = 64;

    // Starts `clip` at time 0 and poses it there. The clip must outlive its playing.
    void Start(const AnimationClip* clip);
    void Clear();
    // Moves the play head by `seconds`, poses the clip at the new time, then fires the events passed.
    // An event callback may start another clip or clear this one; the step then ends at once.
    void Advance(float seconds);

    const AnimationClip* clip() const { return mClip; }
    bool active() const { return mClip != nullptr; }
    float time() const { return mTime; }        // within the current pass
    double elapsed() const { return mElapsed; } // since Start, over all passes
    bool finished() const { return mFinished; } // a clip that does not loop has reached its end
    int passes() const { return mPasses; }      // loops completed

private:
    const AnimationClip* mClip = nullptr;
    float mTime = 0;
    double mElapsed = 0;
    size_t mNextEvent = 0;
    int mPasses = 0;
    bool mFinished = false;
    uint32_t mGeneration = 0; // changes on every Start or Clear
};

} // namespace eng
