// Wall-clock marks from the program's start to its first presented frame, for --timings: where
// start-up time goes (the window, the pictures, the world) and the one figure players feel. The
// start is the exec, not main: loading the program's libraries comes first (about 12 ms here) and
// a player waits through it too.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

class StartupTimings {
public:
    using Clock = std::chrono::steady_clock;

    // From the exec of this process when the system tells it (see BeforeMain), else from now.
    StartupTimings();
    explicit StartupTimings(Clock::time_point start) : mStart(start) {}

    // How long this process ran before main, from what the system tells of it: at least the main
    // thread's processor time so far (all it does before main is load and link libraries), and at
    // least the time since its start as the system counts it in ticks, less one tick. 0 where the
    // system tells neither.
    static Clock::duration BeforeMain();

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
