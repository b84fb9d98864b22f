// What the browser test (and a developer at the console) can ask the running page: the screen
// shown, whether the loop is paused, frames run, the wallet and the nickname, the skill's uses,
// whether sound plays, the last frame's draw calls and triangles, and
// where a named control sits on the canvas, so that a test can tap it through the real input path.
#pragma once

class AppLoop;
namespace eng {
class RenderDevice;
class WebAudioDevice;
} // namespace eng

class WebProbe {
public:
    static void Attach(const AppLoop& loop, const eng::WebAudioDevice& audio, eng::RenderDevice& render);
};
