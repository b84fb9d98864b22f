// Every input kept under fuzz/regressions (one a fuzzer once broke a rule with) and the seed
// corpus, run through the fuzz targets' checks by an ordinary build: a broken rule aborts the test.
#include "fuzz/FuzzTargets.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {
namespace fs = std::filesystem;

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

template <class Fn> size_t Replay(const std::string& target, Fn check) {
    size_t count = 0;
    for (const char* kind : {"regressions", "corpus"}) {
        const fs::path dir = fs::path(VANTOR_FUZZ_DIR) / kind / target;
        if (!fs::is_directory(dir)) continue;
        for (const auto& e : fs::directory_iterator(dir)) {
            if (!e.is_regular_file()) continue;
            SCOPED_TRACE(e.path().string());
            check(ReadAll(e.path()));
            ++count;
        }
    }
    return count;
}

TEST(FuzzTargets, SavedInputsOfTheDataFileLoaderKeepEveryRule) {
    EXPECT_GT(Replay("DataFiles", FuzzTargets::DataFiles), 0u);
}

TEST(FuzzTargets, SavedInputsOfTheProfileReaderKeepEveryRule) {
    EXPECT_GT(Replay("Profile", FuzzTargets::Profile), 0u);
}

} // namespace
