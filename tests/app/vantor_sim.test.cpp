// The simulation program as a user runs it: every number of its options is range-checked, and a
// bad one ends the run at once with exit code 2 and one line that names the option and its range; so
// does a pair of options of which one would overrule the other.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "support/TestAssets.hpp"

namespace {

struct SimRun {
    int code = -1;
    std::string output;
};

SimRun Sim(const std::string& args) {
    SimRun r;
    std::FILE* p = popen((std::string(VANTOR_SIM_PATH) + " " + args + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buffer[4096];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, p)) > 0;) r.output.append(buffer, n);
    const int status = pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(VantorSim, EveryBadNumberIsRefusedWithItsRange) {
    const struct {
        const char* args;
        const char* line; // the first line of the output, whole
    } cases[] = {
        {"--ai 100000", "vantor-sim: --ai wants a whole number from 1 to 10000, not '100000'"},
        {"--ai 0", "vantor-sim: --ai wants a whole number from 1 to 10000, not '0'"},
        {"--seconds 1e20", "vantor-sim: --seconds wants a whole number from 1 to 1000000, not '1e20'"},
        {"--seconds 1000000000000", "vantor-sim: --seconds wants a whole number from 1 to 1000000, not "
                                    "'1000000000000'"},
        {"--seconds", "vantor-sim: --seconds wants a whole number from 1 to 1000000, not ''"},
        {"--seed 18446744073709551616", "vantor-sim: --seed wants a whole number from 0 to "
                                        "18446744073709551615, not '18446744073709551616'"},
        {"--seeds 5-3", "vantor-sim: --seeds wants A-B with A <= B and at most 100000 seeds, not '5-3'"},
        {"--seeds 1-99999999999999999999", "vantor-sim: --seeds wants a whole number from 0 to "
                                           "18446744073709551615, not '99999999999999999999'"},
        {"--jobs 0", "vantor-sim: --jobs wants a whole number from 1 to 256, not '0'"},
        {"--assets /nonexistent-vantor-assets",
         "vantor-sim: --assets wants a folder that exists, not '/nonexistent-vantor-assets'"},
        {"--frobnicate", "vantor-sim: unknown option '--frobnicate'"},
        // Pairs where one option would silently overrule the other, in either order.
        {"--seeds 1-3 --seed 4",
         "vantor-sim: --seed and --seeds cannot be used together: --seeds A-B runs one world per seed"},
        {"--seed 4 --seeds 1-3",
         "vantor-sim: --seed and --seeds cannot be used together: --seeds A-B runs one world per seed"},
        {"--jobs 4", "vantor-sim: --jobs needs --seeds A-B: one world runs on one thread"},
        {"--soak --seeds 1-2", "vantor-sim: --soak checks one world: give it --seed N, not --seeds A-B"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args);
        const SimRun r = Sim(c.args);
        EXPECT_EQ(r.code, 2);
        EXPECT_EQ(r.output.substr(0, r.output.find('\n')), c.line);
        EXPECT_NE(r.output.find("usage: vantor-sim"), std::string::npos);
    }
}

TEST(VantorSim, RunsOnTheTablesOfAnotherAssetsFolder) {
    const SimRun good = Sim("--seconds 2 --assets " + TestAssetDir());
    EXPECT_EQ(good.code, 0) << good.output;
    EXPECT_NE(good.output.find("vantor-sim: 2 s simulated"), std::string::npos) << good.output;

    const SimRun broken = Sim("--seconds 2 --assets /tmp");
    EXPECT_EQ(broken.code, 1);
    EXPECT_EQ(broken.output, "vantor-sim: /tmp/stats.json: cannot be read (no such file)\n");
}

} // namespace
