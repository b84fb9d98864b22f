// What the fuzzers feed their inputs to, and what must hold for any input: the data-file loader
// and the profile reader never crash or throw, a refusal is one bounded line, and what they accept
// is within their own rules (the profile's entries survive being written and read back). A broken
// rule aborts, so libFuzzer keeps the input; the saved inputs are replayed by the regression test.
#pragma once

#include <string_view>

class FuzzTargets {
public:
    // The text as assets/stats.json and as assets/settings.json.
    static void DataFiles(std::string_view text);
    // The text as a profile file.
    static void Profile(std::string_view text);
};
