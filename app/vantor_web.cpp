// The game in a browser: the web backend on the page's canvas, the profile in local storage, the
// game world and the frame loop, driven by the browser's animation frames. The page (app/web)
// loads the font and the program, maps its address's query to options (?seed=1&locale=en_US),
// and calls main.
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "app/common/AppLoop.hpp"
#include "app/common/AppOptions.hpp"
#include "app/web/WebProbe.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/web/WebPlatform.hpp"
#include "engine/platform/web/WebPreferenceBackend.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/TextureAtlas.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "engine/ui/InputField.hpp"
#include "game/art/ArtBook.hpp"
#include "game/audio/SoundBank.hpp"
#include "game/scene/GameWorld.hpp"
#include "game/services/PlatformShell.hpp"

namespace {

// clang-format off
EM_JS(void, vantor_page_failed, (const char* message), {
    if (window.vantorPage) window.vantorPage.fail(UTF8ToString(message));
});

// The page's own figures: shown to nobody, read by the browser test and by a curious developer
// from the console (vantorStats).
EM_JS(void, vantor_page_frame, (double frameMs, int frames), {
    if (window.vantorPage) window.vantorPage.frame(frameMs, frames);
});
// clang-format on

// Everything the frames need; it lives as long as the page.
struct WebGame {
    eng::WebPlatform web;
    std::unique_ptr<GameWorld> world;
    std::unique_ptr<AppLoop> loop;
    double last = 0;
    bool wasPaused = false;
};

WebGame* gGame = nullptr;

// The longest step a frame may take: a stall (a slow phone, a debugger) must not throw the
// aircraft across the arena.
constexpr double kMaxStep = 0.1;

void Frame(void* /*unused*/) {
    WebGame& g = *gGame;
    const double now = g.web.clock.Now();
    double dt = std::clamp(now - g.last, 0.0, kMaxStep);
    // Coming back must not count the time away as one long frame.
    if (g.wasPaused) dt = 1.0 / 60.0;
    g.last = now;
    // Sound waits for the player's first touch; until then the mixer moves its voices on silently.
    if (!eng::AudioMixer::Default().attached() && g.web.audio.running())
        eng::AudioMixer::Default().Attach(g.web.audio);
    const double start = g.web.clock.Now();
    const bool running = g.loop->Frame(static_cast<float>(dt));
    g.wasPaused = g.loop->paused();
    if (!g.wasPaused)
        vantor_page_frame((g.web.clock.Now() - start) * 1000.0, static_cast<int>(g.loop->frames()));
    if (!running) {
        eng::PreferenceStore::Default().FlushIfDirty();
        emscripten_cancel_main_loop();
    }
}

} // namespace

int main(int argc, char** argv) {
    AppOptions options;
    const AppOptions::ParseResult parsed = AppOptions::Parse(argc, argv, options);
    if (parsed.status == AppOptions::Status::Error) {
        // A bad address query must not keep a player out: say so, and play with the defaults.
        eng::Log::Warning("web: " + parsed.message + "; playing with the default options");
        options = AppOptions{};
    }

    gGame = new WebGame();
    WebGame& g = *gGame;
    if (!g.web.Init()) {
        vantor_page_failed(g.web.error().c_str());
        return 1;
    }
    eng::PreferenceStore::SetDefault(std::make_unique<eng::WebPreferenceBackend>());
    SoundBank::Shared();

    GameOptions game;
    game.seed = options.hasSeed ? options.seed : static_cast<uint64_t>(std::time(nullptr));
    game.locale = options.locale;
    game.assetDir = "/assets";
    game.device = &g.web.render;
    game.text = &g.web.text;
    game.paintArt = [](eng::TextureAtlas& atlas, SpriteBook& book) {
        for (const auto& [name, sprite] : ArtBook::LoadInto(atlas)) book.Add(name, sprite);
    };
    eng::Input::Reset();
    eng::Input::SetScreenSize(g.web.render.width(), g.web.render.height());

    std::string error;
    g.world = GameWorld::Create(game, error);
    if (!g.world) {
        vantor_page_failed(error.c_str());
        return 1;
    }
    eng::Scene& scene = g.world->scene();
    // Links, sharing and quitting from the windows go to the host; its toasts show in the game.
    PlatformShell::Connect(g.web.shell);
    eng::InputField::SetTextInputHook([](bool on) {
        if (on)
            gGame->web.events.StartTextInput();
        else
            gGame->web.events.StopTextInput();
    });
    if (eng::Renderer* renderer = g.world->renderer()) scene.SetDrawHook([renderer] { renderer->Render(); });

    AppLoopDef loopDef;
    loopDef.fps = options.fps;
    loopDef.vsync = true; // the browser paces the frames
    g.loop = std::make_unique<AppLoop>(g.web.platform(), scene, loopDef);
    g.loop->SetPauseHook([](bool paused) {
        gGame->web.audio.SetPaused(paused);
        eng::PreferenceStore::Default().FlushIfDirty();
    });
    g.loop->SetFrameEndHook([] { eng::PreferenceStore::Default().FlushIfDirty(); });
    // Hidden or left, the page may get no further frame: the pause (and its save) happens inside
    // the browser's event.
    g.web.events.SetHiddenHandler([] { gGame->loop->PauseNow(); });
    WebProbe::Attach(*g.loop, g.web.audio, g.web.render);

    g.last = g.web.clock.Now();
    // At the display's rate, as the browser offers animation frames (--fps has no say here).
    emscripten_set_main_loop_arg(&Frame, nullptr, 0, false);
    return 0;
}
