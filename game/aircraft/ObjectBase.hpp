// Component base of most game components: cached look-ups of things on its own scene object,
// filled on first use and again once the cached thing has been destroyed.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"

class ObjectBase : public eng::Component {
public:
    eng::Transform& CachedTransform() { return transform(); }
    eng::SceneObject& CachedSceneObject() { return sceneObject(); }

protected:
    // A cached component of this object, looked up again when the cache reads empty.
    template <class T> T* CachedLookup(eng::Ref<T>& cache) {
        if (!cache) cache = sceneObject().GetComponent<T>();
        return cache.Get();
    }
};
