// What the browser test (and a developer at the console) can ask the running page: the screen
// shown, whether the loop is paused, frames run, the wallet and the nickname, the skill's uses,
// whether sound plays, and
// where a named control sits on the canvas, so that a test can tap it through the real input path.
#pragma once

class AppLoop;
namespace eng {
class WebAudioDevice;
}

class WebProbe {
public:
    static void Attach(const AppLoop& loop, const eng::WebAudioDevice& audio);
};
