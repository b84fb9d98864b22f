/*
 * Checks how a command line becomes an AppOptions, from no arguments at all to options one program
 * adds for itself. Each test calls ParseArgs, which puts a program name in front and hands the
 * list to Parse. The outcome comes back as a status with a message, while the values land in the
 * object passed by reference. Added options store theirs through callbacks, here in variables of
 * the test.
 */
#include "app/common/AppOptions.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "support/TestAssets.hpp"

namespace {

AppOptions::ParseResult ParseArgs(std::vector<const char*> args, AppOptions& out,
                                  const std::vector<AppOptions::Extra>& extras = {}) {
    // The vector is a copy, so the rows of the error table below stay unchanged and c.args[0]
    // still names the option when a check fails.
    args.insert(args.begin(), "vantor");
    return AppOptions::Parse(static_cast<int>(args.size()), args.data(), out, extras);
}

TEST(AppOptions, NoArgumentsRunWithDefaults) {
    AppOptions o;
    EXPECT_EQ(ParseArgs({}, o).status, AppOptions::Status::Run);
    EXPECT_FALSE(o.screenshot());
    EXPECT_EQ(o.fps, 60);
    EXPECT_FALSE(o.hasSeed);
    EXPECT_TRUE(o.scene.empty());
}

TEST(AppOptions, EveryOptionIsReadInBothSpellings) {
    AppOptions o;
    // A value may be the next argument or follow an equals sign. The seed is 2^64 - 1, the largest
    // an unsigned 64-bit number holds.
    const auto r = ParseArgs({"--screenshot", "out/a.png", "--screenshot-at=3.5", "--scene", "battle",
                              "--fps=30", "--profile", "/tmp/p", "--locale", "ko_KR", "--seed",
                              "18446744073709551615", "--window=844x390", "--assets", TestAssetDir().c_str()},
                             o);
    ASSERT_EQ(r.status, AppOptions::Status::Run) << r.message;
    EXPECT_EQ(o.screenshotPath, "out/a.png");
    EXPECT_DOUBLE_EQ(o.screenshotAt, 3.5);
    EXPECT_EQ(o.scene, "battle");
    EXPECT_EQ(o.fps, 30);
    EXPECT_EQ(o.profileDir, "/tmp/p");
    EXPECT_EQ(o.locale, "ko_KR");
    EXPECT_TRUE(o.hasSeed);
    EXPECT_EQ(o.seed, 18446744073709551615ull);
    EXPECT_EQ(o.windowWidth, 844);
    EXPECT_EQ(o.windowHeight, 390);
    EXPECT_EQ(o.assetDir, TestAssetDir());
    // name.data() goes in as a C string, so the names must be views that end in a null character,
    // as views of whole literals do.
    for (std::string_view name : AppOptions::SceneNames()) {
        AppOptions s;
        EXPECT_EQ(ParseArgs({"--scene", name.data()}, s).status, AppOptions::Status::Run) << name;
    }
}

TEST(AppOptions, HelpWinsOverLaterArguments) {
    AppOptions o;
    // An unknown option is an error by itself, so the help status shows that --nonsense no longer
    // counts once --help is read.
    EXPECT_EQ(ParseArgs({"--fps", "30", "--help", "--nonsense"}, o).status, AppOptions::Status::Help);
    EXPECT_EQ(ParseArgs({"-h"}, o).status, AppOptions::Status::Help);
}

TEST(AppOptions, BadArgumentsAreErrorsNamingTheOption) {
    // The frame rate is not a plain range: 45 is refused though 30 is accepted and 60 is the
    // default. The seed ending in 616 is 2^64, one more than the seed accepted above.
    const struct {
        std::vector<const char*> args;
        const char* mentions;
    } cases[] = {
        {{"--bogus"}, "--bogus"},
        {{"stray"}, "stray"},
        {{"--fps", "45"}, "--fps"},
        {{"--fps"}, "--fps"},
        {{"--fps="}, "--fps"},
        {{"--scene", "menu"}, "menu"},
        {{"--seed", "-1"}, "--seed"},
        {{"--seed", "12x"}, "--seed"},
        {{"--screenshot-at", "-1", "--screenshot", "a.png"}, "--screenshot-at"},
        {{"--screenshot-at", "soon", "--screenshot", "a.png"}, "--screenshot-at"},
        {{"--screenshot-at", "2"}, "--screenshot"},
        {{"--screenshot"}, "--screenshot"},
        {{"--window", "844"}, "--window"},
        {{"--window", "844x"}, "--window"},
        {{"--window", "x390"}, "--window"},
        {{"--window", "844x390x2"}, "--window"},
        {{"--window", "-844x390"}, "--window"},
        {{"--window", "100x100"}, "--window"},
        {{"--window", "99999x390"}, "--window"},
        // Numbers say their range; none is clamped or wrapped in silence.
        {{"--seed", "18446744073709551616"}, "--seed wants a whole number from 0 to 18446744073709551615"},
        {{"--screenshot-at", "1e12", "--screenshot", "a.png"},
         "--screenshot-at wants a number from 0 to 3600"},
        {{"--screenshot-at", "nan", "--screenshot", "a.png"}, "from 0 to 3600"},
        {{"--screenshot-at", "inf", "--screenshot", "a.png"}, "from 0 to 3600"},
        {{"--assets", "/nonexistent-vantor-assets"}, "--assets wants a folder that exists"},
        {{"--seed", "1\n2"}, "'1\\n2'"},
    };
    for (const auto& c : cases) {
        // A fresh object for each row: a screenshot path kept from an earlier row could satisfy
        // the row that gives --screenshot-at without one.
        AppOptions o;
        const auto r = ParseArgs(c.args, o);
        EXPECT_EQ(r.status, AppOptions::Status::Error) << c.args[0];
        EXPECT_NE(r.message.find(c.mentions), std::string::npos) << r.message;
        EXPECT_EQ(r.message.find('\n'), std::string::npos) << "one line: " << r.message;
    }
}

TEST(AppOptions, ProgramsAddTheirOwnOptions) {
    double seconds = 0;
    bool soak = false;
    // An empty second field makes a flag without a value. A callback returns false to refuse its
    // value and puts the reason in error; the assignment in --soak yields true, so the flag is
    // accepted.
    const std::vector<AppOptions::Extra> extras = {
        {"--seconds", "N", "simulated seconds",
         [&](std::string_view v, std::string& error) {
             seconds = std::stod(std::string(v));
             if (seconds <= 0) error = "wants a positive number";
             return seconds > 0;
         }},
        {"--soak", "", "long run", [&](std::string_view, std::string&) { return soak = true; }},
    };
    AppOptions o;
    EXPECT_EQ(ParseArgs({"--seconds", "600", "--soak", "--seed", "3"}, o, extras).status,
              AppOptions::Status::Run);
    EXPECT_DOUBLE_EQ(seconds, 600);
    EXPECT_TRUE(soak);
    EXPECT_EQ(o.seed, 3u);

    const auto bad = ParseArgs({"--seconds", "0"}, o, extras);
    EXPECT_EQ(bad.status, AppOptions::Status::Error);
    EXPECT_NE(bad.message.find("positive"), std::string::npos);
    EXPECT_EQ(ParseArgs({"--soak=yes"}, o, extras).status, AppOptions::Status::Error);
    EXPECT_EQ(ParseArgs({"--seconds"}, o, extras).status, AppOptions::Status::Error);

    const std::string usage = AppOptions::Usage("vantor-sim", extras);
    // The space after --screenshot matters: without it the text of --screenshot-at would satisfy
    // the search too.
    for (const char* name :
         {"--screenshot ", "--screenshot-at", "--scene", "--fps", "--profile", "--locale", "--seed",
          "--assets", "--window WxH", "--help", "--seconds N", "--soak", "usage: vantor-sim"})
        EXPECT_NE(usage.find(name), std::string::npos) << name;
}

} // namespace
