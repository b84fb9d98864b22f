// Base of everything a Ref can point at: scene objects and components. Each live object holds a
// slot in the registry; the slot's generation changes when the object dies, so stale handles read empty.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eng {

struct ObjectId {
    uint32_t index = 0; // 0 is never a live slot
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectId&) const = default;
};

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    ObjectId id() const { return mId; }

private:
    ObjectId mId;
};

// Slot table behind Ref<T>, one per thread. Freed slots are reused with a new generation.
class ObjectRegistry {
public:
    static ObjectId Add(Object* object);
    static void Remove(ObjectId id);
    static Object* Find(ObjectId id) {
        auto& s = Slots();
        if (id.index == 0 || id.index >= s.size()) return nullptr;
        const Slot& slot = s[id.index];
        return slot.generation == id.generation ? slot.object : nullptr;
    }
    // Asks the cache for the slot of `id` ahead of a Find: reads nothing, any id will do.
    static void Prefetch(ObjectId id) {
        const auto& s = Slots();
        if (id.index < s.size()) __builtin_prefetch(s.data() + id.index);
    }
    static size_t LiveCount();

private:
    struct Slot {
        Object* object = nullptr;
        uint32_t generation = 1;
        uint32_t nextFree = 0;
    };
    static std::vector<Slot>& Slots();
};

} // namespace eng
