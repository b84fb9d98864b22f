// The browser backend in one bundle: WebGL 2 on the page's canvas, the canvas text rasteriser,
// Web Audio, the HTML5 events, the clock and the shell, handed to the engine as an eng::Platform.
#pragma once

#include <string>

#include "engine/platform/Platform.hpp"
#include "engine/platform/web/WebAudioDevice.hpp"
#include "engine/platform/web/WebClock.hpp"
#include "engine/platform/web/WebEventSource.hpp"
#include "engine/platform/web/WebRenderDevice.hpp"
#include "engine/platform/web/WebShell.hpp"
#include "engine/platform/web/WebTextRasterizer.hpp"

namespace eng {

struct WebPlatformDef {
    const char* canvas = "#canvas"; // a CSS selector; the string must outlive the platform
    // The page loads its own font before the game starts; the browser's fonts cover the rest.
    std::string fontFamilies = "Vantor, sans-serif";
};

class WebPlatform {
public:
    WebPlatform();
    ~WebPlatform();
    WebPlatform(const WebPlatform&) = delete;
    WebPlatform& operator=(const WebPlatform&) = delete;

    // False, with error() saying why, when the browser cannot draw the game (no WebGL 2).
    bool Init(const WebPlatformDef& def = {});
    void Shutdown();
    const std::string& error() const { return mError; }

    Platform& platform() { return mPlatform; }

    WebRenderDevice render;
    WebTextRasterizer text;
    WebAudioDevice audio;
    WebEventSource events;
    WebClock clock;
    WebShell shell;

private:
    Platform mPlatform;
    std::string mError;
};

} // namespace eng
