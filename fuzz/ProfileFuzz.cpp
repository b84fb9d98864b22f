// libFuzzer entry: the profile reader.
#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzTargets.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzTargets::Profile({reinterpret_cast<const char*>(data), size});
    return 0;
}
