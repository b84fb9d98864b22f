// The children of a scene object, or the scene's roots, in order. Taking one out leaves a hole
// instead of moving the rest, so that parking a pooled object (one of thousands under the arena)
// costs O(1); the holes are closed when the list is next looked at from outside, or at the end of
// the frame. Engine walks skip the holes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

class SceneObject;

class SiblingList {
public:
    void Add(SceneObject* o);
    void Remove(SceneObject* o);
    // The list without holes (closing them first).
    const std::vector<SceneObject*>& view() const {
        if (mHoles) Close();
        return mItems;
    }
    // Holes included (nullptr): for walks that may run while the list changes.
    const std::vector<SceneObject*>& raw() const { return mItems; }
    size_t holes() const { return mHoles; }
    void Close() const;
    void Clear() {
        mItems.clear();
        mHoles = 0;
    }
    // Enough holes that walking past them costs more than closing them.
    bool worthClosing() const { return mHoles > 8 && mHoles * 2 > mItems.size(); }

private:
    mutable std::vector<SceneObject*> mItems;
    mutable uint32_t mHoles = 0;

public:
    bool queued = false; // waiting to be closed at the end of the frame (after mHoles: 32 bytes in all)
};

} // namespace eng
