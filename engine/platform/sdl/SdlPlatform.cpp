#include "engine/platform/sdl/SdlPlatform.hpp"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/Log.hpp"

namespace eng {
namespace {
// SDL's own messages join the game's log, so the log file holds them as the console does.
void SdlLogToLog(void*, int, SDL_LogPriority priority, const char* message) {
    const std::string line = std::string("sdl: ") + (message ? message : "");
    if (priority >= SDL_LOG_PRIORITY_ERROR)
        Log::Error(line);
    else if (priority >= SDL_LOG_PRIORITY_WARN)
        Log::Warning(line);
    else
        Log::Info(line);
}
} // namespace

SdlPlatform::SdlPlatform() {
    mPlatform.name = "sdl";
    mPlatform.render = &render;
    mPlatform.text = &text;
    mPlatform.audio = &audio;
    mPlatform.events = &events;
    mPlatform.clock = &clock;
    mPlatform.shell = &shell;
}

SdlPlatform::~SdlPlatform() {
    Shutdown();
}

SdlPlatform::InitResult SdlPlatform::Init(const SdlPlatformDef& def) {
    Shutdown();
    SDL_LogSetOutputFunction(&SdlLogToLog, nullptr);
    if (def.offscreen) {
        // The environment wins, so a test can still pick another driver.
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    } else {
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    // Touch screens report fingers; mouse events made from them would count each touch twice.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Android: the back button arrives as a key instead of closing the activity.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    // The game keeps drawing while another window is in front; only minimising pauses it.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");

#if defined(__linux__) && !defined(__ANDROID__)
    // Without X11 or Wayland SDL would probe (and complain on stderr) before falling back to its
    // off-screen driver, which a player cannot see; say so plainly instead.
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (!def.offscreen && !(asked && *asked) && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        mError = "no display (neither DISPLAY nor WAYLAND_DISPLAY is set)";
        return InitResult::NoDisplay;
    }
#else
    const char* asked = std::getenv("SDL_VIDEODRIVER");
#endif
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        mError = SDL_GetError();
        return InitResult::NoDisplay;
    }
    mVideoStarted = true;
    mVideoDriver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const bool headlessDriver = mVideoDriver == "offscreen" || mVideoDriver == "dummy";
    // Without a display SDL quietly falls back to its off-screen driver; a player starting the
    // game would then look at nothing, so that only counts when someone asked for it.
    if (headlessDriver && !def.offscreen && !(asked && mVideoDriver == asked)) {
        mError = "no display (SDL chose the " + mVideoDriver + " driver)";
        Shutdown();
        return InitResult::NoDisplay;
    }

    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (def.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (def.offscreen || headlessDriver) flags |= SDL_WINDOW_HIDDEN;
    int width = def.width, height = def.height;
    SDL_Rect usable{};
    if (def.fitScreen && !def.offscreen && !headlessDriver && SDL_GetDisplayUsableBounds(0, &usable) == 0 &&
        usable.w > 0 && usable.h > 0) {
        // A title bar and borders come on top of the size asked for: leave them some room.
        constexpr float kRoom = 0.92f;
        const float k = std::min({1.0f, kRoom * static_cast<float>(usable.w) / static_cast<float>(width),
                                  kRoom * static_cast<float>(usable.h) / static_cast<float>(height)});
        width = std::max(1, static_cast<int>(static_cast<float>(width) * k));
        height = std::max(1, static_cast<int>(static_cast<float>(height) * k));
        if (k < 1)
            Log::Info("sdl: window " + std::to_string(width) + "x" + std::to_string(height) + " to fit the " +
                      std::to_string(usable.w) + "x" + std::to_string(usable.h) + " usable screen");
    }
    mWindow = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                               height, flags);
    if (!mWindow) {
        mError = std::string("cannot open a window: ") + SDL_GetError();
        Shutdown();
        return InitResult::Failed;
    }
    if (def.resizable)
        SDL_SetWindowMinimumSize(mWindow, std::min(def.minWidth, width), std::min(def.minHeight, height));

    // The accelerated renderer where there is one (off-screen too, through EGL), else software.
    // Off-screen there is no display to wait for, so no vsync.
    const Uint32 rflags =
        SDL_RENDERER_ACCELERATED | (def.vsync && !headlessDriver ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (!def.softwareRenderer) mRenderer = SDL_CreateRenderer(mWindow, -1, rflags);
    if (!mRenderer) mRenderer = SDL_CreateRenderer(mWindow, -1, SDL_RENDERER_SOFTWARE);
    if (!mRenderer) {
        mError = std::string("cannot create a renderer: ") + SDL_GetError();
        Shutdown();
        return InitResult::Failed;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(mRenderer, &info);
    mRendererName = info.name ? info.name : "";
    mVsync = !headlessDriver && (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;

    render.Attach(mRenderer);
    render.SetWaitEachFrame(headlessDriver);
    events.Attach(mWindow, mRenderer);
    // SDL starts with text input on; it stays off until an input field asks for it.
    SDL_StopTextInput();

    if (!text.Open(def.fontPath)) {
        mError = "no usable font (install fonts-nanum or set VANTOR_FONT)";
        Shutdown();
        return InitResult::Failed;
    }
    Log::Info("sdl: " + mVideoDriver + " video, " + mRendererName + " renderer" + (mVsync ? ", vsync" : "") +
              ", font " + text.fontPath());
    return InitResult::Ok;
}

void SdlPlatform::Shutdown() {
    audio.Close();
    text.Close();
    render.Detach();
    events.Attach(nullptr, nullptr);
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    mRenderer = nullptr;
    if (mWindow) SDL_DestroyWindow(mWindow);
    mWindow = nullptr;
    if (mVideoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    mVideoStarted = false;
    mFullscreen = mVsync = mCoveringScreen = false;
}

void SdlPlatform::SetFullscreen(bool on) {
    if (!mWindow || on == mFullscreen) return;
    if (!on && mCoveringScreen) {
        SDL_SetWindowBordered(mWindow, SDL_TRUE);
        SDL_SetWindowSize(mWindow, mWindowedW, mWindowedH);
        SDL_SetWindowPosition(mWindow, mWindowedX, mWindowedY);
        mCoveringScreen = false;
        mFullscreen = false;
        return;
    }
    if (on) {
        SDL_GetWindowPosition(mWindow, &mWindowedX, &mWindowedY);
        SDL_GetWindowSize(mWindow, &mWindowedW, &mWindowedH);
    }
    // On a bare X server (no window manager to frame the window, and none to answer a request for
    // full screen) SDL would take the display's size as granted while the window keeps its own,
    // and the frames would be drawn for a screen the window does not have. There the window covers
    // the display itself, which such a server does at once.
    int top = 0, left = 0, bottom = 0, right = 0;
    const bool framed = SDL_GetWindowBordersSize(mWindow, &top, &left, &bottom, &right) != 0 ||
                        (top | left | bottom | right) != 0;
    SDL_Rect screen{};
    if (on && mVideoDriver == "x11" && !framed &&
        SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(mWindow)), &screen) == 0) {
        SDL_SetWindowBordered(mWindow, SDL_FALSE);
        SDL_SetWindowPosition(mWindow, screen.x, screen.y);
        SDL_SetWindowSize(mWindow, screen.w, screen.h);
        mCoveringScreen = true;
        mFullscreen = true;
        Log::Info("sdl: no window manager frames the window; for full screen it covers the " +
                  std::to_string(screen.w) + "x" + std::to_string(screen.h) + " display itself");
        return;
    }
    // Desktop fullscreen keeps the display mode: no flicker and no mode change on the way back.
    if (SDL_SetWindowFullscreen(mWindow, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("sdl: cannot change fullscreen: ") + SDL_GetError());
        return;
    }
    mFullscreen = on;
}

void SdlPlatform::SetVsync(bool on) {
    if (!mRenderer || mVideoDriver == "offscreen" || mVideoDriver == "dummy") return;
    if (SDL_RenderSetVSync(mRenderer, on ? 1 : 0) == 0) mVsync = on;
}

} // namespace eng
