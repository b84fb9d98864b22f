// Keeps preferences in memory only: tests install it, and a run without a profile folder uses it.
#pragma once

#include "engine/storage/PreferenceBackend.hpp"

namespace eng {

class MemoryPreferenceBackend : public PreferenceBackend {
public:
    MemoryPreferenceBackend() = default;
    explicit MemoryPreferenceBackend(PreferenceMap stored) : mStored(std::move(stored)) {}

    bool Load(PreferenceMap& out) override;
    bool Write(const PreferenceMap& values) override;

    const PreferenceMap& stored() const { return mStored; }
    int writeCount() const { return mWriteCount; }

private:
    PreferenceMap mStored;
    int mWriteCount = 0;
};

} // namespace eng
