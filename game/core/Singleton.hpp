// Access to the one manager component of type T in the running scene. A missing manager is a
// scene-building mistake: it is logged and the next call looks again.
#pragma once

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/TypeName.hpp"
#include "game/aircraft/ObjectBase.hpp"

template <class T> class Singleton : public ObjectBase {
public:
    static T* instance() {
        // One registry look-up for the kept manager: asked for by every aircraft every frame.
        if (T* kept = m_instance.Get()) return kept;
        eng::Scene* scene = eng::Scene::Current();
        T* found = scene ? scene->FindComponent<T>() : nullptr;
        if (!found) {
            eng::Log::Error("Singleton null error: no " + std::string(eng::TypeName<T>()) + " in the scene");
            return nullptr;
        }
        m_instance = found;
        return found;
    }
    // Clears the cache so that a new scene is looked up afresh.
    static void ResetStatics() { m_instance.Reset(); }

protected:
    static inline thread_local eng::Ref<T> m_instance;
};
