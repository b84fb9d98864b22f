// Wall-clock marks from the program's start to its first presented frame, for --timings: where
// start-up time goes (the window, the pictures, the world) and the one figure players feel.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

class StartupTimings {
public:
    using Clock = std::chrono::steady_clock;

    explicit StartupTimings(Clock::time_point start = Clock::now()) : mStart(start) {}

    // Milliseconds since the start.
    double Elapsed() const {
        return std::chrono::duration<double, std::milli>(Clock::now() - mStart).count();
    }
    // The end of a phase: its length is the time since the previous mark.
    void Mark(std::string phase);
    // "first frame: N ms" once, with the phases before it; later calls do nothing.
    void FirstFrame(std::FILE* out);

    bool reported() const { return mReported; }

private:
    struct Phase {
        std::string name;
        double endMs;
    };
    Clock::time_point mStart;
    std::vector<Phase> mPhases;
    bool mReported = false;
};
