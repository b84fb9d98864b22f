// Crash campaign of the profile store. A child process saves the player's profile through the real
// store (the game's own save of every key), generation after generation, while this parent kills it
// with SIGKILL at a random moment: during its start, mid-write, mid-rename, between saves. With
// --copies, several children save the same profile at once, as two copies of the game would. After
// every kill the profile is loaded the way the next start loads it, and must be whole and be either
// the newest generation reported saved or one being written: never torn, never set aside, never an
// older one (progress of one copy lost under another's). --self-check runs the same campaign
// against a careless store that writes the profile in place, and passes only when the checker
// catches the torn file that leaves.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "app/common/AppOptions.hpp"
#include "engine/core/Log.hpp"
#include "engine/storage/FilePreferenceBackend.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/core/GameManager.hpp"

namespace {
namespace fs = std::filesystem;

constexpr uint64_t kMaxKills = 1000000;

void Usage(std::FILE* to) {
    std::fprintf(
        to, "usage: vantor-crash-campaign [--kills N] [--copies N] [--seed N] [--folder DIR] [--self-check]\n"
            "                             [--help]\n"
            "  --kills N    times the saving game is killed, 1 to 1000000 (default 1000)\n"
            "  --copies N   copies of the game saving the same profile at once, 1 to 4 (default 1)\n"
            "  --seed N     seed of the kill moments (default 1)\n"
            "  --folder DIR profile folder to use, made when missing (default: a new one in the\n"
            "               temporary folder, removed at the end when every reload was whole)\n"
            "  --self-check the children write the profile in place instead of through a temporary\n"
            "               file; passes (exit 0) when a kill leaves a torn profile and the check\n"
            "               says so, fails when the check never notices\n");
}

// The store as it would be without its temporary file: the profile is truncated and rewritten where
// it lies, a few bytes at a time, as a write cut short by the kernel or a slow disk leaves it. A kill
// in the middle leaves a torn file; the campaign must see it.
class InPlaceBackend : public eng::FilePreferenceBackend {
public:
    using FilePreferenceBackend::FilePreferenceBackend;
    bool Write(const eng::PreferenceMap& values) override {
        const std::string text = Format(values);
        const int fd = ::open(path().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd < 0) return false;
        constexpr size_t kChunk = 64;
        for (size_t at = 0; at < text.size(); at += kChunk)
            if (::write(fd, text.data() + at, std::min(kChunk, text.size() - at)) < 0) break;
        ::close(fd);
        return true;
    }
};

// Every key of the profile as generation `g` has it. Some keys change with every generation, some
// with a few, and the nickname's length varies, so files of neighbouring generations differ in size
// and a torn one cannot pass for either.
void SetGeneration(int64_t g) {
    using GM = GameManager;
    GM::mUser_Coin = static_cast<int>(g);
    GM::mUser_TotalScore = static_cast<int>((g * 7919) % 1000000007);
    GM::mUser_TotalKill = static_cast<int>(g * 3);
    GM::mUser_BestScore = static_cast<int>(g % 100003);
    GM::mUser_BestKill = static_cast<int>(g % 997);
    GM::mIsSound_On = g % 2 == 0;
    GM::mIsControl_Right = g % 3 == 0;
    GM::mIsMiniMap_On = g % 5 != 0;
    for (int t = 0; t < kFlightTypeCount; ++t)
        GM::mUser_FlightOpen[static_cast<size_t>(t)] = ((g >> t) & 1) != 0;
    GM::mReviewClear = static_cast<int>(g % 2);
    GM::mFreeCoinTimer = static_cast<float>(g % 600) + 0.5f;
    GM::mIsReadyFreeCoin = static_cast<int>(g % 2);
    GM::mUser_NickName = "G" + std::to_string(g % 100000) + std::string(static_cast<size_t>(g % 12), 'x');
}

void SaveGeneration(int64_t g) {
    SetGeneration(g);
    GameManager::SaveData();
    GameManager::SaveData_LastNickName();
    eng::PreferenceStore::Default().SetInt("First", 1);
    eng::PreferenceStore::Default().Save();
}

// What the store read must hold for generation `g`, or the first key that is not so.
std::string Mismatch(const eng::PreferenceStore& s, int64_t g) {
    SetGeneration(g);
    using GM = GameManager;
    const auto want = [&](const char* key, int value) -> std::string {
        if (!s.HasKey(key)) return std::string(key) + " is missing";
        if (s.GetInt(key, value - 1) != value)
            return std::string(key) + " = " + std::to_string(s.GetInt(key)) + ", not " +
                   std::to_string(value);
        return {};
    };
    for (std::string m :
         {want("UserData_Coin", GM::mUser_Coin), want("User_TotalScore", GM::mUser_TotalScore),
          want("User_TotalKill", GM::mUser_TotalKill), want("User_BestScore", GM::mUser_BestScore),
          want("User_BestKill", GM::mUser_BestKill), want("Option_Sound", GM::mIsSound_On ? 1 : 0),
          want("Option_Control", GM::mIsControl_Right ? 0 : 1),
          want("Option_MiniMap", GM::mIsMiniMap_On ? 1 : 0), want("User_Review", GM::mReviewClear),
          want("User_ReadyFreeCoin", GM::mIsReadyFreeCoin), want("First", 1)})
        if (!m.empty()) return m;
    for (int t = 1; t <= 3; ++t) {
        const std::string key = "UserData_FlightOpen_" + std::to_string(t);
        if (std::string m = want(key.c_str(), GM::mUser_FlightOpen[static_cast<size_t>(t)] ? 1 : 0);
            !m.empty())
            return m;
    }
    if (s.GetFloat("User_FreeCoinTimer", -1) != GM::mFreeCoinTimer) return "User_FreeCoinTimer differs";
    if (s.GetString("LastNickName") != GM::mUser_NickName) return "LastNickName differs";
    if (s.GetString("User_ExitDataTime").empty()) return "User_ExitDataTime is missing";
    return {};
}

// Copy `copy` of `copies` saves the generations after `start` that are its own (start + copy + 1,
// then every `copies`-th), so no two copies ever write the same generation.
[[noreturn]] void Child(const std::string& folder, int ackFd, int64_t copy, int64_t copies, bool careless) {
    // A second copy says so on the console; here that is expected.
    eng::Log::SetConsoleLevel(eng::LogLevel::Error);
    std::unique_ptr<eng::FilePreferenceBackend> backend;
    if (careless)
        backend = std::make_unique<InPlaceBackend>(folder);
    else
        backend = std::make_unique<eng::FilePreferenceBackend>(folder);
    const eng::FilePreferenceBackend* file = backend.get();
    eng::PreferenceStore::SetDefault(std::move(backend));
    for (int64_t g = eng::PreferenceStore::Default().GetInt("UserData_Coin", 0) + copy + 1;; g += copies) {
        SaveGeneration(g);
        // Reported only once the store has it on disk, and only by the copy that owns the folder:
        // a second copy saves nothing.
        if (!file->ReadOnly() && ::write(ackFd, &g, sizeof g) != static_cast<ssize_t>(sizeof g)) _exit(3);
    }
}

struct Reload {
    bool ok = false;
    int64_t generation = 0;
    std::string problem;
};

// Loads the folder as the next start of the game would, through the real store.
Reload Load(const std::string& folder) {
    Reload r;
    std::vector<std::string> lines;
    eng::Log::SetSink([&](eng::LogLevel level, std::string_view m) {
        if (level >= eng::LogLevel::Warning) lines.emplace_back(m);
    });
    {
        eng::PreferenceStore store(std::make_unique<eng::FilePreferenceBackend>(folder));
        r.generation = store.GetInt("UserData_Coin", 0);
        r.problem = store.size() == 0 ? std::string() : Mismatch(store, r.generation);
    }
    eng::Log::SetSink(nullptr);
    if (!lines.empty()) r.problem = "the load reported: " + lines.front();
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().find(".corrupt-") != std::string::npos)
            r.problem = "a damaged profile was set aside: " + e.path().string();
    r.ok = r.problem.empty();
    return r;
}

} // namespace

int main(int argc, char** argv) {
    uint64_t kills = 1000, seed = 1, copies = 1;
    std::string folder;
    bool selfCheck = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : std::string(); };
        std::string error;
        bool ok = true;
        if (a == "--help" || a == "-h") {
            Usage(stdout);
            return 0;
        } else if (a == "--kills") {
            ok = AppOptions::WholeNumber(a, value(), 1, kMaxKills, kills, error);
        } else if (a == "--seed") {
            ok = AppOptions::WholeNumber(a, value(), 0, UINT64_MAX, seed, error);
        } else if (a == "--copies") {
            ok = AppOptions::WholeNumber(a, value(), 1, 4, copies, error);
        } else if (a == "--self-check") {
            selfCheck = true;
        } else if (a == "--folder") {
            folder = value();
            ok = !folder.empty();
            if (!ok) error = "--folder needs a folder";
        } else {
            ok = false;
            error = "unknown option '" + a + "'";
        }
        if (!ok) {
            std::fprintf(stderr, "vantor-crash-campaign: %s\n", error.c_str());
            Usage(stderr);
            return 2;
        }
    }
    eng::Log::SetConsoleLevel(eng::LogLevel::Warning);
    const bool madeFolder = folder.empty();
    if (madeFolder) {
        std::string pattern = (fs::temp_directory_path() / "vantor-crash-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("vantor-crash-campaign: cannot make a temporary folder");
            return 1;
        }
        folder = pattern;
    }
    fs::create_directories(folder);

    // How long a save takes here, so that the kills spread over the child's start and its writes.
    const auto began = std::chrono::steady_clock::now();
    {
        eng::PreferenceStore::SetDefault(std::make_unique<eng::FilePreferenceBackend>(folder));
        for (int g = 1; g <= 20; ++g) SaveGeneration(g);
        eng::PreferenceStore::SetDefault(nullptr);
    }
    const double saveSeconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() / 20.0;
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> moment(0, 0.002 + 8 * saveSeconds);

    Reload last = Load(folder);
    if (!last.ok || last.generation != 20) {
        std::fprintf(stderr, "vantor-crash-campaign: the first profile did not read back: %s\n",
                     last.problem.c_str());
        return 1;
    }
    uint64_t oldState = 0, newState = 0, bad = 0;
    for (uint64_t k = 0; k < kills; ++k) {
        // One pipe and one child per running copy of the game; all are killed at the same moment.
        std::vector<pid_t> children;
        std::vector<int> reads;
        for (uint64_t c = 0; c < copies; ++c) {
            int pipeFds[2];
            if (::pipe2(pipeFds, O_CLOEXEC) != 0) {
                std::perror("vantor-crash-campaign: pipe");
                return 1;
            }
            std::fflush(nullptr);
            const pid_t child = ::fork();
            if (child < 0) {
                std::perror("vantor-crash-campaign: fork");
                return 1;
            }
            if (child == 0) {
                ::close(pipeFds[0]);
                Child(folder, pipeFds[1], static_cast<int64_t>(c), static_cast<int64_t>(copies), selfCheck);
            }
            ::close(pipeFds[1]);
            children.push_back(child);
            reads.push_back(pipeFds[0]);
        }
        const double wait = moment(random);
        ::usleep(static_cast<useconds_t>(wait * 1e6));
        for (pid_t child : children) ::kill(child, SIGKILL);
        for (pid_t child : children) {
            int status = 0;
            ::waitpid(child, &status, 0);
        }
        // The generations each copy finished before it died: the newest of them all is the profile
        // now, or one a copy was writing when it died.
        int64_t acked = last.generation;
        std::vector<int64_t> writing;
        for (uint64_t c = 0; c < copies; ++c) {
            int64_t g = 0, mine = 0;
            while (::read(reads[c], &g, sizeof g) == static_cast<ssize_t>(sizeof g)) mine = g;
            ::close(reads[c]);
            acked = std::max(acked, mine);
            writing.push_back(mine ? mine + static_cast<int64_t>(copies)
                                   : last.generation + static_cast<int64_t>(c) + 1);
        }

        const Reload now = Load(folder);
        const bool inRange = now.generation == acked ||
                             (now.generation > acked &&
                              std::find(writing.begin(), writing.end(), now.generation) != writing.end());
        if (!now.ok || !inRange) {
            ++bad;
            std::fprintf(stderr,
                         "vantor-crash-campaign: kill %llu (after %.2f ms): reload is generation %lld, the "
                         "newest saved was %lld%s%s\n",
                         static_cast<unsigned long long>(k + 1), wait * 1e3,
                         static_cast<long long>(now.generation), static_cast<long long>(acked),
                         now.problem.empty() ? "" : "; ", now.problem.c_str());
            break;
        }
        (now.generation == acked ? oldState : newState)++;
        last = now;
    }
    std::printf("vantor-crash-campaign: %llu kills of %llu saving cop%s of the game, %llu reloads whole "
                "(%llu the last saved "
                "state, %llu the one being written), %llu bad; a save takes %.2f ms here; profile at %s\n",
                static_cast<unsigned long long>(oldState + newState + bad),
                static_cast<unsigned long long>(copies), copies == 1 ? "y" : "ies",
                static_cast<unsigned long long>(oldState + newState),
                static_cast<unsigned long long>(oldState), static_cast<unsigned long long>(newState),
                static_cast<unsigned long long>(bad), saveSeconds * 1e3, folder.c_str());
    if (selfCheck) {
        // Here a bad reload is the expected outcome: the checker has shown it can see one.
        std::printf("vantor-crash-campaign: self-check %s\n",
                    bad ? "passed: the torn profile of a store writing in place was caught"
                        : "FAILED: a store writing in place was killed and no reload was found torn");
        if (madeFolder) fs::remove_all(folder);
        return bad ? 0 : 1;
    }
    if (bad) return 1;
    if (madeFolder) fs::remove_all(folder);
    return 0;
}
