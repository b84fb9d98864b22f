// A clip made in code: a length, a loop flag, a function that poses the object at a time, and
// callbacks at times along it (an end event calls the template's `[this]{ Dead_To_ReStart(); }`).
#pragma once

#include <functional>
#include <limits>
#include <vector>

namespace eng {

// Which clock drives a clip: the game's scaled time, or real time (menus that animate while the
// game is paused).
enum class AnimationUpdateMode { Scaled, Unscaled };

struct AnimationEvent {
    float time = 0; // seconds; later than the clip's length means "at the end"
    std::function<void()> callback;
};

class AnimationClip {
public:
    static constexpr float kEnd = std::numeric_limits<float>::infinity();

    AnimationClip() = default;
    AnimationClip(float lengthSeconds, bool looping, std::function<void(float)> applyAt = {})
        : length(lengthSeconds), loop(looping), apply(std::move(applyAt)) {}

    float length = 0;
    bool loop = false;
    std::function<void(float t)> apply;

    // Events stay ordered by time; events at the same time fire in the order they were added.
    AnimationClip& AddEvent(float time, std::function<void()> callback);
    AnimationClip& OnEnd(std::function<void()> callback) { return AddEvent(kEnd, std::move(callback)); }
    const std::vector<AnimationEvent>& events() const { return mEvents; }

private:
    std::vector<AnimationEvent> mEvents;
};

} // namespace eng
