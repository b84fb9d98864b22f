// Loads the battlefield templates by resource path at start and makes one pool for each.
#pragma once

#include <functional>

#include "engine/resources/Template.hpp"
#include "game/core/Singleton.hpp"

class ResourcesManager : public Singleton<ResourcesManager> {
public:
    void Awake() override { CreatePool(); }

    // The start-up pools, made at once.
    void CreatePool();
    // Queued creation, one pool per frame through the task queue.
    template <class T> void CreatePool(const eng::Template& tBaseObject, int tCount);
    void StartCreatePool(std::function<void()> tEndAction);
    static float CreatePoolProgress() {
        return m_TotalPoolCount > 0
                   ? static_cast<float>(m_RemainPoolCount) / static_cast<float>(m_TotalPoolCount)
                   : 0.0f;
    }
    static void ResetStatics() {
        m_TotalPoolCount = m_RemainPoolCount = 0;
        Singleton<ResourcesManager>::ResetStatics();
    }

private:
    static inline thread_local int m_TotalPoolCount = 0;
    static inline thread_local int m_RemainPoolCount = 0;
};

#include "game/services/MultiTaskingManager.hpp"
#include "game/services/ObjectPool.hpp"

template <class T> void ResourcesManager::CreatePool(const eng::Template& tBaseObject, int tCount) {
    ++m_TotalPoolCount;
    ++m_RemainPoolCount;
    const eng::Template* t = &tBaseObject;
    MultiTaskingManager::AddTask([t, tCount] {
        ObjectPool::CreatePool<T>(*t, tCount, false);
        --m_RemainPoolCount;
    });
}
