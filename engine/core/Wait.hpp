// A reusable wait of a fixed number of seconds on the engine clock. One Wait may be awaited by
// many routines, one after another or at once: it keeps no per-await state.
#pragma once

#include "engine/core/Routine.hpp"

namespace eng {

class Wait {
public:
    explicit Wait(float seconds, bool unscaled = false) : mSeconds(seconds), mUnscaled(unscaled) {}
    float seconds() const { return mSeconds; }
    void SetSeconds(float s) { mSeconds = s; }

    struct Awaiter {
        float seconds;
        bool unscaled;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Routine::Handle h) const noexcept;
        void await_resume() const noexcept {}
    };
    Awaiter operator co_await() const noexcept { return {mSeconds, mUnscaled}; }

private:
    float mSeconds;
    bool mUnscaled;
};

} // namespace eng
