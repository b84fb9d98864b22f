// Trigger contact cost: our grid against Box2D 2.4.1's dynamic-tree broad phase on the same moving
// circles. Only the contact work is timed; moving the circles is the same for both and left out.
// The resting-mix loops keep three in five circles still, as a battle keeps its score targets and
// coins, and move only the rest (Box2D too moves only the proxies that moved).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/physics/TriggerWorld.hpp"

#ifdef VANTOR_HAVE_BOX2D
#include <box2d/box2d.h>
#endif

namespace {

using Clock = std::chrono::steady_clock;

// Circles drifting through a square arena and bouncing off its walls. The density is that of
// 2 500 circles in a 300 x 300 arena; speeds span a slow aircraft to a bullet.
struct Swarm {
    struct Mover {
        float x, y, vx, vy, r;
    };
    std::vector<Mover> movers;
    float half = 0;

    // Every `restOf` of five circles stays where it is.
    explicit Swarm(int count, int restOf = 0) {
        half = 150.0f * std::sqrt(count / 2500.0f);
        std::mt19937 rng(20261222u + static_cast<uint32_t>(count));
        std::uniform_real_distribution<float> pos(-half + 2, half - 2), radius(1, 2), speed(2, 18),
            angle(0, 6.2831853f);
        movers.resize(static_cast<size_t>(count));
        for (Mover& m : movers) {
            const float s = speed(rng), a = angle(rng);
            m = {pos(rng), pos(rng), s * std::cos(a), s * std::sin(a), radius(rng)};
        }
        for (size_t i = 0; i < movers.size(); ++i)
            if (static_cast<int>(i % 5) < restOf) movers[i].vx = movers[i].vy = 0;
    }
    static bool Rests(const Mover& m) { return m.vx == 0 && m.vy == 0; }
    void Move(float dt) {
        for (Mover& m : movers) {
            m.x += m.vx * dt;
            m.y += m.vy * dt;
            if (m.x - m.r < -half || m.x + m.r > half) {
                m.vx = -m.vx;
                m.x = std::clamp(m.x, -half + m.r, half - m.r);
            }
            if (m.y - m.r < -half || m.y + m.r > half) {
                m.vy = -m.vy;
                m.y = std::clamp(m.y, -half + m.r, half - m.r);
            }
        }
    }
};

constexpr float kStep = 1.0f / 60;
constexpr float kCellSize = 4; // about the diameter of the largest circle

struct OurWorld {
    eng::Scene scene;
    std::vector<eng::Transform*> transforms;

    explicit OurWorld(const Swarm& swarm) {
        eng::TriggerWorld::Of(scene).SetBounds({-swarm.half, -swarm.half}, {swarm.half, swarm.half},
                                               kCellSize);
        for (const Swarm::Mover& m : swarm.movers) {
            eng::SceneObject* o = scene.CreateObject("c");
            o->transform().SetPosition({m.x, m.y});
            o->AddComponent<eng::Collider2D>(eng::Collider2DDef{eng::ColliderShape::Circle, m.r, {}, {}});
            transforms.push_back(&o->transform());
        }
    }
    void Sync(const Swarm& swarm) {
        for (size_t i = 0; i < transforms.size(); ++i)
            if (!Swarm::Rests(swarm.movers[i]))
                transforms[i]->SetLocalPosition({swarm.movers[i].x, swarm.movers[i].y, 0});
    }
    double TimedStep() {
        const auto t0 = Clock::now();
        eng::TriggerWorld::Of(scene).Step();
        return std::chrono::duration<double>(Clock::now() - t0).count();
    }
};

#ifdef VANTOR_HAVE_BOX2D
// Collects the pairs the broad phase hands over, as Box2D's contact manager would receive them.
struct PairCollector {
    std::vector<std::pair<void*, void*>> pairs;
    void AddPair(void* a, void* b) { pairs.emplace_back(a, b); }
};

struct Box2DWorld {
    b2BroadPhase broadPhase;
    std::vector<int32> proxies;
    std::vector<b2AABB> last;
    PairCollector collector;

    static b2AABB BoundsOf(const Swarm::Mover& m) {
        b2AABB box;
        box.lowerBound.Set(m.x - m.r, m.y - m.r);
        box.upperBound.Set(m.x + m.r, m.y + m.r);
        return box;
    }
    explicit Box2DWorld(const Swarm& swarm) {
        collector.pairs.reserve(swarm.movers.size() * 4);
        for (size_t i = 0; i < swarm.movers.size(); ++i) {
            last.push_back(BoundsOf(swarm.movers[i]));
            proxies.push_back(broadPhase.CreateProxy(last.back(), reinterpret_cast<void*>(i + 1)));
        }
        broadPhase.UpdatePairs(&collector);
    }
    // What b2Fixture::Synchronize and b2ContactManager::FindNewContacts do each step: move every
    // proxy by its swept bounds (the tree fattens them), then query the moved ones for pairs.
    double TimedStep(const Swarm& swarm) {
        const auto t0 = Clock::now();
        for (size_t i = 0; i < proxies.size(); ++i) {
            if (Swarm::Rests(swarm.movers[i])) continue;
            const b2AABB now = BoundsOf(swarm.movers[i]);
            b2AABB swept;
            swept.Combine(last[i], now);
            broadPhase.MoveProxy(proxies[i], swept, now.GetCenter() - last[i].GetCenter());
            last[i] = now;
        }
        collector.pairs.clear();
        broadPhase.UpdatePairs(&collector);
        return std::chrono::duration<double>(Clock::now() - t0).count();
    }
};
#endif

void Warm(Swarm& swarm, OurWorld& ours) {
    for (int i = 0; i < 30; ++i) {
        swarm.Move(kStep);
        ours.Sync(swarm);
        ours.TimedStep();
    }
}

void StepLoop(benchmark::State& state, int restOf) {
    const int n = static_cast<int>(state.range(0));
    Swarm swarm(n, restOf);
    OurWorld ours(swarm);
    Warm(swarm, ours);
    double total = 0, pairs = 0;
    for (auto _ : state) {
        swarm.Move(kStep);
        ours.Sync(swarm);
        const double t = ours.TimedStep();
        state.SetIterationTime(t);
        total += t;
        pairs += static_cast<double>(eng::TriggerWorld::Of(ours.scene).pairCount());
    }
    const double steps = static_cast<double>(state.iterations());
    state.counters["ns_per_collider"] = total * 1e9 / (steps * n);
    state.counters["pairs"] = pairs / steps;
}
void BM_TriggerWorldStep(benchmark::State& state) {
    StepLoop(state, 0);
}
void BM_TriggerWorldRestingMix(benchmark::State& state) {
    StepLoop(state, 3);
}
BENCHMARK(BM_TriggerWorldStep)
    ->Arg(250)
    ->Arg(2500)
    ->Arg(25000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerWorldRestingMix)->Arg(2500)->Arg(25000)->UseManualTime()->Unit(benchmark::kMicrosecond);

#ifdef VANTOR_HAVE_BOX2D
void BM_Box2DBroadPhase(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Swarm swarm(n);
    Box2DWorld box2d(swarm);
    for (int i = 0; i < 30; ++i) {
        swarm.Move(kStep);
        box2d.TimedStep(swarm);
    }
    double total = 0;
    for (auto _ : state) {
        swarm.Move(kStep);
        const double t = box2d.TimedStep(swarm);
        state.SetIterationTime(t);
        total += t;
    }
    state.counters["ns_per_collider"] = total * 1e9 / (static_cast<double>(state.iterations()) * n);
}
BENCHMARK(BM_Box2DBroadPhase)
    ->Arg(250)
    ->Arg(2500)
    ->Arg(25000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// Both on the very same positions in one loop, so the ratio is not skewed by two separate runs.
void VsBox2DLoop(benchmark::State& state, int restOf) {
    const int n = static_cast<int>(state.range(0));
    Swarm swarm(n, restOf);
    OurWorld ours(swarm);
    Box2DWorld box2d(swarm);
    Warm(swarm, ours);
    for (int i = 0; i < 30; ++i) box2d.TimedStep(swarm);
    double oursTotal = 0, box2dTotal = 0;
    for (auto _ : state) {
        swarm.Move(kStep);
        ours.Sync(swarm);
        const double a = ours.TimedStep();
        const double b = box2d.TimedStep(swarm);
        state.SetIterationTime(a + b);
        oursTotal += a;
        box2dTotal += b;
    }
    const double per = 1e9 / (static_cast<double>(state.iterations()) * n);
    state.counters["ours_ns_per_collider"] = oursTotal * per;
    state.counters["box2d_ns_per_collider"] = box2dTotal * per;
    state.counters["ratio_vs_box2d"] = box2dTotal / oursTotal;
}
void BM_TriggerWorldVsBox2D(benchmark::State& state) {
    VsBox2DLoop(state, 0);
}
void BM_TriggerWorldVsBox2DRestingMix(benchmark::State& state) {
    VsBox2DLoop(state, 3);
}
BENCHMARK(BM_TriggerWorldVsBox2D)
    ->Arg(250)
    ->Arg(2500)
    ->Arg(25000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TriggerWorldVsBox2DRestingMix)
    ->Arg(2500)
    ->Arg(25000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
#endif

} // namespace
