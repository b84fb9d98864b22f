// The frame loop of the programs with a screen, over any eng::Platform and one eng::Scene:
// platform events become Input, the scene ticks (its draw hook renders), the frame is
// presented, and the loop sleeps to the frame rate when presenting does not wait for the
// display. Resizes, going to the background and back, quitting and F11 are handled here.
#pragma once

#include <functional>
#include <vector>

#include "engine/platform/Platform.hpp"

namespace eng {
class Scene;
}

struct AppLoopDef {
    int fps = 60;
    // Presenting already waits for the display's refresh: no sleeping in the loop.
    bool vsync = false;
    // Frames of exactly 1/fps, run as fast as they go: screenshots and tests see the same game
    // time at the same frame every run.
    bool fixedStep = false;
};

class AppLoop {
public:
    using Hook = std::function<void()>;

    AppLoop(eng::Platform& platform, eng::Scene& scene, const AppLoopDef& def = {});

    // After the frame's events have reached Input, before the scene ticks (tools that drive the game).
    void SetFrameStartHook(Hook h) { mFrameStart = std::move(h); }
    // After each presented frame (the profile store flushes its writes here).
    void SetFrameEndHook(Hook h) { mFrameEnd = std::move(h); }
    // F11.
    void SetFullscreenHook(Hook h) { mFullscreen = std::move(h); }
    // Going to the background (true) and back (false), after the scene has heard of it.
    void SetPauseHook(std::function<void(bool)> h) { mPause = std::move(h); }
    // Once `seconds` of game time have passed, `capture` runs on the drawn frame before it is
    // presented, and the loop ends with its result as the exit code.
    void CaptureAt(double seconds, std::function<int()> capture);

    // Goes to the background at once, from inside the platform's own notice of it (Android's
    // pause, a browser tab being hidden), after which the program may get no further frame: the
    // scene hears of it and the pause hook runs now, and the Pause event that follows in the
    // queue finds the loop paused already. Never from inside the scene's tick.
    void PauseNow();

    // Runs frames until the game quits; returns the exit code.
    int Run();
    // One frame of `dt` seconds. False once the loop has ended.
    bool Frame(float dt);

    bool running() const { return mRunning; }
    bool paused() const { return mPaused; }
    int exitCode() const { return mExitCode; }
    long long frames() const { return mFrames; }
    double gameSeconds() const { return mGameSeconds; }

private:
    void HandleEvents();
    void SetPaused(bool pause);
    void EndLoop(int code);

    eng::Platform& mPlatform;
    eng::Scene& mScene;
    AppLoopDef mDef;
    Hook mFrameStart, mFrameEnd, mFullscreen;
    std::function<void(bool)> mPause;
    std::function<int()> mCapture;
    double mCaptureAt = -1;
    std::vector<eng::PlatformEvent> mEvents; // reused every frame
    bool mRunning = true;
    bool mPaused = false;
    bool mQuitSent = false;
    int mExitCode = 0;
    long long mFrames = 0;
    double mGameSeconds = 0;
};
