// A steady battle-sized frame: 1 000 objects that move and turn, each with a trigger collider and
// two routines (a timed wait loop and a once-a-frame loop). Reports the frame cost and the heap
// allocations per frame, which must be zero.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>

#include "AllocationCounter.hpp"
#include "engine/core/Routine.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Wait.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/TriggerWorld.hpp"

namespace {

// Builds a scene of drifting circles, ticks it until its buffers have grown, then times
// Scene::Tick alone at a fixed 1/60 s step. Each Drifter moves in Update, turns in LateUpdate and
// counts its trigger entries and routine resumes. The benchmark reads those counters, and the
// global allocation count, on either side of the timed loop to get per-frame figures.
constexpr float kHalfArena = 150;

struct Drifter : eng::Component {
    eng::Vec2 velocity;
    float turnRate = 0, angle = 0;
    long contacts = 0, pulses = 0, frames = 0;
    // One Wait object serves the whole loop in Pulse; at 1/60 s a frame, 0.25 s comes to about 15
    // frames.
    eng::Wait pulseDelay{0.25f};

    void Start() override {
        StartRoutine(Pulse());
        StartRoutine(CountFrames());
    }
    void Update() override {
        eng::Vec3 p = transform().localPosition();
        p += eng::Vec3(velocity * eng::Time::deltaTime);
        // The position isn't clamped, only the velocity flips: at speed 12 a step is 0.2, so a
        // drifter ends at most about 0.2 outside and the next equal step takes it back. This
        // relies on a constant frame time; a shorter next step could leave it outside and flip it
        // again.
        if (p.x < -kHalfArena || p.x > kHalfArena) velocity.x = -velocity.x;
        if (p.y < -kHalfArena || p.y > kHalfArena) velocity.y = -velocity.y;
        transform().SetLocalPosition(p);
    }
    void LateUpdate() override {
        angle += turnRate * eng::Time::deltaTime;
        transform().SetLocalRotation(eng::Quat::EulerZ(angle));
    }
    void OnTriggerEnter2D(eng::Collider2D&) override { ++contacts; }

    eng::Routine Pulse() {
        for (;;) {
            co_await pulseDelay;
            ++pulses;
        }
    }
    eng::Routine CountFrames() {
        for (;;) {
            co_await eng::NextFrame{};
            ++frames;
        }
    }
};

void BM_SceneTickSteadyState(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    // Read before the scene exists, so the check after the warm-up can tell a working counter from
    // one that would report zero whatever happens.
    const uint64_t setupStart = bench::AllocationCounter::Allocations();
    eng::Scene scene;
    eng::TriggerWorld::Of(scene).SetBounds({-kHalfArena, -kHalfArena}, {kHalfArena, kHalfArena}, 4);
    // Layers are handed out as i % 3, so objects 1 and 2 ignore each other while both still meet
    // object 0.
    eng::TriggerWorld::Of(scene).SetLayerCollision(1, 2, false);
    // A fixed seed gives each run the same layout, and so comparable contact counts.
    std::mt19937 rng(1000);
    std::uniform_real_distribution<float> pos(-kHalfArena, kHalfArena), speed(-12, 12), turn(-90, 90),
        radius(1, 2);
    std::vector<Drifter*> drifters;
    for (int i = 0; i < count; ++i) {
        eng::SceneObject* o = scene.CreateObject("drifter");
        o->SetLayer(i % 3);
        o->transform().SetPosition({pos(rng), pos(rng)});
        o->AddComponent<eng::Collider2D>(eng::Collider2DDef{eng::ColliderShape::Circle, radius(rng), {}, {}});
        Drifter* d = o->AddComponent<Drifter>();
        d->velocity = {speed(rng), speed(rng)};
        d->turnRate = turn(rng);
        drifters.push_back(d);
    }
    constexpr float kFrame = 1.0f / 60;
    for (int i = 0; i < 600; ++i) scene.Tick(kFrame); // ten seconds: pools and buffers reach their size

    if (bench::AllocationCounter::Allocations() == setupStart) {
        state.SkipWithError("the allocation counter saw no allocation while building the scene");
        return;
    }
    long contactsBefore = 0;
    for (Drifter* d : drifters) contactsBefore += d->contacts;
    const uint64_t allocationsBefore = bench::AllocationCounter::Allocations();
    for (auto _ : state) scene.Tick(kFrame);
    // Taken before the counters below are filled in, as adding to that map allocates.
    const uint64_t allocations = bench::AllocationCounter::Allocations() - allocationsBefore;
    long contacts = 0, pulses = 0;
    for (Drifter* d : drifters) {
        contacts += d->contacts;
        pulses += d->pulses;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["contacts_per_frame"] = static_cast<double>(contacts - contactsBefore) / frames;
    // A total since the scene began, warm-up included: roughly 40 per drifter before timing
    // starts.
    state.counters["pulses"] = static_cast<double>(pulses);
}
BENCHMARK(BM_SceneTickSteadyState)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
