// A battle-like frame through the renderer on the headless device: N moving, turning sprites from
// one atlas (some off screen), a HUD of images, a radial cool-down, a score text that changes
// every frame, and world-space name labels that fly with the first aircraft. Reports the frame
// cost, draw calls and heap allocations per frame (which must be zero).
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "AllocationCounter.hpp"
#include "engine/core/Scene.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/headless/HeadlessRenderDevice.hpp"
#include "engine/platform/headless/HeadlessTextRasterizer.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextureAtlas.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"

namespace {

// Adds the RectTransform and returns it, so that callers can chain to its object and add the
// visible component.
eng::RectTransform* Place(eng::SceneObject* o, eng::Vec2 anchor, eng::Vec2 size, eng::Vec2 pos) {
    auto* rt = o->AddComponent<eng::RectTransform>();
    rt->SetFixed(anchor, size, pos);
    return rt;
}

// Builds the whole scene anew on each call, warms it up, then measures only the loop over state.
// The allocation counter is read around that same loop, so setup costs enter neither the time nor
// the count.
void BM_RenderBattleFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    eng::Input::SetScreenSize(1920, 1080);
    eng::Scene scene;
    eng::HeadlessRenderDevice device(1920, 1080);
    eng::HeadlessTextRasterizer text;
    eng::TextureAtlas atlas(device);
    eng::Renderer renderer(scene, device, atlas, &text);
    // 64 x 64 pixels of four bytes, all 255. The aircraft and the HUD icons share this one sprite.
    std::vector<uint8_t> px(64 * 64 * 4, 255);
    const eng::Sprite plane = atlas.Add("Plane", 64, 64, px.data());

    eng::SceneObject* camObj = scene.CreateObject("Main Camera");
    camObj->AddComponent<eng::Camera>()->orthographicSize = 20;
    // The fixed seed gives the same layout on every run, which keeps results comparable.
    std::mt19937 rng(5);
    std::uniform_real_distribution<float> pos(-60, 60);
    std::vector<eng::SceneObject*> planes;
    for (int i = 0; i < count; ++i) {
        eng::SceneObject* o = scene.CreateObject("Plane");
        o->transform().SetPosition({pos(rng), pos(rng)});
        o->AddComponent<eng::SpriteRenderer>(plane, i % 4);
        planes.push_back(o);
    }
    // A name label and a gauge that fly with the first aircraft.
    eng::SceneObject* tag = scene.CreateObject("Tag", planes[0]);
    // At a scale of 0.01 the 300 x 100 tag covers 3 x 1 world units.
    tag->transform().SetLocalScale({0.01f, 0.01f, 1});
    tag->AddComponent<eng::RectTransform>()->sizeDelta = {300, 100};
    tag->AddComponent<eng::Canvas>()->renderMode = eng::CanvasRenderMode::WorldSpace;
    Place(scene.CreateObject("Name", tag), {0.5f, 1}, {300, 50}, {})
        ->sceneObject()
        .AddComponent<eng::TextLabel>("\xEC\x97\x90\xEC\x9D\xB4\xEC\x8A\xA4 Ace", 36);
    auto* gauge = Place(scene.CreateObject("Gauge", tag), {0.5f, 0}, {200, 16}, {})
                      ->sceneObject()
                      .AddComponent<eng::Image>();
    gauge->type = eng::Image::Type::Filled;
    gauge->fillMethod = eng::Image::FillMethod::Horizontal;

    eng::SceneObject* hud = scene.CreateObject("HUD");
    hud->AddComponent<eng::RectTransform>();
    hud->AddComponent<eng::Canvas>();
    hud->AddComponent<eng::CanvasScaler>();
    // Icons step left from the right edge: the first at -80, the last at -80 - 7 * 140 = -1060. At
    // 120 wide, they leave gaps of 20.
    for (int i = 0; i < 8; ++i)
        Place(scene.CreateObject("Icon", hud), {1, 1}, {120, 120}, {-80.0f - i * 140.0f, -80})
            ->sceneObject()
            .AddComponent<eng::Image>(plane);
    auto* cool = Place(scene.CreateObject("Skill", hud), {1, 0}, {200, 200}, {-150, 150})
                     ->sceneObject()
                     .AddComponent<eng::Image>();
    cool->type = eng::Image::Type::Filled;
    auto* score = Place(scene.CreateObject("Score", hud), {0, 1}, {600, 80}, {320, -60})
                      ->sceneObject()
                      .AddComponent<eng::TextLabel>();
    score->outline = true;
    // Reserved once and reused: clear keeps the capacity, and "Score " with four digits needs only
    // 10 characters, so building the text never allocates.
    std::string scoreText;
    scoreText.reserve(32);

    int frame = 0;
    // One complete frame, used for both warm-up and measurement, so the measured work is the same
    // as what was warmed up.
    const auto step = [&] {
        ++frame;
        for (size_t i = 0; i < planes.size(); ++i) {
            eng::Transform& t = planes[i]->transform();
            // Each aircraft turns one degree per frame and is one degree ahead of the one before
            // it, so every transform changes in every frame.
            t.SetLocalEulerAngles({0, 0, static_cast<float>((frame + i) % 360)});
            t.Translate({0.01f, 0.005f, 0});
        }
        // Follows the first aircraft after it has moved, so its tag stays in view. Only x and y
        // are taken from it; z comes from the added offset.
        camObj->transform().SetPosition(eng::Vec3(planes[0]->transform().position().xy()) +
                                        eng::Vec3{0, 0, -10});
        // Both fills run from 0 to just under 1 and start over: at frame 90 the cool-down is at
        // 0.75 and the gauge at 0.5.
        cool->fillAmount = static_cast<float>(frame % 120) / 120.0f;
        gauge->fillAmount = static_cast<float>(frame % 60) / 60.0f;
        scoreText.clear();
        scoreText += "Score ";
        // The value stays within 1000 to 9999, so there are always four digits. Frame 234 gives
        // 1234, and d picks 1, 2, 3 and 4 in turn.
        for (int v = 1000 + frame % 9000, d = 1000; d > 0; d /= 10)
            scoreText += static_cast<char>('0' + (v / d) % 10);
        score->SetText(scoreText);
        renderer.Render();
        device.Present();
    };
    // Every glyph of the score seen once, buffers at full size.
    score->SetText("Score 0123456789");
    renderer.Render();
    // 200 steps take the cool-down and the gauge through at least one full cycle before counting
    // begins.
    for (int i = 0; i < 200; ++i) step();

    // Must stay after the warm-up, or growing buffers would be charged to the steady frames.
    const uint64_t before = bench::AllocationCounter::Allocations();
    long drawCalls = 0;
    for (auto _ : state) {
        step();
        drawCalls += device.stats().drawCalls;
    }
    const double frames = static_cast<double>(state.iterations());
    // The right side is evaluated before the counter is inserted into the map, so that insertion
    // is not counted. BenchMain's summary looks this counter up by name.
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCounter::Allocations() - before) / frames;
    state.counters["draw_calls"] = static_cast<double>(drawCalls) / frames;
    // This figure and the next describe the last frame only; the two above are averages.
    state.counters["sprites_drawn"] = renderer.lastFrame().sprites;
    state.counters["culled"] = renderer.lastFrame().culled;
}
BENCHMARK(BM_RenderBattleFrame)->Arg(250)->Arg(2500)->Unit(benchmark::kMicrosecond);

} // namespace
