// Headless simulation of the battle world: runs the real game scene with a fixed step and prints
// what happened. Optionally a bot pilot plays battles through the real screens.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/input/Input.hpp"
#include "engine/storage/MemoryPreferenceBackend.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/aircraft/Flight_AI.hpp"
#include "game/aircraft/Flight_User.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameSceneManager.hpp"
#include "game/field/BulletManager.hpp"
#include "game/scene/BotPilot.hpp"
#include "game/scene/GameWorld.hpp"
#include "game/services/ObjectPool.hpp"
#include "game/ui/UIWindowContinueMsg.hpp"
#include "game/ui/UIWindowMain.hpp"
#include "game/ui/UIWindowResult.hpp"

namespace {

void Usage(std::FILE* to) {
    std::fprintf(to, "usage: vantor-sim [--seconds N] [--ai N] [--seed N] [--play] [--help]\n"
                     "  --seconds N  simulated seconds (default 600)\n"
                     "  --ai N       computer aircraft (default 25; the arena grows with them)\n"
                     "  --seed N     random seed (default 1)\n"
                     "  --play       a bot pilot plays battle after battle through the real screens\n");
}

bool ParseInt(const char* s, long long& out) {
    char* end = nullptr;
    out = std::strtoll(s, &end, 10);
    return end && *end == 0 && end != s;
}

// Plays battle after battle: steers with the bot pilot, fires the skill when it is ready, and
// starts the next battle or leaves the result as a player would.
struct SimPlayer {
    int battles = 0;
    int lastScreen = GameSceneManager::None;
    bool asked = false; // a button was pressed and its screen change is on its way
    void Step() {
        if (GameSceneManager::mCurrentSceneType != lastScreen) {
            lastScreen = GameSceneManager::mCurrentSceneType;
            asked = false;
        }
        if (asked) return;
        if (GameSceneManager::mCurrentSceneType == GameSceneManager::Main) {
            if (UIWindowMain* m = UIWindowMain::instance(); m && m->IsOpen()) {
                ++battles;
                asked = true;
                m->Btn_GameStart();
            }
            return;
        }
        if (UIWindowContinueMsg* c = UIWindowContinueMsg::instance(); c && c->IsOpen())
            c->Btn_CancleContinue();
        if (UIWindowResult* r = UIWindowResult::instance(); r && r->IsOpen()) {
            asked = true;
            r->GoToMainScene();
            return;
        }
        Flight_User* p = GameManager::mPlayerData.Get();
        BotPilot::SteerAtNearestEnemy(p);
        if (!p || p->mIsDestroy) return;
        p->Btn_UseSkill();
    }
};

} // namespace

int main(int argc, char** argv) {
    double seconds = 600;
    GameOptions options;
    bool play = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        long long v = 0;
        auto value = [&](long long& out) {
            if (i + 1 >= argc || !ParseInt(argv[i + 1], out) || out < 0) {
                std::fprintf(stderr, "vantor-sim: %s needs a whole number\n", a.c_str());
                Usage(stderr);
                std::exit(2);
            }
            ++i;
        };
        if (a == "--help" || a == "-h") {
            Usage(stdout);
            return 0;
        } else if (a == "--seconds") {
            value(v);
            seconds = static_cast<double>(v);
        } else if (a == "--ai") {
            value(v);
            options.aiCount = static_cast<int>(std::max(1LL, v));
        } else if (a == "--seed") {
            value(v);
            options.seed = static_cast<uint64_t>(v);
        } else if (a == "--play") {
            play = true;
        } else {
            std::fprintf(stderr, "vantor-sim: unknown option '%s'\n", argv[i]);
            Usage(stderr);
            return 2;
        }
    }
    eng::Log::SetConsoleLevel(eng::LogLevel::Warning);
    eng::PreferenceStore::SetDefault(std::make_unique<eng::MemoryPreferenceBackend>());

    std::string error;
    std::unique_ptr<GameWorld> world = GameWorld::Create(options, error);
    if (!world) {
        std::fprintf(stderr, "vantor-sim: %s\n", error.c_str());
        return 1;
    }
    const float dt = 1.0f / 60.0f;
    const long long frames = static_cast<long long>(seconds * 60.0);
    SimPlayer bot;
    std::map<std::string, size_t> poolsAtStart;
    std::map<const FlightObjectControl*, bool> wasDestroyed;
    long long deaths = 0, playerDeaths = 0;
    double slowestMs = 0, totalMs = 0;
    int maxLevel = 0;
    size_t peakBullets = 0;
    const long long settle = 60 * 150; // coins finish spawning at 140 s
    for (long long f = 0; f < frames; ++f) {
        eng::Input::BeginFrame();
        if (play) bot.Step();
        auto t0 = std::chrono::steady_clock::now();
        world->Tick(dt);
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        totalMs += ms;
        if (f > 60) slowestMs = std::max(slowestMs, ms);
        for (auto& r : GameManager::mUserList) {
            const FlightObjectControl* a = r.Get();
            if (!a) continue;
            bool d = a->mIsDestroy;
            bool& was = wasDestroyed[a];
            if (d && !was) {
                ++deaths;
                if (a->mAllyNum == 0) ++playerDeaths;
            }
            was = d;
            maxLevel = std::max(maxLevel, a->mFlight_Level);
        }
        peakBullets = std::max(peakBullets, BulletManager::mTotalBulletList.size());
        if (f == std::min(settle, frames - 1) || (f == frames - 1 && poolsAtStart.empty()))
            if (ObjectPool* pool = ObjectPool::instance())
                for (const std::string& n : pool->PoolNames()) poolsAtStart[n] = pool->TotalCount(n);
    }
    float longestWall = 0;
    for (auto& r : GameManager::mUserList)
        if (auto* ai = dynamic_cast<const Flight_AI*>(r.Get()))
            longestWall = std::max(longestWall, ai->mLongestEdgeContact);

    std::printf("vantor-sim: %.0f s simulated, %lld frames, %d computer aircraft, seed %llu\n", seconds,
                frames, options.aiCount, static_cast<unsigned long long>(options.seed));
    std::printf("  aircraft destroyed: %lld (player %lld), battles played: %d, highest level: %d\n", deaths,
                playerDeaths, bot.battles, maxLevel);
    std::printf("  longest press against a wall: %.2f s\n", longestWall);
    std::printf("  frame: mean %.4f ms, slowest %.3f ms; peak live bullets %zu\n",
                totalMs / std::max(1LL, frames), slowestMs, peakBullets);
    std::printf("  pools (members after warm-up -> at end):\n");
    bool grew = false;
    if (ObjectPool* pool = ObjectPool::instance())
        for (const std::string& n : pool->PoolNames()) {
            size_t end = pool->TotalCount(n);
            size_t start = poolsAtStart.count(n) ? poolsAtStart[n] : end;
            std::printf("    %-20s %5zu -> %5zu  (in use %zu)\n", n.c_str(), start, end, pool->UsingCount(n));
            if (end > start * 2 + 8) grew = true;
        }
    if (grew) std::printf("  warning: a pool kept growing after warm-up\n");
    return 0;
}
