/*
 * Swaps whole maps by copy, so a load returns the last write.
 */
#include "engine/storage/MemoryPreferenceBackend.hpp"

namespace eng {

bool MemoryPreferenceBackend::Load(PreferenceMap& out) {
    out = mStored;
    // False leaves the new store with nothing to flush.
    return false;
}

bool MemoryPreferenceBackend::Write(const PreferenceMap& values) {
    mStored = values;
    ++mWriteCount;
    return true;
}

} // namespace eng
