// Generation-checked weak handle to a scene object or component: reads as empty once its target
// is destroyed, even when the target's registry slot has been reused by a newer object.
#pragma once

#include <type_traits>

#include "engine/core/Assert.hpp"
#include "engine/core/Object.hpp"

namespace eng {

template <class T> class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) {
        if (target) {
            mId = static_cast<const Object*>(target)->id();
            mPtr = target;
        }
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    // The target, or nullptr once it has been destroyed.
    T* Get() const { return ObjectRegistry::Find(mId) ? mPtr : nullptr; }
    T* operator->() const {
        T* t = Get();
        ENG_ASSERT(t, "dereferencing an empty Ref");
        return t;
    }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool IsAlive() const { return Get() != nullptr; }
    void Reset() { *this = Ref(); }
    ObjectId id() const { return mId; }
    // Asks the cache for what a Get reads (the registry slot) and for the target's first line, a
    // few handles ahead in a loop over targets spread through the heap. Safe on a stale handle: a
    // prefetch reads nothing.
    void Prefetch() const {
        ObjectRegistry::Prefetch(mId);
        __builtin_prefetch(mPtr);
    }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    ObjectId mId;
    T* mPtr = nullptr; // valid only while the registry confirms mId
};

} // namespace eng
