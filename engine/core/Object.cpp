/*
 * Gives each object a numbered slot for its lifetime and chains vacated slots into a free list
 * through nextFree, last freed first out. The constructor takes the slot and the destructor
 * returns it, so both must run on the same thread.
 */
#include "engine/core/Object.hpp"

namespace eng {
namespace {
// Worlds are confined to the thread that runs them, and so are their objects' slots.
thread_local uint32_t gFreeHead = 0;
thread_local size_t gLive = 0;
} // namespace

std::vector<ObjectRegistry::Slot>& ObjectRegistry::Slots() {
    // Index 0 can therefore also mark the end of the free list.
    thread_local std::vector<Slot> slots(1); // slot 0 stays empty
    return slots;
}

ObjectId ObjectRegistry::Add(Object* object) {
    auto& s = Slots();
    uint32_t index;
    if (gFreeHead != 0) {
        index = gFreeHead;
        gFreeHead = s[index].nextFree;
    } else {
        index = static_cast<uint32_t>(s.size());
        s.push_back({});
    }
    s[index].object = object;
    s[index].nextFree = 0;
    ++gLive;
    return {index, s[index].generation};
}

void ObjectRegistry::Remove(ObjectId id) {
    auto& s = Slots();
    // A second Remove stops here; freeing a slot twice would corrupt the list.
    if (id.index == 0 || id.index >= s.size() || s[id.index].generation != id.generation) return;
    Slot& slot = s[id.index];
    slot.object = nullptr;
    // Skips 0 on wrap-around, the generation of a default ObjectId.
    if (++slot.generation == 0) slot.generation = 1;
    slot.nextFree = gFreeHead;
    gFreeHead = id.index;
    --gLive;
}

size_t ObjectRegistry::LiveCount() {
    return gLive;
}

Object::Object() : mId(ObjectRegistry::Add(this)) {}
Object::~Object() {
    ObjectRegistry::Remove(mId);
}

} // namespace eng
