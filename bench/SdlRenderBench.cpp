// The cost of drawing a frame through the desktop backend under SDL's off-screen driver: ~500
// moving, turning sprites from one atlas and a HUD of images and Korean and Latin text (a score
// that changes every frame), rendered and presented by the accelerated renderer where there is
// one and by SDL's software renderer. Reports draw calls and triangles per frame, and heap
// allocations per frame (the driver's own included). Skipped when SDL video cannot start.
// The accelerated renderer's time is what the frame costs the game's thread: the GL driver may
// finish the pixels on its own threads afterwards.
#if VANTOR_HAVE_SDL

#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "AllocationCounter.hpp"
#include "OffscreenSdl.hpp"
#include "engine/core/Scene.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/sdl/SdlPlatform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextureAtlas.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"

namespace {

std::vector<uint8_t> Disc(int size) {
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
    const float c = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
            uint8_t* p = &px[(static_cast<size_t>(y) * size + x) * 4];
            p[0] = 80, p[1] = 200, p[2] = 255;
            p[3] = static_cast<uint8_t>(255.0f * std::fmin(1.0f, std::fmax(0.0f, c - 1 - d + 0.5f)));
        }
    return px;
}

eng::SceneObject* Ui(eng::Scene& scene, eng::SceneObject* parent, eng::Vec2 anchor, eng::Vec2 size,
                     eng::Vec2 pos) {
    eng::SceneObject* o = scene.CreateObject("Ui", parent);
    o->AddComponent<eng::RectTransform>()->SetFixed(anchor, size, pos);
    return o;
}

void BM_SdlRenderFrame(benchmark::State& state) {
    const bool software = state.range(0) != 0;
    const int sprites = static_cast<int>(state.range(1));
    eng::SdlPlatform sdl;
    if (!OpenOffscreenSdl(state, sdl, software)) return;
    state.SetLabel(sdl.rendererName());
    eng::Input::SetScreenSize(sdl.render.width(), sdl.render.height());
    {
        eng::Scene scene;
        eng::TextureAtlas atlas(sdl.render);
        eng::Renderer renderer(scene, sdl.render, atlas, &sdl.text);
        const std::vector<uint8_t> disc = Disc(64);
        const eng::Sprite ship = atlas.Add("Ship", 64, 64, disc.data()).WithPixelsPerUnit(32);

        eng::SceneObject* camObj = scene.CreateObject("Main Camera");
        camObj->transform().SetPosition({0, 0, -10});
        camObj->AddComponent<eng::Camera>()->orthographicSize = 20;
        std::mt19937 rng(5);
        // Spread over the view (71 × 40 units), a few of them just outside it.
        std::uniform_real_distribution<float> px(-37, 37), py(-21, 21);
        std::vector<eng::SceneObject*> ships;
        std::vector<eng::Vec2> homes;
        for (int i = 0; i < sprites; ++i) {
            eng::SceneObject* o = scene.CreateObject("Ship");
            homes.push_back({px(rng), py(rng)});
            o->transform().SetPosition({homes.back().x, homes.back().y, 0});
            o->AddComponent<eng::SpriteRenderer>(ship, i % 4);
            ships.push_back(o);
        }
        eng::SceneObject* hud = scene.CreateObject("HUD");
        hud->AddComponent<eng::RectTransform>();
        hud->AddComponent<eng::Canvas>();
        hud->AddComponent<eng::CanvasScaler>();
        for (int i = 0; i < 8; ++i)
            Ui(scene, hud, {1, 1}, {120, 120}, {-80.0f - i * 140.0f, -80})->AddComponent<eng::Image>(ship);
        auto* cool = Ui(scene, hud, {1, 0}, {200, 200}, {-150, 150})->AddComponent<eng::Image>();
        cool->type = eng::Image::Type::Filled;
        for (int i = 0; i < 5; ++i)
            Ui(scene, hud, {1, 1}, {500, 50}, {-300, -240.0f - i * 56})
                ->AddComponent<eng::TextLabel>(
                    std::to_string(i + 1) + ". 에이스 Pilot " + std::to_string(990 - i), 40.0f);
        auto* score = Ui(scene, hud, {0, 1}, {600, 80}, {320, -60})->AddComponent<eng::TextLabel>();
        score->outline = true;
        std::string scoreText;
        scoreText.reserve(32);

        int frame = 0;
        const auto step = [&] {
            ++frame;
            for (size_t i = 0; i < ships.size(); ++i) {
                eng::Transform& t = ships[i]->transform();
                const float a = static_cast<float>(frame) * 0.02f + static_cast<float>(i);
                t.SetLocalEulerAngles({0, 0, static_cast<float>((frame + i) % 360)});
                t.SetPosition({homes[i].x + std::cos(a), homes[i].y + std::sin(a), 0});
            }
            cool->fillAmount = static_cast<float>(frame % 120) / 120.0f;
            scoreText.clear();
            scoreText += "점수 ";
            for (int v = 1000 + frame % 9000, d = 1000; d > 0; d /= 10)
                scoreText += static_cast<char>('0' + (v / d) % 10);
            score->SetText(scoreText);
            renderer.Render();
            sdl.render.Present();
        };
        score->SetText("점수 0123456789");
        for (int i = 0; i < 60; ++i) step(); // every glyph seen, every buffer at full size

        const uint64_t before = bench::AllocationCounter::Allocations();
        long long drawCalls = 0, triangles = 0;
        for (auto _ : state) {
            step();
            drawCalls += sdl.render.stats().drawCalls;
            triangles += sdl.render.stats().triangles;
        }
        const double frames = static_cast<double>(state.iterations());
        state.counters["allocs_per_frame"] =
            static_cast<double>(bench::AllocationCounter::Allocations() - before) / frames;
        state.counters["draw_calls"] = static_cast<double>(drawCalls) / frames;
        state.counters["triangles"] = static_cast<double>(triangles) / frames;
        state.counters["sprites_drawn"] = renderer.lastFrame().sprites;
    }
}
BENCHMARK(BM_SdlRenderFrame)
    ->ArgNames({"software", "sprites"})
    ->Args({0, 500})
    ->Args({1, 500})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1.0);

} // namespace

#endif
