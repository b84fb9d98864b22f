/*
 * Checks that a battle depends on its seed alone, even with another world running beside it. Two
 * seeds are first played one after the other for reference, then both at once on two threads, and
 * the outcomes must match exactly. Each run sets up its own preferences and world, presses start
 * once the main window is open, and folds the state of every aircraft into a hash after each tick.
 * The managers are reached through statics, so the results can agree only if threads do not share
 * that state.
 */
#include "game/scene/GameWorld.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <thread>

#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/storage/MemoryPreferenceBackend.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/aircraft/FlightObjectControl.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameSceneManager.hpp"
#include "game/scene/BotPilot.hpp"
#include "game/ui/UIWindowMain.hpp"
#include "support/TestAssets.hpp"

namespace {

// What a world did, summed up so that any difference in any aircraft's path shows.
struct Outcome {
    uint64_t hash = 0;
    int64_t frames = 0;
    int alive = 0, deaths = 0;
    std::string error;
    bool operator==(const Outcome&) const = default;
    friend void PrintTo(const Outcome& o, std::ostream* os) {
        *os << "{hash " << o.hash << ", frames " << o.frames << ", alive " << o.alive << ", down " << o.deaths
            << (o.error.empty() ? "" : ", error " + o.error) << "}";
    }
};

// Xor and multiplication by an odd number can both be undone in 64 bits, so two hashes that once
// differ stay different while the same values follow.
void Mix(uint64_t& h, uint64_t v) {
    h = (h ^ v) * 0x100000001B3ull;
}
// Takes the exact bits, so even a difference in the last digit shows.
void Mix(uint64_t& h, float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    Mix(h, static_cast<uint64_t>(bits));
}

// A battle with a bot pilot for the player, run on the calling thread.
Outcome PlayWorld(uint64_t seed) {
    Outcome out;
    // A fresh store in memory, set before the world is created, keeps anything saved by an earlier
    // run out of this one.
    eng::PreferenceStore::SetDefault(std::make_unique<eng::MemoryPreferenceBackend>());
    GameOptions options;
    options.seed = seed;
    options.assetDir = TestAssetDir();
    std::unique_ptr<GameWorld> world = GameWorld::Create(options, out.error);
    if (!world) return out;
    bool started = false;
    for (int f = 0; f < 60 * 40; ++f) {
        eng::Input::BeginFrame();
        if (!started && GameSceneManager::mCurrentSceneType == GameSceneManager::Main)
            if (UIWindowMain* m = UIWindowMain::instance(); m && m->IsOpen()) {
                m->Btn_GameStart();
                started = true;
            }
        BotPilot::SteerAtNearestEnemy(GameManager::mPlayerData.Get());
        world->Tick(1.0f / 60);
        for (auto& r : GameManager::mUserList)
            if (const FlightObjectControl* a = r.Get()) {
                const eng::Vec3 p = a->transform().position();
                Mix(out.hash, p.x);
                Mix(out.hash, p.y);
                Mix(out.hash, static_cast<uint64_t>(a->mCurrentHP));
                Mix(out.hash, static_cast<uint64_t>(a->mFlight_Level));
            }
    }
    for (auto& r : GameManager::mUserList)
        if (const FlightObjectControl* a = r.Get()) (a->mIsDestroy ? out.deaths : out.alive) += 1;
    // The next random number also betrays a run that drew more or fewer numbers without moving any
    // aircraft yet.
    Mix(out.hash, eng::Random::NextU64());
    out.frames = eng::Time::frameCount;
    return out;
}

TEST(GameWorldTest, WorldsOnTwoThreadsAtOnceGiveExactlyWhatEachGivesAlone) {
    const Outcome aloneA = PlayWorld(11), aloneB = PlayWorld(12);
    ASSERT_TRUE(aloneA.error.empty()) << aloneA.error;
    ASSERT_EQ(aloneA.frames, 60 * 40);
    ASSERT_GT(aloneA.alive, 10);
    ASSERT_NE(aloneA.hash, aloneB.hash); // the seeds differ, so must the battles

    // Each thread writes only its own outcome, and both are read after the joins.
    Outcome a, b;
    std::thread ta([&] { a = PlayWorld(11); });
    std::thread tb([&] { b = PlayWorld(12); });
    ta.join();
    tb.join();
    EXPECT_EQ(a, aloneA);
    EXPECT_EQ(b, aloneB);
    // This thread's own world is untouched by what ran beside it.
    EXPECT_EQ(PlayWorld(11), aloneA);
}

} // namespace
