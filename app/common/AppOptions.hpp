// The command-line options of the game programs, checked before anything starts: a bad or
// unknown option is reported in one line, and the program prints its usage and exits with 2.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct AppOptions {
    std::string screenshotPath; // --screenshot FILE: render off-screen, write a PNG, exit
    double screenshotAt = 2.0;  // --screenshot-at SECONDS of game time
    std::string scene;          // --scene NAME; empty: the game's own first screen
    int fps = 60;               // --fps 30|60
    std::string profileDir;     // --profile DIR
    std::string locale;         // --locale LOCALE (e.g. ko_KR, en_US)
    std::string assetDir;       // --assets DIR: the stat tables and settings; empty: the build's own
    bool hasSeed = false;       // --seed N
    uint64_t seed = 0;
    // --window WxH: the window's size in pixels (and a screenshot's); 0: the game's own choice.
    int windowWidth = 0, windowHeight = 0;
    static constexpr int kMinWindowWidth = 320, kMinWindowHeight = 200;
    static constexpr int kMaxWindowSide = 16384;

    static constexpr double kMaxScreenshotAt = 3600; // an hour of game time: beyond, the run never ends

    bool screenshot() const { return !screenshotPath.empty(); }

    // Numbers of the programs' options: a whole number or a number from lo to hi. On failure `error`
    // is the one line, with the range ("--ai wants a whole number from 1 to 10000, not '0'").
    static bool WholeNumber(std::string_view name, std::string_view text, uint64_t lo, uint64_t hi,
                            uint64_t& out, std::string& error);
    static bool Number(std::string_view name, std::string_view text, double lo, double hi, double& out,
                       std::string& error);
    // A folder that exists, for --assets; false with `error` set otherwise.
    static bool Folder(std::string_view name, std::string_view text, std::string& out, std::string& error);

    // The screens --scene accepts.
    static const std::vector<std::string_view>& SceneNames();

    // An option a program adds to the common ones (vantor-sim's own, for instance).
    struct Extra {
        std::string name;  // with the dashes: "--seconds"
        std::string value; // name of its value in the usage ("N"); empty: a flag without value
        std::string help;
        // Takes the value (empty for a flag); false with `error` set when it is not acceptable.
        std::function<bool(std::string_view value, std::string& error)> apply;
    };

    enum class Status { Run, Help, Error };
    struct ParseResult {
        Status status = Status::Run;
        std::string message; // for Error: what was wrong, one line
    };
    // Reads argv[1..]; both "--fps 30" and "--fps=30" are accepted.
    static ParseResult Parse(int argc, const char* const* argv, AppOptions& out,
                             const std::vector<Extra>& extras = {});
    static std::string Usage(std::string_view program, const std::vector<Extra>& extras = {});
};
