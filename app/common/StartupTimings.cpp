#include "app/common/StartupTimings.hpp"

void StartupTimings::Mark(std::string phase) {
    mPhases.push_back({std::move(phase), Elapsed()});
}

void StartupTimings::FirstFrame(std::FILE* out) {
    if (mReported) return;
    mReported = true;
    const double total = Elapsed();
    double previous = 0;
    for (const Phase& p : mPhases) {
        std::fprintf(out, "  %-20s %7.1f ms\n", p.name.c_str(), p.endMs - previous);
        previous = p.endMs;
    }
    std::fprintf(out, "first frame: %.0f ms\n", total);
    std::fflush(out);
}
