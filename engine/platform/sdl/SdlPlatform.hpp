// The desktop backend in one bundle: an SDL2 window and renderer, fonts, an audio device,
// events, the clock and the shell, handed to the engine as an eng::Platform.
#pragma once

#include <string>

#include "engine/platform/Platform.hpp"
#include "engine/platform/sdl/SdlAudioDevice.hpp"
#include "engine/platform/sdl/SdlClock.hpp"
#include "engine/platform/sdl/SdlEventSource.hpp"
#include "engine/platform/sdl/SdlRenderDevice.hpp"
#include "engine/platform/sdl/SdlShell.hpp"
#include "engine/platform/sdl/SdlTextRasterizer.hpp"

struct SDL_Window;
struct SDL_Renderer;

namespace eng {

struct SdlPlatformDef {
    std::string title = "Vantor.IO";
    int width = 1280, height = 720; // window size at start
    // The player cannot shrink the window below this (nor below the size asked for at start).
    int minWidth = 480, minHeight = 270;
    bool resizable = true;
    // Shrinks the window, keeping its shape, until it fits the screen's usable area (less the
    // desktop's panels, with room for a title bar); for a size the player did not ask for.
    bool fitScreen = false;
    bool vsync = true;
    // Render without a screen (SDL's offscreen video driver, unless SDL_VIDEODRIVER says
    // otherwise) in a hidden window; for screenshots, tests and benchmarks.
    bool offscreen = false;
    // SDL's software renderer even where an accelerated one exists (tests compare the two).
    bool softwareRenderer = false;
    std::string fontPath; // empty: the Nanum fonts
};

class SdlPlatform {
public:
    SdlPlatform();
    ~SdlPlatform();
    SdlPlatform(const SdlPlatform&) = delete;
    SdlPlatform& operator=(const SdlPlatform&) = delete;

    enum class InitResult { Ok, NoDisplay, Failed };
    // Opens the window and everything in it. NoDisplay: SDL's video could not start (no display
    // and no off-screen driver asked for). Failed: anything after that; error() says what.
    InitResult Init(const SdlPlatformDef& def = {});
    void Shutdown();
    const std::string& error() const { return mError; }

    // The services as the engine sees them; valid while this object lives.
    Platform& platform() { return mPlatform; }

    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!mFullscreen); }
    bool fullscreen() const { return mFullscreen; }
    // Whether presenting waits for the display's refresh; without it the loop paces itself.
    bool vsyncActive() const { return mVsync; }
    // Asks the renderer for vsync on or off where it can change that.
    void SetVsync(bool on);
    const std::string& videoDriver() const { return mVideoDriver; }
    const std::string& rendererName() const { return mRendererName; }

    SDL_Window* window() const { return mWindow; }

    SdlRenderDevice render;
    SdlTextRasterizer text;
    SdlAudioDevice audio;
    SdlEventSource events;
    SdlClock clock;
    SdlShell shell;

private:
    Platform mPlatform;
    SDL_Window* mWindow = nullptr;
    SDL_Renderer* mRenderer = nullptr;
    std::string mError, mVideoDriver, mRendererName;
    bool mVideoStarted = false;
    bool mFullscreen = false;
    bool mVsync = false;
    bool mCoveringScreen = false; // full screen by hand: the borderless window over the display
    int mWindowedX = 0, mWindowedY = 0, mWindowedW = 0, mWindowedH = 0;
};

} // namespace eng
