// Headless simulation of the battle world: runs the real game scene with a fixed step and prints
// what happened. Optionally a bot pilot plays battles through the real screens.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "app/common/AppOptions.hpp"
#include "app/common/FrameTimes.hpp"
#include "app/common/LifeLog.hpp"
#include "app/common/MemoryUse.hpp"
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

// The ranges of the options: a larger world or run is refused rather than left to run out of
// memory or never end.
constexpr uint64_t kMaxSeconds = 1000000; // about eleven and a half days of game time
constexpr uint64_t kMaxSeeds = 100000;
constexpr uint64_t kMaxJobs = 256;

void Usage(std::FILE* to) {
    std::fprintf(to,
                 "usage: vantor-sim [--seconds N] [--ai N] [--seed N | --seeds A-B [--jobs N]] [--assets "
                 "DIR] [--play]\n"
                 "                  [--soak] [--help]\n"
                 "  --seconds N  simulated seconds, 1 to 1000000 (default 600)\n"
                 "  --ai N       computer aircraft, 1 to 10000 (default 25; the arena grows with them)\n"
                 "  --assets DIR read the stat tables and settings from DIR\n"
                 "  --seed N     random seed (default 1)\n"
                 "  --seeds A-B  one world per seed from A to B; one summary line each, then the totals\n"
                 "  --jobs N     worlds run at once, one per thread (default 1)\n"
                 "  --play       a bot pilot plays battle after battle through the real screens\n"
                 "  --soak       check that memory and every pool stay flat after warm-up (exit 1 if not)\n");
}

// "A-B" with A <= B (or a single seed), both whole numbers of 64 bits.
bool ParseRange(const std::string& s, uint64_t& from, uint64_t& to, std::string& error) {
    const size_t dash = s.find('-', 1);
    const std::string a = s.substr(0, dash), b = dash == std::string::npos ? a : s.substr(dash + 1);
    if (!AppOptions::WholeNumber("--seeds", a, 0, UINT64_MAX, from, error) ||
        !AppOptions::WholeNumber("--seeds", b, 0, UINT64_MAX, to, error))
        return false;
    if (to < from || to - from >= kMaxSeeds) {
        error = "--seeds wants A-B with A <= B and at most " + std::to_string(kMaxSeeds) + " seeds, not '" +
                s + "'";
        return false;
    }
    return true;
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

// What one simulated world did.
struct SimReport {
    uint64_t seed = 0;
    std::string error; // the world could not be built
    long long frames = 0, deaths = 0, playerDeaths = 0;
    int battles = 0, maxLevel = 0;
    float longestWall = 0;
    // Thread CPU time is what a frame of the game costs; wall time adds what the machine spent
    // elsewhere meanwhile, so its slowest frames measure the machine rather than the game.
    FrameTimes cpu, wall;
    double slowestAt = 0; // seconds of game time of the frame of most work
    size_t peakBullets = 0;
    struct PoolLine {
        std::string name;
        size_t start, end, inUse;
    };
    std::vector<PoolLine> pools;
    bool poolGrew = false;
    size_t heapStart = 0, heapEnd = 0, residentStart = 0, residentEnd = 0; // after warm-up, at the end
    std::vector<LifeLog::Life> lives;                                      // the bot pilot's, with --play
};

// The lives' means in one line, and what a modest player should get: a minute a life, level 6 in
// half of them, level 10 in one in five.
void PrintLifeSummary(const char* indent, const std::vector<LifeLog::Life>& lives) {
    const LifeLog::Summary s = LifeLog::Summarise(lives);
    std::printf(
        "%slives %d: mean %.1f s (%.0f %% over 60 s, %.0f %% under 20 s), mean level %.1f, level 6+ in "
        "%.0f %%, level 10+ in %.0f %%, mean kills %.2f\n",
        indent, s.lives, s.meanSeconds, 100 * s.over60s, 100 * s.under20s, s.meanLevel, 100 * s.reachedLevel6,
        100 * s.reachedLevel10, s.meanKills);
}

// Builds a world and runs it. Everything it touches lives on the calling thread, so worlds run on
// different threads at once give exactly what each gives alone.
SimReport Simulate(const GameOptions& options, double seconds, bool play) {
    SimReport rep;
    rep.seed = options.seed;
    eng::PreferenceStore::SetDefault(std::make_unique<eng::MemoryPreferenceBackend>());
    std::unique_ptr<GameWorld> world = GameWorld::Create(options, rep.error);
    if (!world) return rep;
    const float dt = 1.0f / 60.0f;
    const long long frames = static_cast<long long>(seconds * 60.0);
    rep.frames = frames;
    SimPlayer bot;
    LifeLog lives;
    std::map<std::string, size_t> poolsAtStart;
    // Looked up for every aircraft every frame: as a tree it took 6 % of a 2 500-aircraft run.
    std::unordered_map<const FlightObjectControl*, bool> wasDestroyed;
    const long long settle = 60 * 150; // coins finish spawning at 140 s
    for (long long f = 0; f < frames; ++f) {
        eng::Input::BeginFrame();
        if (play) bot.Step();
        const auto t0 = std::chrono::steady_clock::now();
        const double c0 = FrameTimes::ThreadCpuMs();
        world->Tick(dt);
        const double cpuMs = FrameTimes::ThreadCpuMs() - c0;
        const double ms =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (f > 60) { // the first second builds what the battle needs once
            if (cpuMs > rep.cpu.Max()) rep.slowestAt = static_cast<double>(f) / 60.0;
            rep.cpu.Add(cpuMs);
            rep.wall.Add(ms);
        }
        for (auto& r : GameManager::mUserList) {
            const FlightObjectControl* a = r.Get();
            if (!a) continue;
            bool d = a->mIsDestroy;
            bool& was = wasDestroyed[a];
            if (d && !was) {
                ++rep.deaths;
                if (a->mAllyNum == 0) ++rep.playerDeaths;
            }
            was = d;
            rep.maxLevel = std::max(rep.maxLevel, a->mFlight_Level);
        }
        if (play) lives.Observe(static_cast<double>(f + 1) / 60.0);
        // Aircraft that left (each battle's player) leave this record too: a soak measures the game's
        // memory, not the simulation's, and a later object at the same address starts afresh.
        if (f % 600 == 0)
            std::erase_if(wasDestroyed, [](const auto& e) {
                return std::none_of(GameManager::mUserList.begin(), GameManager::mUserList.end(),
                                    [&](const auto& r) { return r.Get() == e.first; });
            });
        rep.peakBullets = std::max(rep.peakBullets, BulletManager::mTotalBulletList.size());
        if (f == std::min(settle, frames - 1) || (f == frames - 1 && poolsAtStart.empty()))
            if (ObjectPool* pool = ObjectPool::instance())
                for (const std::string& n : pool->PoolNames()) poolsAtStart[n] = pool->TotalCount(n);
        if (f == std::min(settle, frames - 1)) {
            rep.heapStart = MemoryUse::HeapBytes();
            rep.residentStart = MemoryUse::ResidentBytes();
        }
    }
    rep.heapEnd = MemoryUse::HeapBytes();
    rep.residentEnd = MemoryUse::ResidentBytes();
    rep.battles = bot.battles;
    rep.lives = lives.lives();
    for (auto& r : GameManager::mUserList)
        if (auto* ai = dynamic_cast<const Flight_AI*>(r.Get()))
            rep.longestWall = std::max(rep.longestWall, ai->mLongestEdgeContact);
    if (ObjectPool* pool = ObjectPool::instance())
        for (const std::string& n : pool->PoolNames()) {
            size_t end = pool->TotalCount(n);
            size_t start = poolsAtStart.count(n) ? poolsAtStart[n] : end;
            rep.pools.push_back({n, start, end, pool->UsingCount(n)});
            if (end > start * 2 + 8) rep.poolGrew = true;
        }
    return rep;
}

void PrintReport(const SimReport& rep, double seconds, int aiCount) {
    std::printf("vantor-sim: %.0f s simulated, %lld frames, %d computer aircraft, seed %llu\n", seconds,
                rep.frames, aiCount, static_cast<unsigned long long>(rep.seed));
    std::printf("  aircraft destroyed: %lld (player %lld), battles played: %d, highest level: %d\n",
                rep.deaths, rep.playerDeaths, rep.battles, rep.maxLevel);
    std::printf("  longest press against a wall: %.2f s\n", rep.longestWall);
    std::printf("  frame work (%s): mean %.4f ms, p50 %.3f ms, p99 %.3f ms, max %.3f ms at %.1f s\n",
                FrameTimes::HasThreadClock() ? "thread CPU" : "wall clock: no thread clock here",
                rep.cpu.Mean(), rep.cpu.Percentile(50), rep.cpu.Percentile(99), rep.cpu.Max(), rep.slowestAt);
    std::printf("  frame wall time (with the machine's other work): p50 %.3f ms, p99 %.3f ms, max %.3f ms\n",
                rep.wall.Percentile(50), rep.wall.Percentile(99), rep.wall.Max());
    std::printf("  peak live bullets %zu\n", rep.peakBullets);
    std::printf("  pools (members after warm-up -> at end):\n");
    for (const SimReport::PoolLine& p : rep.pools)
        std::printf("    %-20s %5zu -> %5zu  (in use %zu)\n", p.name.c_str(), p.start, p.end, p.inUse);
    if (rep.poolGrew) std::printf("  warning: a pool kept growing after warm-up\n");
    if (!rep.lives.empty()) {
        std::printf("  the bot pilot's lives (seconds flown, level reached, kills, shot down by):\n");
        for (size_t i = 0; i < rep.lives.size(); ++i) {
            const LifeLog::Life& l = rep.lives[i];
            std::printf("    %3zu: %6.1f s  Lv %2d  %2d kill%s  %s\n", i + 1, l.seconds, l.level, l.kills,
                        l.kills == 1 ? " " : "s", l.cause.c_str());
        }
        PrintLifeSummary("  ", rep.lives);
    }
    const auto mb = [](size_t bytes) { return static_cast<double>(bytes) / (1 << 20); };
    std::printf("  memory (after warm-up -> at end): heap in use %.2f -> %.2f MB, resident %.1f -> %.1f MB\n",
                mb(rep.heapStart), mb(rep.heapEnd), mb(rep.residentStart), mb(rep.residentEnd));
}

// A soak run's verdict: the heap and every pool as large at the end as after the warm-up, give or
// take the noise of a battle in progress. One line per thing that grew; true when nothing did.
bool SoakFlat(const SimReport& rep) {
    bool flat = true;
    if (rep.heapEnd > rep.heapStart + rep.heapStart / 20 + (1 << 20)) {
        std::printf("  soak: the heap grew from %zu to %zu bytes\n", rep.heapStart, rep.heapEnd);
        flat = false;
    }
    for (const SimReport::PoolLine& p : rep.pools)
        if (p.end > p.start + std::max<size_t>(2, p.start / 10)) {
            std::printf("  soak: pool %s grew from %zu to %zu members\n", p.name.c_str(), p.start, p.end);
            flat = false;
        }
    std::printf("  soak: %s\n", flat ? "memory and every pool flat" : "NOT flat");
    return flat;
}

// One world per seed, `jobs` at a time on their own threads; lines come out in seed order.
int SimulateSeeds(GameOptions options, uint64_t first, uint64_t last, int jobs, double seconds, bool play) {
    const size_t count = static_cast<size_t>(last - first + 1);
    std::vector<SimReport> reports(count);
    std::atomic<size_t> next{0};
    const auto began = std::chrono::steady_clock::now();
    auto worker = [&] {
        for (size_t i; (i = next.fetch_add(1)) < count;) {
            GameOptions o = options;
            o.seed = first + i;
            reports[i] = Simulate(o, seconds, play);
        }
    };
    std::vector<std::thread> threads;
    const size_t workers = std::min(count, static_cast<size_t>(std::max(1, jobs)));
    for (size_t t = 1; t < workers; ++t) threads.emplace_back(worker);
    worker();
    for (std::thread& t : threads) t.join();
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();

    std::printf("vantor-sim: %.0f s simulated per world, %d computer aircraft, seeds %llu-%llu\n", seconds,
                options.aiCount, static_cast<unsigned long long>(first),
                static_cast<unsigned long long>(last));
    long long deaths = 0, playerDeaths = 0, battles = 0;
    int maxLevel = 0, failed = 0, grew = 0;
    FrameTimes cpu;
    std::vector<LifeLog::Life> lives;
    for (const SimReport& r : reports) {
        if (!r.error.empty()) {
            std::printf("  seed %llu: %s\n", static_cast<unsigned long long>(r.seed), r.error.c_str());
            ++failed;
            continue;
        }
        std::printf("  seed %llu: aircraft destroyed %lld (player %lld), battles %d, highest level %d, peak "
                    "bullets %zu, frame work mean %.4f ms%s\n",
                    static_cast<unsigned long long>(r.seed), r.deaths, r.playerDeaths, r.battles, r.maxLevel,
                    r.peakBullets, r.cpu.Mean(), r.poolGrew ? ", a pool kept growing" : "");
        deaths += r.deaths;
        playerDeaths += r.playerDeaths;
        battles += r.battles;
        maxLevel = std::max(maxLevel, r.maxLevel);
        cpu.Merge(r.cpu);
        grew += r.poolGrew;
        if (!r.lives.empty()) PrintLifeSummary("    ", r.lives);
        lives.insert(lives.end(), r.lives.begin(), r.lives.end());
    }
    std::printf(
        "  total: %zu worlds, aircraft destroyed %lld (player %lld), battles %lld, highest level %d, frame "
        "work mean %.4f ms, p50 %.3f ms, p99 %.3f ms, max %.3f ms\n",
        count - static_cast<size_t>(failed), deaths, playerDeaths, battles, maxLevel, cpu.Mean(),
        cpu.Percentile(50), cpu.Percentile(99), cpu.Max());
    if (!lives.empty()) PrintLifeSummary("  all seeds: ", lives);
    std::printf("  wall time: %.2f s with %zu job%s\n", wall, workers, workers == 1 ? "" : "s");
    if (grew)
        std::printf("  warning: a pool kept growing after warm-up in %d world%s\n", grew,
                    grew == 1 ? "" : "s");
    return failed ? 1 : 0;
}

} // namespace

int main(int argc, char** argv) {
    double seconds = 600;
    GameOptions options;
    bool play = false, seeds = false, soak = false, seedGiven = false, jobsGiven = false;
    uint64_t firstSeed = 1, lastSeed = 1, jobs = 1;
    std::string error;
    const auto bad = [&] {
        std::fprintf(stderr, "vantor-sim: %s\n", error.c_str());
        Usage(stderr);
        return 2;
    };
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // The option's value, or an empty text when it is missing (which every check refuses).
        const auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        uint64_t n = 0;
        if (a == "--help" || a == "-h") {
            Usage(stdout);
            return 0;
        } else if (a == "--seconds") {
            if (!AppOptions::WholeNumber(a, value(), 1, kMaxSeconds, n, error)) return bad();
            seconds = static_cast<double>(n);
        } else if (a == "--ai") {
            if (!AppOptions::WholeNumber(a, value(), 1, GameWorld::kMaxAiCount, n, error)) return bad();
            options.aiCount = static_cast<int>(n);
        } else if (a == "--seed") {
            if (!AppOptions::WholeNumber(a, value(), 0, UINT64_MAX, options.seed, error)) return bad();
            seedGiven = true;
        } else if (a == "--seeds") {
            if (!ParseRange(value(), firstSeed, lastSeed, error)) return bad();
            seeds = true;
        } else if (a == "--jobs") {
            if (!AppOptions::WholeNumber(a, value(), 1, kMaxJobs, jobs, error)) return bad();
            jobsGiven = true;
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
            jobs = 1; // built without threads: one world after another
#endif
        } else if (a == "--assets") {
            if (!AppOptions::Folder(a, value(), options.assetDir, error)) return bad();
        } else if (a == "--play") {
            play = true;
        } else if (a == "--soak") {
            soak = true;
        } else {
            error = "unknown option '" + a + "'";
            return bad();
        }
    }
    // Options that would each be silently overruled by another.
    if (seeds && seedGiven)
        error = "--seed and --seeds cannot be used together: --seeds A-B runs one world per seed";
    else if (jobsGiven && !seeds)
        error = "--jobs needs --seeds A-B: one world runs on one thread";
    else if (soak && seeds)
        error = "--soak checks one world: give it --seed N, not --seeds A-B";
    if (!error.empty()) return bad();
    eng::Log::SetConsoleLevel(eng::LogLevel::Warning);
    if (seeds) return SimulateSeeds(options, firstSeed, lastSeed, static_cast<int>(jobs), seconds, play);

    const SimReport rep = Simulate(options, seconds, play);
    if (!rep.error.empty()) {
        std::fprintf(stderr, "vantor-sim: %s\n", rep.error.c_str());
        return 1;
    }
    PrintReport(rep, seconds, options.aiCount);
    return soak && !SoakFlat(rep) ? 1 : 0;
}
