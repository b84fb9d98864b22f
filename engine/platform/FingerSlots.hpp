// Small, stable touch ids for the fingers a platform reports under ids of its own (SDL's 64-bit
// finger ids, the browser's touch identifiers): a finger keeps its id 1..kCount while it is down,
// and a lifted finger's id is free for the next one. The mouse is touch 0 and never here.
#pragma once

#include <array>
#include <cstdint>

namespace eng {

class FingerSlots {
public:
    static constexpr int kCount = 10;

    // The id of a finger already down; with `land`, a new id for one that is not (0 when all
    // kCount are taken: a finger we do not follow).
    int IdOf(int64_t platformFinger, bool land) {
        for (int i = 0; i < kCount; ++i)
            if (mUsed[i] && mFingers[i] == platformFinger) return i + 1;
        if (!land) return 0;
        for (int i = 0; i < kCount; ++i)
            if (!mUsed[i]) {
                mUsed[i] = true;
                mFingers[i] = platformFinger;
                return i + 1;
            }
        return 0;
    }
    void Lift(int id) {
        if (id >= 1 && id <= kCount) mUsed[id - 1] = false;
    }

private:
    std::array<int64_t, kCount> mFingers{};
    std::array<bool, kCount> mUsed{};
};

} // namespace eng
