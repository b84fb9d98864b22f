// A timed routine: a C++20 coroutine that a component starts and the scene resumes between
// frames. It waits with `co_await someWait;` (a reusable Wait) or `co_await NextFrame{};`.
#pragma once

#include <cstdint>
#include <exception>

#include "engine/core/Coroutine.hpp"
#include "engine/core/FramePool.hpp"

namespace eng {

class RoutineScheduler;

class Routine {
public:
    struct promise_type {
        // Where the routine runs, set when it is started: its waits register there.
        RoutineScheduler* scheduler = nullptr;
        uint32_t record = 0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
        static void* operator new(size_t size) { return FramePool::Allocate(size); }
        static void operator delete(void* p, size_t size) { FramePool::Free(p, size); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : mHandle(h) {}
    Routine(Routine&& o) noexcept : mHandle(o.mHandle) { o.mHandle = {}; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (mHandle) mHandle.destroy();
            mHandle = o.mHandle;
            o.mHandle = {};
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    ~Routine() {
        if (mHandle) mHandle.destroy();
    }
    // Hands the coroutine over to the scheduler.
    Handle Release() {
        Handle h = mHandle;
        mHandle = {};
        return h;
    }

private:
    Handle mHandle;
};

// Waits one frame: the routine resumes in the next frame's routine step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

} // namespace eng
