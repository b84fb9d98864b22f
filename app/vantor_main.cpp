// The desktop game: options, the SDL2 backend, the scene and the frame loop. Until the game's
// own scene is built, it shows the engine demo scene.
#include <cstdio>
#include <ctime>
#include <string>
#include <vector>

#include "app/common/AppLoop.hpp"
#include "app/common/AppOptions.hpp"
#include "app/common/DemoScene.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/PngWriter.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/TextureAtlas.hpp"

#if VANTOR_HAVE_SDL
#include "engine/platform/sdl/SdlPlatform.hpp"
#endif

namespace {

#if VANTOR_HAVE_SDL
// Reads the drawn frame and writes it as an opaque PNG. The exit code of a screenshot run.
int WriteScreenshot(eng::RenderDevice& device, const std::string& path) {
    std::vector<uint8_t> rgba;
    if (!device.ReadPixels(rgba)) {
        std::fprintf(stderr, "vantor: cannot read the frame back for %s\n", path.c_str());
        return 1;
    }
    // The target's alpha is whatever blending left there; a screen has none.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    if (!eng::PngWriter::Write(path, device.width(), device.height(), rgba.data())) {
        std::fprintf(stderr, "vantor: cannot write %s\n", path.c_str());
        return 1;
    }
    std::printf("vantor: wrote %s (%dx%d)\n", path.c_str(), device.width(), device.height());
    return 0;
}

int RunDesktop(const AppOptions& options) {
    eng::Random::Seed(options.hasSeed ? options.seed : static_cast<uint64_t>(std::time(nullptr)));
    eng::Time::Reset();
    eng::Input::Reset();

    eng::SdlPlatform sdl;
    eng::SdlPlatformDef def;
    def.offscreen = options.screenshot();
    def.vsync = options.fps == 60;
    switch (sdl.Init(def)) {
    case eng::SdlPlatform::InitResult::Ok:
        break;
    case eng::SdlPlatform::InitResult::NoDisplay:
        std::fprintf(stderr,
                     "vantor: no display available (set SDL_VIDEODRIVER=offscreen to render off-screen)\n");
        return 1;
    case eng::SdlPlatform::InitResult::Failed:
        std::fprintf(stderr, "vantor: %s\n", sdl.error().c_str());
        return 1;
    }
    eng::Platform& platform = sdl.platform();
    // A screenshot run makes no sound; a silent machine still plays, without sound.
    if (!options.screenshot()) eng::AudioMixer::Default().Attach(sdl.audio);

    int code = 0;
    {
        eng::Scene scene;
        eng::TextureAtlas atlas(sdl.render);
        eng::Renderer renderer(scene, sdl.render, atlas, &sdl.text);
        scene.SetDrawHook([&renderer] { renderer.Render(); });

        demo::DemoReport report;
        scene.BeginLoad();
        demo::BuildDemoScene(scene, atlas, platform, report);
        scene.EndLoad();

        AppLoopDef loopDef;
        loopDef.fps = options.fps;
        loopDef.vsync = sdl.vsyncActive();
        loopDef.fixedStep = options.screenshot();
        AppLoop loop(platform, scene, loopDef);
        loop.SetFullscreenHook([&sdl] { sdl.ToggleFullscreen(); });
        loop.SetPauseHook([&sdl](bool paused) { sdl.audio.SetPaused(paused); });
        if (options.screenshot())
            loop.CaptureAt(options.screenshotAt,
                           [&sdl, &options] { return WriteScreenshot(sdl.render, options.screenshotPath); });
        code = loop.Run();
    }
    eng::AudioMixer::Default().Detach();
    return code;
}
#endif

} // namespace

int main(int argc, char** argv) {
    AppOptions options;
    const AppOptions::ParseResult parsed = AppOptions::Parse(argc, argv, options);
    if (parsed.status == AppOptions::Status::Help) {
        std::fputs(AppOptions::Usage("vantor").c_str(), stdout);
        return 0;
    }
    if (parsed.status == AppOptions::Status::Error) {
        std::fprintf(stderr, "vantor: %s\n%s", parsed.message.c_str(), AppOptions::Usage("vantor").c_str());
        return 2;
    }
#if VANTOR_HAVE_SDL
    return RunDesktop(options);
#else
    std::fprintf(stderr,
                 "vantor: built without SDL2 (install libsdl2-dev and libsdl2-ttf-dev, then rebuild)\n");
    return 1;
#endif
}
