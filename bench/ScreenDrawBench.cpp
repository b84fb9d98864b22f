// What each of the game's screens costs to draw through the desktop backend under SDL's off-screen
// driver, with SDL's software renderer (what a machine without a GPU gets) and the accelerated
// one: the battle, the hangar over the battle, the result and continue windows over the battle,
// and each side window over the screen it opens on. Each iteration draws and presents the screen
// as it stands. Reports draw calls, triangles and the overdraw: the pixels that all the frame's
// triangles cover, in screens (1.0 = every pixel painted once; the clear not counted). Skipped
// when SDL video cannot start.
#if VANTOR_HAVE_SDL

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "OffscreenSdl.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/sdl/SdlPlatform.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/storage/MemoryPreferenceBackend.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/aircraft/Flight_User.hpp"
#include "game/art/ArtBook.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/StatData.hpp"
#include "game/scene/GameWorld.hpp"
#include "game/scene/SpriteBook.hpp"
#include "game/ui/UIWindowContinueMsg.hpp"
#include "game/ui/UIWindowMain.hpp"
#include "game/ui/UIWindowManager.hpp"
#include "game/ui/UIWindowResult.hpp"

namespace {

// Passes everything on to the real device and adds up the screen area of each triangle, cut to
// the output (by the share of its bounding box inside the output: exact for the quads that make
// up nearly everything drawn, close for the rest).
class OverdrawMeter : public eng::RenderDevice {
public:
    explicit OverdrawMeter(eng::RenderDevice& inner) : mInner(inner) {}
    double covered = 0; // pixels since the last clear

    eng::TextureId CreateTexture(int w, int h) override { return mInner.CreateTexture(w, h); }
    void UpdateTexture(eng::TextureId id, int x, int y, int w, int h, const uint8_t* rgba,
                       int pitch) override {
        mInner.UpdateTexture(id, x, y, w, h, rgba, pitch);
    }
    void DestroyTexture(eng::TextureId id) override { mInner.DestroyTexture(id); }
    void Clear(eng::Color c) override {
        mInner.Clear(c);
        covered = 0;
        mStats = {};
    }
    void SetClip(std::optional<eng::RectInt> clip) override { mInner.SetClip(clip); }
    void DrawTriangles(eng::TextureId texture, const eng::Vertex* v, int vertexCount, const uint32_t* idx,
                       int indexCount) override {
        const float w = static_cast<float>(width()), h = static_cast<float>(height());
        for (int i = 0; i + 2 < indexCount; i += 3) {
            const eng::Vertex &a = v[idx[i]], &b = v[idx[i + 1]], &c = v[idx[i + 2]];
            const float area = std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5f;
            const float x0 = std::min({a.x, b.x, c.x}), x1 = std::max({a.x, b.x, c.x});
            const float y0 = std::min({a.y, b.y, c.y}), y1 = std::max({a.y, b.y, c.y});
            const float box = (x1 - x0) * (y1 - y0);
            if (box <= 0) continue;
            const float inX = std::max(0.0f, std::min(x1, w) - std::max(x0, 0.0f));
            const float inY = std::max(0.0f, std::min(y1, h) - std::max(y0, 0.0f));
            covered += area * (inX * inY / box);
        }
        mInner.DrawTriangles(texture, v, vertexCount, idx, indexCount);
        ++mStats.drawCalls;
        mStats.triangles += indexCount / 3;
    }
    void Present() override { mInner.Present(); }
    int width() const override { return mInner.width(); }
    int height() const override { return mInner.height(); }

private:
    eng::RenderDevice& mInner;
};

enum Screen : int {
    kBattle,
    kHangar,
    kResult,
    kContinue,
    kOptions,
    kFreeCoin,
    kExit,
    kHelp,
    kTrial,
    kGiveUp,
    kReview,
    kMidBattle
};
constexpr const char* kScreenNames[] = {"battle", "hangar", "result", "continue", "options", "freecoin",
                                        "exit",   "help",   "trial",  "giveup",   "review",  "battle_mid"};
// The side windows, from kOptions on: each window and the screen it opens over.
struct SideWindow {
    const char* type;
    Screen over;
};
constexpr SideWindow kSideWindows[] = {{"UIWindowOption", kHangar},        {"UIWindowFreeCoin", kHangar},
                                       {"UIWindowExit", kHangar},          {"UIWindowHelp", kHangar},
                                       {"UIWindowTrialQuestion", kHangar}, {"UIWindowGiveUp", kBattle},
                                       {"UIWindowReview", kResult}};

// Runs the world until `done` or `seconds` have passed.
void Run(GameWorld& world, float seconds, const std::function<bool()>& done = {}) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !(done && done()); ++i) {
        eng::Input::BeginFrame();
        world.Tick(1.0f / 60);
    }
}

// Brings the world to the screen: after the intro, the hangar; a battle three seconds in (its
// start is near the arena's edge, where the view also takes in the dark outside) or with the
// player taken to the arena's middle (battle_mid, the floor filling the view); a
// battle's end at level 1 (result) or at level 6 (continue offer), once the window is in; a side
// window once it is in over its screen. False when the window is missing.
bool ShowScreen(GameWorld& world, int screen) {
    if (screen == kMidBattle) {
        if (!ShowScreen(world, kBattle)) return false;
        Flight_User* p = GameManager::mPlayerData.Get();
        p->transform().SetPosition({0, 0, p->transform().position().z});
        Run(world, 1);
        return true;
    }
    if (screen >= kOptions) {
        const SideWindow& side = kSideWindows[screen - kOptions];
        if (!ShowScreen(world, side.over)) return false;
        auto& all = UIWindowManager::m_CachedTotalUIWindowDictionary;
        auto it = all.find(side.type);
        if (it == all.end()) return false;
        it->second->Open();
        Run(world, 1);
        return it->second->IsOpen();
    }
    Run(world, 3);
    if (screen == kHangar) return true;
    if (UIWindowMain* main = UIWindowMain::instance()) main->Btn_GameStart();
    Run(world, 2, [] { return static_cast<bool>(GameManager::mPlayerData); });
    Run(world, 3);
    Flight_User* p = GameManager::mPlayerData.Get();
    if (screen == kBattle || !p) return screen == kBattle;
    if (screen == kContinue)
        if (StatData* sd = StatData::instance()) p->GetScore(sd->LevelUp_EXP[5] * 2, false, "");
    FlightObjectControl* rival = nullptr;
    for (const auto& r : GameManager::mUserList)
        if (FlightObjectControl* f = r.Get(); f && f != p && !f->mIsDestroy) rival = f;
    if (!rival) return false;
    p->mIsAntiDamage = false;
    p->HitDamage(p->mCurrentHP + 1000, rival->mAllyNum, *rival, {});
    Run(world, 4);
    return true;
}

void BM_ScreenDraw(benchmark::State& state) {
    const int screen = static_cast<int>(state.range(0));
    const bool software = state.range(1) != 0;
    eng::SdlPlatform sdl;
    if (!OpenOffscreenSdl(state, sdl, software)) return;
    state.SetLabel(std::string(kScreenNames[screen]) + " " + sdl.rendererName());
    eng::Log::SetConsoleLevel(eng::LogLevel::Error);
    eng::PreferenceStore::SetDefault(std::make_unique<eng::MemoryPreferenceBackend>());
    eng::Input::Reset();
    eng::Input::SetScreenSize(sdl.render.width(), sdl.render.height());
    OverdrawMeter meter(sdl.render);
    GameOptions options;
    options.seed = 1;
    options.ads = "nofill"; // the result's advert would cover the window
    options.device = &meter;
    options.text = &sdl.text;
    options.paintArt = [](eng::TextureAtlas& atlas, SpriteBook& book) {
        for (const auto& [name, sprite] : ArtBook::LoadInto(atlas)) book.Add(name, sprite);
    };
    std::string error;
    {
        std::unique_ptr<GameWorld> world = GameWorld::Create(options, error);
        if (!world || !world->renderer()) {
            state.SkipWithError(("no world: " + error).c_str());
            return;
        }
        // The pictures only: screenshots and this bench take no guide.
        eng::PreferenceStore::Default().SetInt("Guide_FirstBattle", 1);
        if (!ShowScreen(*world, screen)) {
            state.SkipWithError("the screen could not be reached");
            return;
        }
        eng::Renderer& renderer = *world->renderer();
        double covered = 0;
        long long calls = 0, triangles = 0;
        for (auto _ : state) {
            renderer.Render();
            meter.Present();
            covered += meter.covered;
            calls += meter.stats().drawCalls;
            triangles += meter.stats().triangles;
        }
        const double frames = static_cast<double>(std::max<int64_t>(1, state.iterations()));
        const double pixels = static_cast<double>(meter.width()) * meter.height();
        state.counters["overdraw"] = covered / frames / pixels;
        state.counters["draw_calls"] = static_cast<double>(calls) / frames;
        state.counters["triangles"] = static_cast<double>(triangles) / frames;
    }
}
BENCHMARK(BM_ScreenDraw)
    ->ArgNames({"screen", "software"})
    ->ArgsProduct({{kBattle, kHangar, kResult, kContinue, kOptions, kFreeCoin, kExit, kHelp, kTrial, kGiveUp,
                    kReview, kMidBattle},
                   {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);

} // namespace

#endif
