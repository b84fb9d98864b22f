// The battle world as the game runs it, headless: computer aircraft, score targets, coins and every
// shot in flight, at the normal size and scaled ten and a hundred times (arena, targets and coins
// alike). Reports the frame cost and the heap allocations of a steady frame, which must be zero.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/AllocationCounter.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/storage/MemoryPreferenceBackend.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/field/BulletManager.hpp"
#include "game/scene/GameWorld.hpp"

namespace {

// Google Benchmark calls a benchmark several times while it settles on an iteration count. The
// world of each size is built and warmed up once and kept for the next call, so a 2 500-aircraft
// run costs one warm-up, not one per call. (One world at a time: the game's state is per thread.)
struct WarmWorld {
    int ai = 0;
    std::unique_ptr<GameWorld> world;
    std::string error;
};

GameWorld* WarmWorldOf(int ai, std::string& error) {
    // Left to the end of the process on purpose: the game's statics may be gone before a static here.
    static WarmWorld& warm = *new WarmWorld;
    if (warm.ai == ai && warm.world) return warm.world.get();
    warm.world.reset();
    warm.ai = ai;
    eng::Log::SetConsoleLevel(eng::LogLevel::Error);
    eng::PreferenceStore::SetDefault(std::make_unique<eng::MemoryPreferenceBackend>());
    GameOptions options;
    options.seed = 3;
    options.aiCount = ai;
    warm.world = GameWorld::Create(options, warm.error);
    if (!warm.world) {
        error = warm.error;
        return nullptr;
    }
    // Warm up until every aircraft, target and coin is out and the pools have grown to the peak.
    const float dt = 1.0f / 60.0f;
    for (int i = 0; i < 60 * 150; ++i) {
        eng::Input::BeginFrame();
        warm.world->Tick(dt);
    }
    return warm.world.get();
}

void BM_BattleWorldFrame(benchmark::State& state) {
    const int ai = static_cast<int>(state.range(0));
    std::string error;
    GameWorld* world = WarmWorldOf(ai, error);
    if (!world) {
        state.SkipWithError(error.c_str());
        return;
    }
    const float dt = 1.0f / 60.0f;
    const uint64_t allocBefore = bench::AllocationCounter::Allocations();
    int64_t frames = 0;
    size_t bullets = 0;
    for (auto _ : state) {
        eng::Input::BeginFrame();
        world->Tick(dt);
        ++frames;
        bullets += BulletManager::mTotalBulletList.size();
    }
    const uint64_t allocs = bench::AllocationCounter::Allocations() - allocBefore;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocs) / static_cast<double>(std::max<int64_t>(1, frames));
    state.counters["live_bullets"] =
        static_cast<double>(bullets) / static_cast<double>(std::max<int64_t>(1, frames));
}
BENCHMARK(BM_BattleWorldFrame)->Arg(25)->Arg(250)->Arg(2500)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

} // namespace
