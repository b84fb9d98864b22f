/*
 * Each object stores its own index in the list, so removal needs no search, and closing the holes
 * renumbers whatever moved.
 */
#include "engine/core/SiblingList.hpp"

#include "engine/core/SceneObject.hpp"

namespace eng {

void SiblingList::Add(SceneObject* o) {
    o->mSiblingSlot = static_cast<uint32_t>(mItems.size());
    mItems.push_back(o);
}

void SiblingList::Remove(SceneObject* o) {
    // Ignores an object that is not at its recorded slot, so a second removal cannot count the
    // same hole twice.
    if (o->mSiblingSlot >= mItems.size() || mItems[o->mSiblingSlot] != o) return;
    mItems[o->mSiblingSlot] = nullptr;
    ++mHoles;
}

void SiblingList::Close() const {
    size_t w = 0;
    for (SceneObject* o : mItems)
        if (o) {
            o->mSiblingSlot = static_cast<uint32_t>(w);
            mItems[w++] = o;
        }
    mItems.resize(w);
    mHoles = 0;
}

} // namespace eng
