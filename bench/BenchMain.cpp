// Entry of vantor-bench: runs the benchmarks, then prints the figures that carry a verdict (the
// comparison with Box2D, heap allocations per frame) once more as a short table.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"

namespace {

// Prints the usual console output as runs arrive and keeps the rows for the summary, which main
// prints at the end.
class SummaryReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            // Aggregates such as mean and median are left out, so only measured runs become rows.
            if (r.error_occurred || r.run_type != Run::RT_Iteration) continue;
            // Returns -1 for a counter the benchmark did not set. Real values are never negative,
            // so the tests for >= 0 below also accept a true 0, the very result hoped for in
            // allocations.
            auto counter = [&](const char* name) {
                auto it = r.counters.find(name);
                return it == r.counters.end() ? -1.0 : it->second.value;
            };
            if (double ratio = counter("ratio_vs_box2d"); ratio >= 0)
                mContacts.push_back({r.benchmark_name(), counter("ours_ns_per_collider"),
                                     counter("box2d_ns_per_collider"), ratio});
            // The time comes in the benchmark's own unit. The table heading says microseconds, so
            // a benchmark that sets this counter must be registered with kMicrosecond.
            if (double allocs = counter("allocs_per_frame"); allocs >= 0)
                mFrames.push_back({r.benchmark_name(), r.GetAdjustedRealTime(), allocs, 0});
        }
    }

    void PrintSummary() const {
        if (!mContacts.empty()) {
            std::printf("\nTrigger contacts, ns per collider per step\n");
            std::printf("  %-36s %10s %10s %8s\n", "benchmark", "ours", "box2d", "ratio");
            for (const Row& r : mContacts)
                std::printf("  %-36s %10.1f %10.1f %7.1fx\n", r.name.c_str(), r.a, r.b, r.c);
        }
        // With %.3g, 3 allocations in 50 000 frames print as 6e-05.
        if (!mFrames.empty()) {
            std::printf("\nSteady-state frames\n");
            std::printf("  %-36s %12s %16s\n", "benchmark", "frame (us)", "allocs / frame");
            // Significant digits, not decimals: a few allocations in 50 000 frames must not read as 0.000.
            for (const Row& r : mFrames) std::printf("  %-36s %12.1f %16.3g\n", r.name.c_str(), r.a, r.b);
        }
    }

private:
    // The meaning of the numbers depends on the list: ours, Box2D and ratio for contacts; time and
    // allocations for frames, where c is unused.
    struct Row {
        std::string name;
        double a, b, c;
    };
    std::vector<Row> mContacts, mFrames;
};

} // namespace

int main(int argc, char** argv) {
    eng::Log::SetConsoleLevel(eng::LogLevel::Error);
    // Initialize removes the flags it knows from argv, so whatever is left is a mistake and ends
    // the program with 1.
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    SummaryReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintSummary();
    benchmark::Shutdown();
    return 0;
}
