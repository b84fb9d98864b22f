/*
 * Records named end marks against one starting point and prints the gaps between them once. The
 * constructor sets that start back by what BeforeMain estimates, so later marks and the total
 * include the time spent loading. Marks made after the report are stored but not printed.
 */
#include "app/common/StartupTimings.hpp"

#include <algorithm>
#include <charconv>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>

#if defined(__linux__)
#include <unistd.h>
#endif

StartupTimings::StartupTimings() : mStart(Clock::now() - BeforeMain()) {
    if (mStart < Clock::now()) mPhases.push_back({"before main", Elapsed()});
}

StartupTimings::Clock::duration StartupTimings::BeforeMain() {
#if defined(__linux__)
    using std::chrono::nanoseconds;
    const auto ns = [](const timespec& t) { return nanoseconds(t.tv_sec * 1'000'000'000ll + t.tv_nsec); };
    nanoseconds best{0};
    if (timespec cpu{}; clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu) == 0) best = ns(cpu);
    // Field 22 of /proc/self/stat: the start, in ticks since boot. The name (field 2) may hold
    // spaces and brackets, so counting starts after its last ')'.
    std::ifstream stat("/proc/self/stat");
    const std::string line((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    timespec boot{};
    const long hz = sysconf(_SC_CLK_TCK);
    if (const size_t close = line.rfind(')');
        close != std::string::npos && hz > 0 && clock_gettime(CLOCK_BOOTTIME, &boot) == 0) {
        std::istringstream fields(line.substr(close + 1));
        std::string field;
        // The first field after the name's bracket is number 3, the process state, hence the
        // starting count.
        for (int n = 3; fields >> field; ++n)
            if (n == 22) {
                long long ticks = 0;
                if (std::from_chars(field.data(), field.data() + field.size(), ticks).ec != std::errc())
                    break;
                // The start was rounded down to a tick, so one is added to avoid claiming too
                // much. At 100 ticks a second, tick 5000 counts as 50.010 s, and a boot clock of
                // 50.045 s gives 35 ms.
                const nanoseconds started((ticks + 1) * (1'000'000'000ll / hz));
                // Within the first tick the difference can be negative; the maximum then keeps the
                // processor time.
                best = std::max(best, ns(boot) - started);
                break;
            }
    }
    // Far more than any start takes: a clock or a field misread.
    if (best > std::chrono::seconds(10)) return Clock::duration::zero();
    return std::chrono::duration_cast<Clock::duration>(best);
#else
    return Clock::duration::zero();
#endif
}

void StartupTimings::Mark(std::string phase) {
    mPhases.push_back({std::move(phase), Elapsed()});
}

void StartupTimings::FirstFrame(std::FILE* out) {
    if (mReported) return;
    mReported = true;
    // Taken before any printing, so the report's own output is not in the total.
    const double total = Elapsed();
    double previous = 0;
    for (const Phase& p : mPhases) {
        // Marks hold end times, so ends at 12 and 40 ms print as 12.0 and 28.0.
        std::fprintf(out, "  %-20s %7.1f ms\n", p.name.c_str(), p.endMs - previous);
        previous = p.endMs;
    }
    std::fprintf(out, "first frame: %.0f ms\n", total);
    std::fflush(out);
}
