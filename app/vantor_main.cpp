// The desktop game: options, the SDL2 backend, the player's profile, the game world and the frame loop.
#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/common/AppLoop.hpp"
#include "app/common/AppOptions.hpp"
#include "app/common/BuildId.hpp"
#include "app/common/ExitWatchdog.hpp"
#include "app/common/StartScreenDirector.hpp"
#include "app/common/StartupTimings.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/audio/CaptureAudioDevice.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/render/PngWriter.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/TextureAtlas.hpp"
#include "engine/storage/FilePreferenceBackend.hpp"
#include "engine/storage/MemoryPreferenceBackend.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "engine/ui/InputField.hpp"
#include "game/art/ArtCache.hpp"
#include "game/art/ArtLoader.hpp"
#include "game/art/ArtPalette.hpp"
#include "game/audio/SoundBank.hpp"
#include "game/core/FlightTypes.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameSceneManager.hpp"
#include "game/scene/GameWorld.hpp"
#include "game/services/LocalAdNetwork.hpp"
#include "game/services/LocalGamesServices.hpp"
#include "game/services/LocalNotifications.hpp"
#include "game/services/PlatformShell.hpp"
#include "game/ui/FirstBattleGuide.hpp"
#include "game/ui/UIWindowMain.hpp"

#if VANTOR_HAVE_SDL
#include "engine/platform/sdl/SdlPlatform.hpp"
#endif

namespace {

// The platform services' options: the desktop's stand-ins for networks this machine lacks.
struct ServiceOptions {
    std::string ads;                // the local advert network's fill
    std::string signIn;             // the local games services' sign-in
    bool listNotifications = false; // print the pending notifications and exit
};
ServiceOptions gServices;
std::string gAudioOut; // --audio-out: where what the game plays is kept
// --hangar-type: the aircraft the hangar shows once reached, to look at a closed type's lock.
int gHangarType = -1;

std::vector<AppOptions::Extra> ServiceExtras() {
    return {
        {"--ads", "MODE", "the local advert network: fill (default), nofill or fail",
         [](std::string_view v, std::string& error) {
             if (!LocalAdNetwork::ParseFill(v)) {
                 error = "is fill, nofill or fail, not '" + std::string(v) + "'";
                 return false;
             }
             gServices.ads = v;
             return true;
         }},
        {"--notifications", "", "list the pending notifications of the profile and exit",
         [](std::string_view, std::string&) { return gServices.listNotifications = true; }},
        {"--signin", "RESULT", "the local games services' sign-in: ok (default) or fail",
         [](std::string_view v, std::string& error) {
             if (!LocalGamesServices::ParseSignIn(v)) {
                 error = "is ok or fail, not '" + std::string(v) + "'";
                 return false;
             }
             gServices.signIn = v;
             return true;
         }},
        {"--audio-out", "FILE", "keep the sound as a WAV (its music and effects beside it), also off-screen",
         [](std::string_view v, std::string& error) {
             if (v.empty()) error = "needs a file name";
             gAudioOut = v;
             return !v.empty();
         }},
    };
}

// What the local notification service holds for the profile, read without touching anything.
int ListNotifications(const AppOptions& options) {
    const std::string folder = eng::FilePreferenceBackend::ResolveFolder(options.profileDir);
    const std::string path = folder + "/" + LocalNotifications::kFileName;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        std::printf("no pending notifications (%s does not exist)\n", path.c_str());
        return 0;
    }
    eng::PreferenceStore store(std::make_unique<eng::FilePreferenceBackend>(
        folder, LocalNotifications::kFileName, eng::FilePreferenceBackend::FolderLock::ReadOnly));
    std::printf("%s:\n%s", path.c_str(), LocalNotifications::Describe(store, std::time(nullptr)).c_str());
    return 0;
}

#if VANTOR_HAVE_SDL
// Reads the drawn frame and writes it as an opaque PNG. The exit code of a screenshot run.
int WriteScreenshot(eng::RenderDevice& device, const std::string& path) {
    std::vector<uint8_t> rgba;
    if (!device.ReadPixels(rgba)) {
        eng::Log::Error("vantor: cannot read the frame back for " + path);
        return 1;
    }
    // The target's alpha is whatever blending left there; a screen has none.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    if (!eng::PngWriter::Write(path, device.width(), device.height(), rgba.data())) {
        eng::Log::Error("vantor: cannot write " + path);
        return 1;
    }
    std::printf("vantor: wrote %s (%dx%d)\n", path.c_str(), device.width(), device.height());
    return 0;
}

constexpr double kSceneTimeout = 600;

// From here on every message goes through the log, so that the log file beside the profile holds
// each line the console shows.

int RunDesktop(const AppOptions& options, StartupTimings* timings) {
    const auto mark = [timings](const char* phase) {
        if (timings) timings->Mark(phase);
    };
    // A screenshot leaves the player's profile alone unless one is named.
    const bool useProfile = !(options.screenshot() && options.profileDir.empty());
    std::string folder;
    if (useProfile) {
        folder = eng::FilePreferenceBackend::ResolveFolder(options.profileDir);
        // The developer log goes beside the profile as well as to stderr; a player can send it in.
        // It opens before anything else happens, so it holds every line of the run: the platform's,
        // and the profile's own (a kept-aside file, a second copy running).
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        eng::Log::OpenFile(folder + "/vantor.log");
    }
    if (useProfile)
        eng::PreferenceStore::SetDefault(std::make_unique<eng::FilePreferenceBackend>(folder));
    else
        eng::PreferenceStore::SetDefault(std::make_unique<eng::MemoryPreferenceBackend>());
    // The pictures are read from the cache or painted while the window opens, in the palette the
    // player chose. They change only with the program and the palette, which key the cache.
    const bool colorBlind = GameManager::StoredColorBlind();
    ArtPalette::Use(ArtPalette::ForOption(colorBlind));
    ArtLoader art;
    {
        const std::string cache = ArtCache::DefaultFolder();
        const std::string id = BuildId::OfThisProgram();
        art.Start(cache.empty() ? "" : cache + (colorBlind ? "/pictures-cb.bin" : "/pictures.bin"),
                  id.empty() ? "" : "build " + id);
    }
    // A screenshot run makes no sound (unless it is kept); a machine without a sound device plays silent.
    const bool withSound = !options.screenshot();
    // The sounds are made meanwhile too, at the rate the device will be opened at (SDL converts to
    // the hardware's); the sound manager starts playing once they are ready.
    if (withSound || !gAudioOut.empty()) SoundBank::StartMaking(eng::AudioMixer::Default().sampleRate());
    // Outlives the platform: it watches the platform's teardown.
    ExitWatchdog watchdog;
    eng::SdlPlatform sdl;
    eng::SdlPlatformDef def;
    def.offscreen = options.screenshot();
    def.vsync = options.fps == 60;
    if (options.windowWidth > 0) {
        def.width = options.windowWidth;
        def.height = options.windowHeight;
    }
    def.fitScreen = options.windowWidth <= 0;
    switch (sdl.Init(def)) {
    case eng::SdlPlatform::InitResult::Ok:
        break;
    case eng::SdlPlatform::InitResult::NoDisplay:
        eng::Log::Error("vantor: no display available (set SDL_VIDEODRIVER=offscreen to render off-screen)");
        return 1;
    case eng::SdlPlatform::InitResult::Failed:
        eng::Log::Error("vantor: " + sdl.error());
        return 1;
    }
    mark("window");
    // A screenshot starts from a fresh profile: the first-battle guide would cover every battle
    // picture, so it shows only in the one taken of it.
    if (!useProfile && options.scene != "guide")
        eng::PreferenceStore::Default().SetInt(FirstBattleGuide::kSeenKey, 1);
    std::unique_ptr<eng::CaptureAudioDevice> kept;
    if (!gAudioOut.empty()) {
        kept = std::make_unique<eng::CaptureAudioDevice>(gAudioOut, withSound ? &sdl.audio : nullptr);
        kept->ListenTo(eng::AudioMixer::Default());
        // Kept off-screen, the sound follows the game's own clock from its first frame.
        if (!withSound) SoundBank::Shared();
        eng::AudioMixer::Default().Attach(*kept);
    } else if (withSound) {
        eng::AudioMixer::Default().Attach(sdl.audio);
    }
    // However this returns, the mixer lets go of its device before the device goes.
    struct Detacher {
        ~Detacher() { eng::AudioMixer::Default().Detach(); }
    } detachSound;

    GameOptions game;
    game.seed = options.hasSeed ? options.seed : static_cast<uint64_t>(std::time(nullptr));
    game.locale = options.locale;
    game.assetDir = options.assetDir;
    game.ads = gServices.ads;
    game.signIn = gServices.signIn;
    game.profileFolder = folder; // empty without a profile
    game.device = &sdl.render;
    game.text = &sdl.text;
    game.takeArt = [&mark, &art, &sdl](SpriteBook& book) {
        mark("profile and audio");
        art.Wait();
        mark(art.fromCache() ? "pictures (cached)" : "pictures (painted)");
        std::unordered_map<std::string, eng::Sprite> sprites;
        std::unique_ptr<eng::TextureAtlas> atlas = art.TakeAtlas(sdl.render, sprites);
        for (const auto& [name, sprite] : sprites) book.Add(name, sprite);
        mark("pictures to atlas");
        return atlas;
    };
    eng::Input::Reset();
    eng::Input::SetScreenSize(sdl.render.width(), sdl.render.height());

    int code = 0;
    {
        std::string error;
        std::unique_ptr<GameWorld> world = GameWorld::Create(game, error);
        if (!world) {
            eng::Log::Error("vantor: " + error);
            return 1;
        }
        mark("world");
        eng::Scene& scene = world->scene();
        // A screenshot with a named profile too shows no guide unless it is the picture, and the
        // profile keeps what it held.
        if (options.screenshot() && options.scene != "guide")
            if (auto* guide = scene.FindComponent<FirstBattleGuide>()) guide->SetEnabled(false);
        // Links, sharing and quitting from the windows go to the host; its toasts show in the game.
        PlatformShell::Connect(sdl.shell);
        // Typed text arrives only while an input field has the focus (and brings up the on-screen
        // keyboard where there is one).
        eng::InputField::SetTextInputHook([&sdl](bool on) {
            if (on)
                sdl.events.StartTextInput();
            else
                sdl.events.StopTextInput();
        });
        if (eng::Renderer* renderer = world->renderer())
            scene.SetDrawHook([renderer] { renderer->Render(); });

        AppLoopDef loopDef;
        loopDef.fps = options.fps;
        loopDef.vsync = sdl.vsyncActive();
        loopDef.fixedStep = options.screenshot();
        AppLoop loop(sdl.platform(), scene, loopDef);
        loop.SetFullscreenHook([&sdl] { sdl.ToggleFullscreen(); });
        // Saved inside the system's notice of going to the background (see SdlEventSource).
        sdl.events.SetBackgroundHandler([&loop] { loop.PauseNow(); });
        loop.SetPauseHook([&sdl](bool paused) {
            sdl.audio.SetPaused(paused);
            eng::PreferenceStore::Default().FlushIfDirty();
        });
        // The first frame counts once it is drawn: presented, or captured by a screenshot at 0 s.
        bool firstFrame = true;
        const auto reportFirstFrame = [timings] {
            if (!timings || timings->reported()) return;
            timings->Mark("first frame drawn");
            timings->FirstFrame(stdout);
        };
        loop.SetFrameEndHook([reportFirstFrame, &firstFrame, &art, &kept] {
            eng::PreferenceStore::Default().FlushIfDirty();
            if (kept) kept->Advance(eng::Time::unscaledDeltaTime);
            reportFirstFrame();
            // Kept for the next start once the player sees the game, not before.
            if (firstFrame) art.StoreInBackground();
            firstFrame = false;
        });
        const auto capture = [&sdl, &options, &art, reportFirstFrame] {
            reportFirstFrame();
            const int written = WriteScreenshot(sdl.render, options.screenshotPath);
            // A capture of the very first frame ends the run before that frame's end: keep the
            // pictures for the next start here too.
            art.StoreInBackground();
            return written;
        };
        // With --scene the screenshot time counts from the moment that screen shows.
        StartScreenDirector director(options.scene);
        bool arrived = options.scene.empty();
        if (options.screenshot() && arrived) loop.CaptureAt(options.screenshotAt, capture);
        if (!arrived)
            loop.SetFrameStartHook([&] {
                if (arrived) return;
                if (director.Step()) {
                    arrived = true;
                    if (UIWindowMain* hangar = UIWindowMain::instance(); hangar && gHangarType >= 0) {
                        GameManager::mMainFlightType = GameManager::mActor_FlightType = gHangarType;
                        hangar->SetFlightProfile(gHangarType);
                    }
                    if (options.screenshot())
                        loop.CaptureAt(loop.gameSeconds() + options.screenshotAt, capture);
                } else if (!director.failure().empty() || loop.gameSeconds() > kSceneTimeout) {
                    arrived = true;
                    eng::Log::Error("vantor: the " + options.scene + " screen cannot show: " +
                                    (director.failure().empty()
                                         ? "it did not within " +
                                               std::to_string(static_cast<int>(kSceneTimeout)) +
                                               " s of game time"
                                         : director.failure()));
                    if (options.screenshot()) loop.CaptureAt(0, [] { return 1; });
                }
            });
        code = loop.Run();
        // The quit has saved the profile; what is left is teardown, which a stuck driver must not
        // stretch (SIGTERM to an off-screen run once hung in Mesa's EGL teardown).
        watchdog.Arm(code, std::chrono::seconds(5));
        sdl.events.SetBackgroundHandler(nullptr);
        eng::InputField::SetTextInputHook(nullptr);
        PlatformShell::Set(nullptr);
        eng::PreferenceStore::Default().FlushIfDirty();
        eng::AudioMixer::Default().Detach();
    }
    return code;
}
#endif

} // namespace

int main(int argc, char** argv) {
    StartupTimings timings;
    bool printTimings = false;
    std::vector<AppOptions::Extra> extras = {
        {"--timings", "", "print where start-up time goes, and the time to the first frame",
         [&printTimings](std::string_view, std::string&) { return printTimings = true; }},
        {"--hangar-type", "N", "with --scene hangar: show aircraft type N (0-5), open or not",
         [](std::string_view v, std::string& error) {
             if (v.size() != 1 || v[0] < '0' || v[0] >= '0' + kFlightTypeCount) {
                 error = "is a type from 0 to 5, not '" + std::string(v) + "'";
                 return false;
             }
             gHangarType = v[0] - '0';
             return true;
         }},
    };
    for (AppOptions::Extra& e : ServiceExtras()) extras.push_back(std::move(e));
    AppOptions options;
    const AppOptions::ParseResult parsed = AppOptions::Parse(argc, argv, options, extras);
    if (parsed.status == AppOptions::Status::Help) {
        std::fputs(AppOptions::Usage("vantor", extras).c_str(), stdout);
        return 0;
    }
    if (parsed.status == AppOptions::Status::Error) {
        std::fprintf(stderr, "vantor: %s\n%s", parsed.message.c_str(),
                     AppOptions::Usage("vantor", extras).c_str());
        return 2;
    }
    if (gServices.listNotifications) return ListNotifications(options);
#if VANTOR_HAVE_SDL
    return RunDesktop(options, printTimings ? &timings : nullptr);
#else
    std::fprintf(stderr,
                 "vantor: built without SDL2 (install libsdl2-dev and libsdl2-ttf-dev, then rebuild)\n");
    return 1;
#endif
}
