#include "app/common/DemoScene.hpp"

#include <cstdio>

#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Wait.hpp"
#include "engine/physics/Collider2D.hpp"

namespace demo {
namespace {

class Orbit : public eng::Component {
public:
    Orbit(float radius, float speed) : mRadius(radius), mSpeed(speed) {}
    void Update() override {
        mAngle += mSpeed * eng::Time::deltaTime;
        transform().SetLocalPosition({mRadius * std::cos(mAngle), mRadius * std::sin(mAngle), 0});
    }

private:
    float mRadius, mSpeed, mAngle = 0;
};

class Counter : public eng::Component {
public:
    explicit Counter(DemoReport& r) : mReport(r) {}
    void Start() override { StartRoutine(Beacon()); }
    void OnTriggerEnter2D(eng::Collider2D& other) override {
        ++mReport.contacts;
        std::printf("  %6.2fs  %s touches %s\n", eng::Time::time, sceneObject().name().c_str(),
                    other.sceneObject().name().c_str());
    }

private:
    eng::Routine Beacon() {
        for (;;) {
            co_await mEverySecond;
            ++mReport.beacons;
        }
    }
    DemoReport& mReport;
    eng::Wait mEverySecond{1.0f};
};

} // namespace

DemoReport RunDemoScene(float seconds) {
    DemoReport report;
    eng::Random::Seed(7);
    eng::Time::Reset();
    {
        eng::Scene scene;
        scene.BeginLoad();
        eng::SceneObject* hub = scene.CreateObject("Hub");
        hub->AddComponent<eng::Collider2D>(eng::Collider2DDef{.radius = 1.0f});
        hub->AddComponent<Counter>(report);
        const float radii[] = {1.5f, 2.5f, 4.0f};
        const float speeds[] = {2.0f, -1.3f, 0.7f};
        for (int i = 0; i < 3; ++i) {
            eng::SceneObject* p = scene.CreateObject("Probe" + std::to_string(i + 1));
            p->AddComponent<Orbit>(radii[i] + eng::Random::Range(0.0f, 0.2f), speeds[i]);
            p->AddComponent<eng::Collider2D>(eng::Collider2DDef{.radius = 0.8f});
            p->AddComponent<Counter>(report);
        }
        scene.EndLoad();
        const float dt = 1.0f / 60.0f;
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

} // namespace demo
