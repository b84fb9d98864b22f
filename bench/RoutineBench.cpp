// Cost of resuming routines: many routines, each waiting one frame in a loop, resumed by the
// scheduler's routine step as a frame runs it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "engine/core/Routine.hpp"
#include "engine/core/RoutineScheduler.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Wait.hpp"

namespace {

struct Looper : eng::Component {
    long ticks = 0;
    void Tick() { ++ticks; }
    eng::Wait wait{0.0f};
    eng::Routine EveryFrame() {
        for (;;) {
            ++ticks;
            co_await eng::NextFrame{};
        }
    }
    eng::Routine EveryWait() {
        for (;;) {
            ++ticks;
            co_await wait;
        }
    }
};

// range(0): routines; range(1): 0 waits with NextFrame, 1 with a reusable Wait of 0 s, 2 is a
// per-frame tick (StartEveryFrame) in place of the NextFrame loop.
void BM_RoutineResume(benchmark::State& state) {
    const int routines = static_cast<int>(state.range(0));
    const int64_t kind = state.range(1);
    eng::Scene scene;
    constexpr int kPerComponent = 100;
    std::vector<Looper*> loopers;
    for (int i = 0; i < routines; i += kPerComponent) {
        auto* l = scene.CreateObject("looper")->AddComponent<Looper>();
        loopers.push_back(l);
        for (int k = 0; k < kPerComponent && i + k < routines; ++k) {
            if (kind == 2)
                l->StartEveryFrame<&Looper::Tick>();
            else
                l->StartRoutine(kind == 1 ? l->EveryWait() : l->EveryFrame());
        }
    }
    auto& scheduler = scene.routines();
    long before = 0;
    for (Looper* l : loopers) before += l->ticks;
    const auto t0 = std::chrono::steady_clock::now();
    for (auto _ : state) {
        eng::Time::Advance(1.0f / 60);
        scheduler.ResumeDue();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    long after = 0;
    for (Looper* l : loopers) after += l->ticks;
    const double steps = static_cast<double>(state.iterations());
    state.counters["ns_per_routine"] = seconds * 1e9 / (steps * routines);
    // Every routine must have run once per step, or the figure above means nothing.
    state.counters["resumes_per_step"] = static_cast<double>(after - before) / steps;
}
BENCHMARK(BM_RoutineResume)
    ->Args({10000, 0})
    ->Args({10000, 1})
    ->Args({10000, 2})
    ->Args({100000, 0})
    ->Unit(benchmark::kMicrosecond);

} // namespace
