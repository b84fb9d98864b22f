#include "engine/platform/web/WebPlatform.hpp"

#include "engine/core/Log.hpp"

namespace eng {

WebPlatform::WebPlatform() {
    mPlatform.name = "web";
    mPlatform.render = &render;
    mPlatform.text = &text;
    mPlatform.audio = &audio;
    mPlatform.events = &events;
    mPlatform.clock = &clock;
    mPlatform.shell = &shell;
}

WebPlatform::~WebPlatform() {
    Shutdown();
}

bool WebPlatform::Init(const WebPlatformDef& def) {
    Shutdown();
    // The drawing buffer takes its size before the context is made on it.
    events.SetSizeHandler([this](int w, int h) { render.SetOutputSize(w, h); });
    events.Attach(def.canvas);
    if (!render.Open(def.canvas)) {
        mError = "this browser cannot show the game (it offers no WebGL 2)";
        events.Detach();
        return false;
    }
    render.SetOutputSize(events.pixelWidth(), events.pixelHeight());
    text.Open(def.fontFamilies);
    audio.Prepare();
    Log::Info("web: " + std::to_string(events.pixelWidth()) + "x" + std::to_string(events.pixelHeight()) +
              " pixels, WebGL 2, fonts " + text.fontFamilies());
    return true;
}

void WebPlatform::Shutdown() {
    audio.Close();
    events.Detach();
    render.Close();
}

} // namespace eng
