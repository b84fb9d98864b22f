// Part of a scene's world kept by a folder above the core (the trigger world, the render lists,
// the input state): the scene owns one of each kind in use and destroys them after its objects,
// without the core knowing what they are.
//
//   TriggerWorld& triggers = scene.Service<TriggerWorld>(); // made on first use from the scene
#pragma once

#include <atomic>
#include <cstdint>

namespace eng {

class SceneService {
public:
    virtual ~SceneService() = default;
};

namespace detail {
inline uint32_t NextSceneServiceId() {
    static std::atomic<uint32_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}
} // namespace detail

// A small number for each kind of service, the same in every scene and thread.
template <class T> uint32_t SceneServiceId() {
    static const uint32_t id = detail::NextSceneServiceId();
    return id;
}

} // namespace eng
