/*
 * Drives one scene frame by frame. Run works out each frame's dt and the sleep after it, while
 * Frame takes the events, ticks the scene and the mixer, then captures or presents. EndLoop clears
 * the shared mRunning, which Frame tests again after the events and after the start hook, since
 * either may end the loop. While mPaused is set, Run keeps turning but Frame returns right after
 * the events.
 */
#include "app/common/AppLoop.hpp"

#include <algorithm>

#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"

AppLoop::AppLoop(eng::Platform& platform, eng::Scene& scene, const AppLoopDef& def)
    : mPlatform(platform), mScene(scene), mDef(def) {
    mDef.fps = std::clamp(mDef.fps, 1, 1000);
    eng::Time::targetFrameRate = mDef.fps;
    eng::Time::vSync = mDef.vsync;
    if (mPlatform.render) eng::Input::SetScreenSize(mPlatform.render->width(), mPlatform.render->height());
    mEvents.reserve(64);
}

void AppLoop::CaptureAt(double seconds, std::function<int()> capture) {
    mCaptureAt = seconds;
    mCapture = std::move(capture);
}

void AppLoop::EndLoop(int code) {
    if (!mRunning) return;
    // Cleared before the scene is told, so a second EndLoop from a quit handler returns above and
    // the first exit code stands.
    mRunning = false;
    mExitCode = code;
    if (!mQuitSent) {
        mQuitSent = true;
        mScene.SendApplicationQuit();
    }
}

void AppLoop::SetPaused(bool pause) {
    if (pause == mPaused || !mRunning) return;
    mPaused = pause;
    mScene.SendApplicationPause(pause);
    if (mPause) mPause(pause);
}

void AppLoop::PauseNow() {
    SetPaused(true);
}

void AppLoop::HandleEvents() {
    using T = eng::PlatformEvent::Type;
    mEvents.clear();
    if (mPlatform.events) mPlatform.events->Poll(mEvents);
    if (mPlatform.shell) mPlatform.shell->Poll();
    eng::Input::BeginFrame();
    for (const eng::PlatformEvent& e : mEvents) {
        eng::Input::Apply(e);
        switch (e.type) {
        case T::Resize:
            eng::Input::SetScreenSize(static_cast<int>(e.x), static_cast<int>(e.y));
            break;
        case T::Pause:
        case T::Resume:
            SetPaused(e.type == T::Pause);
            break;
        case T::KeyDown:
            if (e.key == eng::Key::F11 && mFullscreen) mFullscreen();
            break;
        case T::Quit:
            EndLoop(0);
            break;
        default:
            break;
        }
        // Events queued behind the one that ended the loop are dropped.
        if (!mRunning) return;
    }
}

bool AppLoop::Frame(float dt) {
    if (!mRunning) return false;
    HandleEvents();
    if (!mRunning) return false;
    // In the background nothing moves and nothing is drawn; the loop only listens for the way back.
    if (mPaused) return true;

    if (mFrameStart) mFrameStart();
    if (!mRunning) return false;
    mScene.Tick(dt); // the scene's draw hook renders the frame
    eng::AudioMixer::Default().Tick(dt);
    ++mFrames;
    mGameSeconds += dt;

    // The slack forgives a sum that rounding left under a billionth of a second short. With fixed
    // steps at 60 fps, a capture at 2 s runs on frame 120.
    if (mCapture && mGameSeconds + 1e-9 >= mCaptureAt) {
        const int code = mCapture();
        mCapture = nullptr;
        EndLoop(code);
        return false;
    }
    if (mPlatform.render) mPlatform.render->Present();
    if (mFrameEnd) mFrameEnd();
    if (mPlatform.shell && mPlatform.shell->quitRequested()) EndLoop(0);
    return mRunning;
}

int AppLoop::Run() {
    eng::Clock* clock = mPlatform.clock;
    double last = clock ? clock->Now() : 0;
    double deadline = last;
    while (mRunning) {
        // Read again each frame, so a rate changed by the game takes effect on the next one.
        const double interval = 1.0 / std::max(1, eng::Time::targetFrameRate);
        float dt = static_cast<float>(interval);
        if (!mDef.fixedStep && clock) {
            const double now = clock->Now();
            dt = static_cast<float>(now - last);
            last = now;
        }
        // Taken before Frame, whose events may resume the loop: that frame must restart the clock
        // below too.
        const bool wasPaused = mPaused;
        Frame(dt);
        if (!mRunning || mDef.fixedStep || !clock) continue;
        if (mPaused || wasPaused) {
            // Coming back must not count the time away as one long frame.
            if (mPaused) clock->SleepFor(0.05);
            last = deadline = clock->Now();
            continue;
        }
        // A rate under 60, such as 30, still needs the sleep even with vsync.
        if (mDef.vsync && eng::Time::targetFrameRate >= 60) continue;
        // Stepping from the old deadline keeps the average rate: waking 1 ms late makes the next
        // sleep 1 ms shorter.
        deadline += interval;
        const double now = clock->Now();
        if (deadline > now)
            clock->SleepFor(deadline - now);
        else if (now - deadline > interval)
            deadline = now; // a long stall: do not race to catch up
    }
    return mExitCode;
}
