// What sound costs. A battle frame with and without a hundred effects asked for in it (the game's
// side: the effect operations, their limits, the voices they start), with the frame's share of
// the mix pulled as a device would; and the mix alone with every voice and every fading tail
// sounding (the device's side), as a share of the time it may take. Both allocate nothing.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/AllocationCounter.hpp"
#include "engine/audio/AudioMixer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/AudioDevice.hpp"
#include "engine/storage/MemoryPreferenceBackend.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/audio/SoundBank.hpp"
#include "game/core/GameSceneManager.hpp"
#include "game/scene/GameWorld.hpp"
#include "game/services/SoundManager.hpp"
#include "game/ui/UIWindowMain.hpp"

namespace {

constexpr int kRate = 48000;
constexpr float kDt = 1.0f / 60.0f;

// Counts as attached, never pulls by itself: the benchmark pulls on its own thread.
class BenchDevice : public eng::AudioDevice {
public:
    bool Open(int, PullCallback) override { return true; }
    void Close() override {}
    int sampleRate() const override { return kRate; }
};

void (*const kEffectOperations[])() = {
    SoundManager::Effect_Button,
    SoundManager::Effect_Machin,
    SoundManager::Effect_Attack,
    SoundManager::Effect_Skill_UP,
    SoundManager::Effect_Destroy_EnemyFlight,
    SoundManager::Effect_Flight_UnLock,
    SoundManager::Effect_MenuWindow_Pop,
    SoundManager::Effect_Skill_HPHeal,
    SoundManager::Effect_Skill_Laser,
    SoundManager::Effect_Skill_Summon,
    SoundManager::Effect_Skill_Shield,
    SoundManager::Effect_Skill_Dash,
    SoundManager::Effect_Skill_Bomb,
    SoundManager::Effect_Coin_Get,
    SoundManager::Effect_LevelUp,
};

struct SoundWorld {
    BenchDevice device;
    std::unique_ptr<eng::AudioMixer> mixer;
    std::unique_ptr<GameWorld> world;
    std::vector<float> out = std::vector<float>(2 * kRate / 60);
    std::string error;

    // Wall time of the last frame's effect requests and of its pull, in seconds, and the heap
    // allocations the two made (the frame's own are the battle's business).
    double requests = 0, pull = 0;
    uint64_t soundAllocations = 0;

    void Frame(int effects) {
        using Clock = std::chrono::steady_clock;
        eng::Input::BeginFrame();
        world->Tick(kDt);
        const uint64_t allocations = bench::AllocationCounter::Allocations();
        const auto began = Clock::now();
        for (int i = 0; i < effects; ++i) {
            if (i % 16 == 15)
                SoundManager::Effect_Explosion({static_cast<float>(i % 7) * 3, 0});
            else
                kEffectOperations[i % 15]();
            // Some of them a little later in the frame, as bursts arrive: past the rate limits.
            if (i % 25 == 24) eng::Time::unscaledTime += 0.02;
        }
        const auto asked = Clock::now();
        mixer->Mix(out.data(), kRate / 60);
        requests = std::chrono::duration<double>(asked - began).count();
        pull = std::chrono::duration<double>(Clock::now() - asked).count();
        soundAllocations += bench::AllocationCounter::Allocations() - allocations;
    }
};

SoundWorld* Warm(std::string& error) {
    static SoundWorld& w = *new SoundWorld; // to the end of the process, as the game's statics
    if (w.world) return &w;
    eng::Log::SetConsoleLevel(eng::LogLevel::Error);
    SoundBank::Shared();
    w.mixer = std::make_unique<eng::AudioMixer>(kRate);
    w.mixer->Attach(w.device);
    eng::AudioMixer::SetDefault(w.mixer.get());
    eng::PreferenceStore::SetDefault(std::make_unique<eng::MemoryPreferenceBackend>());
    GameOptions options;
    options.seed = 3;
    w.world = GameWorld::Create(options, w.error);
    if (!w.world) {
        error = w.error;
        return nullptr;
    }
    // Into a battle, then long enough for every voice, tail and player to have been used.
    for (int i = 0; i < 600 && GameSceneManager::mCurrentSceneType != GameSceneManager::Main; ++i) w.Frame(0);
    if (UIWindowMain* hangar = UIWindowMain::instance()) hangar->Btn_GameStart();
    for (int i = 0; i < 60 * 20; ++i) w.Frame(100);
    return &w;
}

void BM_BattleFrameWithEffects(benchmark::State& state) {
    const int effects = static_cast<int>(state.range(0));
    std::string error;
    SoundWorld* w = Warm(error);
    if (!w) {
        state.SkipWithError(error.c_str());
        return;
    }
    const uint64_t before = bench::AllocationCounter::Allocations(), soundBefore = w->soundAllocations;
    int64_t frames = 0, voices = 0;
    double requests = 0, pulls = 0;
    for (auto _ : state) {
        w->Frame(effects);
        ++frames;
        voices += w->mixer->activeVoices();
        requests += w->requests;
        pulls += w->pull;
    }
    const auto perFrame = [&](double v) { return v / static_cast<double>(frames); };
    state.counters["allocs_per_frame"] =
        perFrame(static_cast<double>(bench::AllocationCounter::Allocations() - before));
    state.counters["sound_allocs_per_frame"] =
        perFrame(static_cast<double>(w->soundAllocations - soundBefore));
    state.counters["voices"] = perFrame(static_cast<double>(voices));
    // The game's side of sound (the requests) and the device's (the frame's share of the mix).
    state.counters["effects_us"] = perFrame(requests) * 1e6;
    state.counters["mix_us"] = perFrame(pulls) * 1e6;
}
BENCHMARK(BM_BattleFrameWithEffects)->Arg(0)->Arg(100)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The device's side: a 512-frame pull (10.7 ms of sound) with all 32 voices and 16 tails busy.
void BM_MixPullEveryVoiceBusy(benchmark::State& state) {
    eng::AudioMixer mixer(kRate);
    const SoundBank& bank = SoundBank::Shared();
    std::vector<float> out(2 * 512);
    int next = 0;
    const auto fill = [&] {
        for (int i = 0; i < eng::AudioMixer::kVoices; ++i) {
            const auto e = static_cast<SoundBank::Effect>(next++ % SoundBank::kEffects);
            mixer.Play(bank.effect(e), {.pan = (i % 9 - 4) / 4.0f, .loop = true});
        }
    };
    fill();
    mixer.Mix(out.data(), 512);
    mixer.StopAll(); // onto the tails, fading
    fill();
    const uint64_t before = bench::AllocationCounter::Allocations();
    int64_t pulls = 0;
    const auto began = std::chrono::steady_clock::now();
    for (auto _ : state) {
        mixer.Mix(out.data(), 512);
        benchmark::DoNotOptimize(out.data());
        if (++pulls % 64 == 0) { // keep the tails busy too
            mixer.StopAll();
            fill();
        }
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(bench::AllocationCounter::Allocations() - before) / static_cast<double>(pulls);
    // The share of real time the pulls took (1 would be too slow to keep up), stops and refills
    // included.
    const double spent = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    state.counters["realtime_share"] = spent / (static_cast<double>(pulls) * 512.0 / kRate);
}
BENCHMARK(BM_MixPullEveryVoiceBusy)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace
