/*
 * Sets up a small scene in two forms: RunDemoScene steps one without drawing and returns its
 * counts, BuildDemoScene fills the caller's scene with a camera, sprites and text. Orbit moves the
 * probes, Counter adds contacts and beacon ticks to one shared DemoReport, and in the drawn form
 * DemoHud reads the same report back into a label. The pictures come from Disc and Dart, which
 * compute them pixel by pixel for the atlas.
 */
#include "app/common/DemoScene.hpp"

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Wait.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextureAtlas.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"

namespace demo {
namespace {

class Orbit : public eng::Component {
public:
    Orbit(float radius, float speed) : mRadius(radius), mSpeed(speed) {}
    void Update() override {
        // Radians, as cos and sin expect: a speed of 2.0 takes about 3.14 s for a full circle, and
        // a negative one goes round the other way.
        mAngle += mSpeed * eng::Time::deltaTime;
        transform().SetLocalPosition({mRadius * std::cos(mAngle), mRadius * std::sin(mAngle), 0});
        transform().SetLocalRotation(
            eng::Quat::Euler(0, 0, mAngle * eng::kRad2Deg + (mSpeed > 0 ? 90.0f : -90.0f)));
    }

private:
    float mRadius, mSpeed, mAngle = 0;
};

// Counts for the whole scene, not for its own object: the Counters of a scene write to the same
// report. With one on the hub and on each of three probes, beacons grows by four per round of
// waits.
class Counter : public eng::Component {
public:
    explicit Counter(DemoReport& r, bool verbose) : mReport(r), mVerbose(verbose) {}
    void Start() override { StartRoutine(Beacon()); }
    void OnTriggerEnter2D(eng::Collider2D& other) override {
        ++mReport.contacts;
        // A quarter of a second, which the factor 4 in Update turns into a full flash. A new touch
        // during the fade starts it again.
        mFlash = 0.25f;
        if (mVerbose)
            std::printf("  %6.2fs  %s touches %s\n", eng::Time::time, sceneObject().name().c_str(),
                        other.sceneObject().name().c_str());
    }
    void Update() override {
        // A touch flashes the sprite white for a moment.
        if (!mSprite) mSprite = sceneObject().GetComponent<eng::SpriteRenderer>();
        // The objects of RunDemoScene carry no sprite: they stop here and still count.
        if (!mSprite) return;
        // The alpha of -1 marks the base colour as not yet taken. It is read once, before the
        // first tint is written below, or a half-faded white would become the base.
        if (mBase.a < 0) mBase = mSprite->color;
        mFlash = std::max(0.0f, mFlash - eng::Time::deltaTime);
        // With 0.125 s left the sprite is halfway to white, and at 0 it is back to its base
        // colour.
        mSprite->color = eng::Color::Lerp(mBase, eng::Color::White(), mFlash * 4.0f > 1 ? 1 : mFlash * 4.0f);
    }

private:
    eng::Routine Beacon() {
        // Endless but not blocking: co_await suspends the routine until the wait is over, and the
        // scene goes on meanwhile.
        for (;;) {
            co_await mEverySecond;
            ++mReport.beacons;
        }
    }
    DemoReport& mReport;
    bool mVerbose;
    eng::Wait mEverySecond{1.0f};
    eng::SpriteRenderer* mSprite = nullptr;
    eng::Color mBase{0, 0, 0, -1};
    float mFlash = 0;
};

// Shows the running counts and quits on the back key.
class DemoHud : public eng::Component {
public:
    DemoHud(DemoReport& r, eng::TextLabel& label, eng::Platform& platform)
        : mReport(r), mLabel(label), mPlatform(platform) {}
    void Update() override {
        if (eng::Input::GetBackKeyDown() && mPlatform.shell) mPlatform.shell->Quit();
        // The text is rebuilt only when a count has changed. Both shown values start at -1, so the
        // first update always writes the zeros.
        if (mReport.contacts == mShown && mShownBeacons == mReport.beacons) return;
        mShown = mReport.contacts;
        mShownBeacons = mReport.beacons;
        // In UTF-8 the fixed text takes 18 bytes and each int at most 11, so the 64 bytes can't
        // cut a character in half.
        std::snprintf(mText, sizeof mText, "접촉 %d · 신호 %d", mShown, mShownBeacons);
        mLabel.SetText(mText);
    }

private:
    DemoReport& mReport;
    eng::TextLabel& mLabel;
    eng::Platform& mPlatform;
    int mShown = -1, mShownBeacons = -1;
    char mText[64] = {};
};

// Pictures drawn at start, anti-aliased by coverage of each pixel's distance to the edge.
std::vector<uint8_t> Disc(int size, eng::Color fill, eng::Color rim, float rimWidth) {
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
    // The radius stays one pixel inside the picture to leave room for the soft edge: size 128
    // gives centre 64 and radius 63.
    const float c = size * 0.5f, r = size * 0.5f - 1.0f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - c, y + 0.5f - c);
            // Coverage falls from 1 to 0 across one pixel around the edge. With radius 63, a
            // distance of 62.5 gives 1, 63 gives 0.5 and 63.5 gives 0.
            const float cover = eng::math::Clamp01(r - d + 0.5f);
            // The same ramp at the inner side of the rim: for a rim of 10 the colours are mixed
            // half and half at distance 53.
            const float rimT = eng::math::Clamp01(d - (r - rimWidth) + 0.5f);
            const eng::Color col = eng::Color::Lerp(fill, rim, rimT);
            const uint32_t p = col.WithAlpha(col.a * cover).ToRgba8();
            // Taking the bytes out by shifts, lowest first, gives the same order in memory on any
            // processor.
            for (int k = 0; k < 4; ++k)
                px[(static_cast<size_t>(y) * size + x) * 4 + k] = (p >> (8 * k)) & 0xFF;
        }
    return px;
}

// An arrow-head aircraft pointing up, for the probes.
std::vector<uint8_t> Dart(int size, eng::Color fill) {
    std::vector<uint8_t> px(static_cast<size_t>(size) * size * 4);
    // Corners in a unit square with y upwards: a is the nose, b and d the tail tips, m the notch
    // between them.
    const eng::Vec2 a{0.5f, 0.95f}, b{0.92f, 0.1f}, m{0.5f, 0.3f}, d{0.08f, 0.1f};
    const auto edge = [](eng::Vec2 p, eng::Vec2 q, eng::Vec2 s) {
        // The normal is the edge turned a quarter to the left, so the result is a signed distance,
        // positive on the left of p to q. The corners must therefore be listed counter-clockwise
        // for the inside to be positive on all three edges.
        const eng::Vec2 e = q - p, n{-e.y, e.x};
        return ((s.x - p.x) * n.x + (s.y - p.y) * n.y) / std::sqrt(n.x * n.x + n.y * n.y);
    };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Rows run downwards while the corners use y upwards, hence the flip; the halves
            // sample the middle of the pixel.
            const eng::Vec2 s{(x + 0.5f) / size, 1.0f - (y + 0.5f) / size};
            // Inside both halves of the concave dart: the triangles a-m-b and a-d-m.
            const float px1 = std::min({edge(a, m, s), edge(m, b, s), edge(b, a, s)}) * size;
            const float px2 = std::min({edge(a, d, s), edge(d, m, s), edge(m, a, s)}) * size;
            // The larger distance joins the two triangles. At size 96 the pixel centres nearest
            // their shared line a-m are half a pixel off, and 0.5 + 0.5 gives full cover, so no
            // seam shows down the middle.
            const float cover = eng::math::Clamp01(std::max(px1, px2) + 0.5f);
            const uint32_t p = fill.WithAlpha(cover).ToRgba8();
            for (int k = 0; k < 4; ++k)
                px[(static_cast<size_t>(y) * size + x) * 4 + k] = (p >> (8 * k)) & 0xFF;
        }
    return px;
}

} // namespace

DemoReport RunDemoScene(float seconds) {
    DemoReport report;
    // Seed and clock are set before the scene exists, because the orbit radii below draw on the
    // random generator.
    eng::Random::Seed(7);
    eng::Time::Reset();
    {
        // In a block of its own: the Counters keep a reference to report, and the scene is
        // destroyed before the summary is written and the report returned.
        eng::Scene scene;
        scene.BeginLoad();
        eng::SceneObject* hub = scene.CreateObject("Hub");
        hub->AddComponent<eng::Collider2D>(eng::Collider2DDef{.radius = 1.0f});
        hub->AddComponent<Counter>(report, true);
        // Chosen so that things meet: probe 1, at 1.5 to 1.7, stays within the 1.0 + 0.8 at which
        // it overlaps the hub, and its path is at most 1.2 from that of probe 2, less than their
        // two radii of 0.8.
        const float radii[] = {1.5f, 2.5f, 4.0f};
        const float speeds[] = {2.0f, -1.3f, 0.7f};
        for (int i = 0; i < 3; ++i) {
            eng::SceneObject* p = scene.CreateObject("Probe" + std::to_string(i + 1));
            p->AddComponent<Orbit>(radii[i] + eng::Random::Range(0.0f, 0.2f), speeds[i]);
            p->AddComponent<eng::Collider2D>(eng::Collider2DDef{.radius = 0.8f});
            p->AddComponent<Counter>(report, true);
        }
        scene.EndLoad();
        const float dt = 1.0f / 60.0f;
        // Steps by a fixed dt, not by a clock, so the number of frames depends on seconds alone.
        // Zero or less runs no frame.
        for (float t = 0; t < seconds; t += dt) {
            scene.Tick(dt);
            ++report.frames;
        }
    }
    char buf[160];
    std::snprintf(buf, sizeof buf, "demo: %d frames, %d beacon ticks, %d trigger contacts", report.frames,
                  report.beacons, report.contacts);
    report.text = buf;
    return report;
}

void BuildDemoScene(eng::Scene& scene, eng::TextureAtlas& atlas, eng::Platform& platform,
                    DemoReport& report) {
    const eng::Color cyan = eng::Color::Rgba8(64, 200, 255), blue = eng::Color::Rgba8(30, 110, 220);
    const eng::Color orange = eng::Color::Rgba8(255, 140, 60), red = eng::Color::Rgba8(230, 60, 60);
    const eng::Color arena = eng::Color::Rgba8(12, 20, 38);

    eng::SceneObject* camObj = scene.CreateObject("Main Camera");
    camObj->transform().SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<eng::Camera>();
    cam->orthographicSize = 6;
    cam->backgroundColor = arena;

    // A faint grid and a visible border, as the arena will have.
    const eng::Sprite white = atlas.white();
    const float half = 9.0f;
    // Nineteen positions on each of two axes make 38 lines. The outermost, at -9 and 9, are the
    // border, so the range has to match half.
    for (int i = -9; i <= 9; ++i) {
        for (int axis = 0; axis < 2; ++axis) {
            eng::SceneObject* line = scene.CreateObject("Grid");
            const bool border = i == -9 || i == 9;
            const float w = border ? 0.08f : 0.025f;
            line->transform().SetPosition(axis == 0 ? eng::Vec3{static_cast<float>(i), 0, 0}
                                                    : eng::Vec3{0, static_cast<float>(i), 0});
            const eng::Vec2 px = white.pixelSize();
            line->transform().SetLocalScale(axis == 0 ? eng::Vec3{w * 100 / px.x, 2 * half * 100 / px.y, 1}
                                                      : eng::Vec3{2 * half * 100 / px.x, w * 100 / px.y, 1});
            auto* s = line->AddComponent<eng::SpriteRenderer>(white, -10);
            s->color = border ? eng::Color::Rgba8(90, 140, 220, 200) : eng::Color::Rgba8(60, 90, 150, 60);
        }
    }

    const std::vector<uint8_t> hubPx = Disc(128, blue, cyan, 10);
    // 128 pixels at 64 a unit make the picture 2 units wide, matching the collider's radius of 1.
    const eng::Sprite hubSprite = atlas.Add("Demo/Hub", 128, 128, hubPx.data()).WithPixelsPerUnit(64);
    eng::SceneObject* hub = scene.CreateObject("Hub");
    hub->AddComponent<eng::SpriteRenderer>(hubSprite, 1);
    hub->AddComponent<eng::Collider2D>(eng::Collider2DDef{.radius = 1.0f});
    hub->AddComponent<Counter>(report, false);

    // Neighbouring probes turn in opposite directions and so keep passing each other. Probe 1 is
    // at least 1.7 out, beyond the 1.0 + 0.5 at which it would touch the hub.
    const float radii[] = {1.7f, 2.8f, 4.2f, 5.3f};
    const float speeds[] = {2.0f, -1.3f, 0.7f, -0.5f};
    for (int i = 0; i < 4; ++i) {
        const std::vector<uint8_t> px = Dart(96, i % 2 ? red : orange);
        // Each probe adds its own picture under its own name, 96 / 80 = 1.2 units wide.
        const eng::Sprite dart =
            atlas.Add("Demo/Probe" + std::to_string(i), 96, 96, px.data()).WithPixelsPerUnit(80);
        eng::SceneObject* p = scene.CreateObject("Probe" + std::to_string(i + 1));
        p->AddComponent<eng::SpriteRenderer>(dart, 2);
        p->AddComponent<Orbit>(radii[i] + eng::Random::Range(0.0f, 0.2f), speeds[i]);
        p->AddComponent<eng::Collider2D>(eng::Collider2DDef{.radius = 0.5f});
        p->AddComponent<Counter>(report, false);
    }

    eng::SceneObject* ui = scene.CreateObject("Canvas");
    ui->AddComponent<eng::RectTransform>();
    ui->AddComponent<eng::Canvas>();
    ui->AddComponent<eng::CanvasScaler>()->matchWidthOrHeight = 1;
    // The offsets run inwards from the anchor's corner: {0, 1} is the upper left and goes right
    // and down with {40, -30}, {1, 0} is the lower right and goes left and up with {-40, 30}.
    const auto label = [&](const char* name, std::string text, float size, eng::Vec2 anchor, eng::Vec2 pos,
                           eng::TextAlignment align) {
        eng::SceneObject* o = scene.CreateObject(name, ui);
        o->AddComponent<eng::RectTransform>()->SetFixed(anchor, {900, size * 1.4f}, pos);
        auto* t = o->AddComponent<eng::TextLabel>(std::move(text), size);
        t->alignment = align;
        t->shadow = true;
        return t;
    };
    label("Title", "Vantor.IO", 72, {0, 1}, {40, -30}, eng::TextAlignment::UpperLeft)->color = cyan;
    label("Subtitle", "엔진 데모 — 게임 화면은 곧 나옵니다", 40, {0, 1}, {40, -130},
          eng::TextAlignment::UpperLeft);
    // Starts empty; the first update of DemoHud fills it in.
    eng::TextLabel* counts = label("Counts", "", 40, {1, 0}, {-40, 30}, eng::TextAlignment::LowerRight);
    counts->color = eng::Color::Rgba8(255, 210, 90);
    ui->AddComponent<DemoHud>(report, *counts, platform);
}

} // namespace demo
