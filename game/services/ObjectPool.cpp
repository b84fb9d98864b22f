#include "game/services/ObjectPool.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"

ObjectPool::Pool* ObjectPool::Find(std::string_view name) {
    auto it = mPools.find(name);
    return it == mPools.end() ? nullptr : &it->second;
}
const ObjectPool::Pool* ObjectPool::Find(std::string_view name) const {
    auto it = mPools.find(name);
    return it == mPools.end() ? nullptr : &it->second;
}

eng::SceneObject& ObjectPool::Holder(bool dynamic) {
    eng::Ref<eng::SceneObject>& ref = dynamic ? mDynamicPoolParent : mPoolParent;
    if (!ref) {
        eng::SceneObject* h = scene().CreateObject(
            dynamic ? "PoolParentForDynamicCreatedObject" : "PoolParent", &sceneObject());
        h->SetActive(false);
        ref = h;
    }
    return *ref;
}

void ObjectPool::PushFree(Pool& pool, PoolObject* m) {
    if (pool.freeCount == pool.freeRing.size()) {
        // Grow the ring, keeping the oldest-first order.
        std::vector<PoolObject*> bigger(std::max<size_t>(8, pool.freeRing.size() * 2));
        for (size_t i = 0; i < pool.freeCount; ++i)
            bigger[i] = pool.freeRing[(pool.freeHead + i) % pool.freeRing.size()];
        pool.freeRing.swap(bigger);
        pool.freeHead = 0;
    }
    pool.freeRing[(pool.freeHead + pool.freeCount) % pool.freeRing.size()] = m;
    ++pool.freeCount;
}

ObjectPool::PoolObject* ObjectPool::PeekFree(const Pool& pool) {
    return pool.freeCount ? pool.freeRing[pool.freeHead] : nullptr;
}

void ObjectPool::PopFree(Pool& pool) {
    pool.freeHead = (pool.freeHead + 1) % pool.freeRing.size();
    --pool.freeCount;
}

ObjectPool::PoolObject* ObjectPool::MakeMember(const eng::Template& tmpl, const std::string& name,
                                               Resolver resolve) {
    // Built straight under the inactive holder so that its creation steps wait for its first spawn.
    eng::SceneObject* o = eng::Instantiate(scene(), tmpl, &Holder(false));
    o->SetName(name);
    auto* po = o->AddComponent<PoolObject>();
    po->cachedObject = resolve(*o);
    return po;
}

void ObjectPool::createPool(const eng::Template& baseObject, int poolCount, bool isDynamicPool,
                            Resolver resolve) {
    const std::string& name = baseObject.name();
    m_baseTemplateDictionary.try_emplace(name, &baseObject);
    if (isDynamicPool) m_totalDynamicCreatedPoolNameList.push_back(name);
    Pool& pool = mPools[name];
    if (!pool.resolve) pool.resolve = resolve;
    eng::SceneObject& holder = Holder(isDynamicPool);
    for (int i = 0; i < poolCount; ++i) {
        PoolObject* m = MakeMember(*m_baseTemplateDictionary[name], name, pool.resolve);
        m->isDynamicPoolObject = isDynamicPool;
        m->sceneObject().SetParent(&holder);
        pool.total.push_back(m);
        PushFree(pool, m);
    }
}

eng::Object* ObjectPool::spawn(std::string_view poolName, eng::Vec3 pos, eng::Vec3 rot, eng::Vec3 scale,
                               eng::SceneObject* parent, Matcher matches) {
    Pool* pool = Find(poolName);
    if (!pool) return nullptr;
    PoolObject* m = PeekFree(*pool);
    if (!m) {
        m = MakeMember(*m_baseTemplateDictionary.find(poolName)->second, std::string(poolName),
                       pool->resolve);
        pool->grown.push_back(m);
        PushFree(*pool, m);
    }
    // A caller asking for the wrong type gets nothing, and the member stays free rather than being
    // lent to nobody.
    if (!matches(m->cachedObject)) {
        eng::Log::Warning("ObjectPool.Spawn: pool '" + std::string(poolName) +
                          "' does not hand out that type");
        return nullptr;
    }
    PopFree(*pool);
    eng::SceneObject& o = m->sceneObject();
    o.SetParent(parent, false);
    o.transform().SetLocalPosition(pos);
    o.transform().SetLocalEulerAngles(rot);
    o.transform().SetLocalScale(scale);
    if (!o.activeSelf()) o.SetActive(true);
    m->mUsingIndex = static_cast<int>(pool->using_.size());
    pool->using_.push_back(m);
    return m->cachedObject;
}

void ObjectPool::recycle(eng::Object* target) {
    if (!target) return;
    eng::SceneObject* so = dynamic_cast<eng::SceneObject*>(target);
    if (!so)
        if (auto* c = dynamic_cast<eng::Component*>(target)) so = &c->sceneObject();
    if (!so) return;
    Pool* pool = Find(so->name());
    if (!pool) return;
    PoolObject* m = so->GetComponent<PoolObject>();
    if (!m || m->mUsingIndex < 0 || static_cast<size_t>(m->mUsingIndex) >= pool->using_.size() ||
        pool->using_[m->mUsingIndex] != m)
        return; // never spawned, or taken back already
    so->SetParent(&Holder(m->isDynamicPoolObject), true);
    so->transform().SetPosition(kParkedPosition);
    // Swap-remove: the in-use list's order carries no meaning.
    size_t i = static_cast<size_t>(m->mUsingIndex);
    pool->using_[i] = pool->using_.back();
    pool->using_[i]->mUsingIndex = static_cast<int>(i);
    pool->using_.pop_back();
    m->mUsingIndex = -1;
    PushFree(*pool, m);
}

void ObjectPool::clear(const std::vector<std::string>& names, bool onlyNamed) {
    std::vector<eng::Object*> collected;
    for (auto& [name, pool] : mPools) {
        bool named = std::find(names.begin(), names.end(), name) != names.end();
        if (named != onlyNamed) continue;
        for (PoolObject* m : pool.using_)
            collected.push_back(m->cachedObject ? m->cachedObject : &m->sceneObject());
    }
    for (eng::Object* o : collected) recycle(o);
}

void ObjectPool::destroyDynamicPools() {
    for (const std::string& name : m_totalDynamicCreatedPoolNameList) {
        Pool* pool = Find(name);
        if (!pool) continue;
        for (PoolObject* m : pool->total) scene().Destroy(&m->sceneObject());
        mPools.erase(name);
    }
    m_totalDynamicCreatedPoolNameList.clear();
}

size_t ObjectPool::TotalCount(std::string_view n) const {
    const Pool* p = Find(n);
    return p ? p->total.size() + p->grown.size() : 0;
}
size_t ObjectPool::FreeCount(std::string_view n) const {
    const Pool* p = Find(n);
    return p ? p->freeCount : 0;
}
size_t ObjectPool::UsingCount(std::string_view n) const {
    const Pool* p = Find(n);
    return p ? p->using_.size() : 0;
}
std::vector<std::string> ObjectPool::PoolNames() const {
    std::vector<std::string> out;
    for (auto& [n, p] : mPools) out.push_back(n);
    std::sort(out.begin(), out.end());
    return out;
}
