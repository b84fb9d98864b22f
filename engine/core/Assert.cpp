#include "engine/core/Assert.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.hpp"

namespace eng::detail {

void AssertFailed(const char* message, const char* condition, const char* file, int line) {
    const std::string text =
        std::string(message) + " (" + condition + ", " + file + ":" + std::to_string(line) + ")";
    Log::Error(text);
    // The console may be quieter than errors; the stop must still say why.
    std::fprintf(stderr, "assertion failed: %s\n", text.c_str());
    std::fflush(stderr);
    std::abort();
}

} // namespace eng::detail
