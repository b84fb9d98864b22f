// libFuzzer entry: the stat and settings loader.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzTargets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzTargets::DataFiles({reinterpret_cast<const char*>(data), size});
    return 0;
}
