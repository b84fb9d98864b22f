/*
 * Lends out and takes back members of named pools. createPool fills a pool with free members
 * parked under an inactive holder; spawn takes one from the free list, or grows the pool when none
 * is left, and moves it to the in-use list; recycle does the reverse. Each member stores its own
 * places in these lists, so the helpers that move it must keep those indexes and links in step
 * with the pool.
 */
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

// Makes the holder on first use. It is inactive, so whatever is parked under it is inactive in the
// scene without its own active flag being changed.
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

ObjectPool::PoolObject::~PoolObject() {
    // The pool manager goes first at scene teardown; then there is nothing left to tell.
    if (mPool && mOwner) Forget(*this);
}

// Appends at the tail while spawn takes from the head, so the member that has been free longest is
// reused first.
void ObjectPool::PushFree(Pool& pool, PoolObject* m) {
    m->mFreePrev = pool.freeTail;
    m->mFreeNext = nullptr;
    (pool.freeTail ? pool.freeTail->mFreeNext : pool.freeHead) = m;
    pool.freeTail = m;
    m->mIsFree = true;
    ++pool.freeCount;
}

// Works from any place in the list: a missing neighbour means the member is at that end, so the
// pool's head or tail is updated instead.
void ObjectPool::UnlinkFree(Pool& pool, PoolObject* m) {
    (m->mFreePrev ? m->mFreePrev->mFreeNext : pool.freeHead) = m->mFreeNext;
    (m->mFreeNext ? m->mFreeNext->mFreePrev : pool.freeTail) = m->mFreePrev;
    m->mFreePrev = m->mFreeNext = nullptr;
    m->mIsFree = false;
    --pool.freeCount;
}

// Swap-remove: the in-use list's order carries no meaning.
void ObjectPool::RemoveUsing(Pool& pool, PoolObject* m) {
    const size_t i = static_cast<size_t>(m->mUsingIndex);
    pool.using_[i] = pool.using_.back();
    pool.using_[i]->mUsingIndex = static_cast<int>(i);
    pool.using_.pop_back();
    // Must come last: when the member is itself the final entry, the swap above has just written
    // its old index back.
    m->mUsingIndex = -1;
}

// Takes the member out of its pool's lists and cuts its links to pool and owner, so its destructor
// will not call this a second time. The lists go first, since they are reached through mPool.
void ObjectPool::Forget(PoolObject& m) {
    Pool& pool = *m.mPool;
    if (m.mIsFree) UnlinkFree(pool, &m);
    if (m.mUsingIndex >= 0) RemoveUsing(pool, &m);
    const size_t i = static_cast<size_t>(m.mMemberIndex);
    pool.members[i] = pool.members.back();
    pool.members[i]->mMemberIndex = static_cast<int>(i);
    pool.members.pop_back();
    m.mMemberIndex = -1;
    m.mPool = nullptr;
    m.mOwner.Reset();
}

ObjectPool::PoolObject* ObjectPool::MakeMember(Pool& pool, const eng::Template& tmpl,
                                               const std::string& name) {
    // Built straight under the inactive holder so that its creation steps wait for its first spawn.
    eng::SceneObject* o = eng::Instantiate(scene(), tmpl, &Holder(false));
    o->SetName(name);
    auto* po = o->AddComponent<PoolObject>();
    po->cachedObject = pool.resolve(*o);
    po->mOwner = this;
    // A map's values stay where they are as other pools are added, so this pointer holds until the
    // pool is erased.
    po->mPool = &pool;
    po->mMemberIndex = static_cast<int>(pool.members.size());
    pool.members.push_back(po);
    return po;
}

// A second call with the same name adds poolCount members to the existing pool, still using the
// first template and resolver. A count of zero or less makes the pool without members, and spawn
// grows it on demand.
void ObjectPool::createPool(const eng::Template& baseObject, int poolCount, bool isDynamicPool,
                            Resolver resolve) {
    const std::string& name = baseObject.name();
    m_baseTemplateDictionary.try_emplace(name, &baseObject);
    if (isDynamicPool) m_totalDynamicCreatedPoolNameList.push_back(name);
    Pool& pool = mPools[name];
    if (!pool.resolve) pool.resolve = resolve;
    eng::SceneObject& holder = Holder(isDynamicPool);
    pool.members.reserve(pool.members.size() + static_cast<size_t>(std::max(0, poolCount)));
    for (int i = 0; i < poolCount; ++i) {
        PoolObject* m = MakeMember(pool, *m_baseTemplateDictionary[name], name);
        m->isDynamicPoolObject = isDynamicPool;
        m->sceneObject().SetParent(&holder);
        PushFree(pool, m);
    }
}

// Returns null for an unknown pool or a type mismatch; an empty pool is no failure, as it grows by
// one.
eng::Object* ObjectPool::spawn(std::string_view poolName, eng::Vec3 pos, eng::Vec3 rot, eng::Vec3 scale,
                               eng::SceneObject* parent, Matcher matches) {
    Pool* pool = Find(poolName);
    if (!pool) return nullptr;
    PoolObject* m = pool->freeHead;
    if (!m) {
        m = MakeMember(*pool, *m_baseTemplateDictionary.find(poolName)->second, std::string(poolName));
        // Queued as free first, so a new member takes the same path below as a waiting one.
        PushFree(*pool, m);
    }
    // A caller asking for the wrong type gets nothing, and the member stays free rather than being
    // lent to nobody.
    if (!matches(m->cachedObject)) {
        eng::Log::Warning("ObjectPool.Spawn: pool '" + std::string(poolName) +
                          "' does not hand out that type");
        return nullptr;
    }
    UnlinkFree(*pool, m);
    eng::SceneObject& o = m->sceneObject();
    o.SetParent(parent, false);
    o.transform().SetLocalPosition(pos);
    o.transform().SetLocalEulerAngles(rot);
    o.transform().SetLocalScale(scale);
    // Parent and transform are set before this, so a member activated here wakes already in place.
    if (!o.activeSelf()) o.SetActive(true);
    m->mUsingIndex = static_cast<int>(pool->using_.size());
    pool->using_.push_back(m);
    return m->cachedObject;
}

// Accepts the scene object or any component on it. The pool is found by the scene object's name,
// so a lent member must keep the name MakeMember gave it.
void ObjectPool::recycle(eng::Object* target) {
    if (!target) return;
    eng::SceneObject* so = dynamic_cast<eng::SceneObject*>(target);
    if (!so)
        if (auto* c = dynamic_cast<eng::Component*>(target)) so = &c->sceneObject();
    if (!so) return;
    Pool* pool = Find(so->name());
    if (!pool) return;
    PoolObject* m = so->GetComponent<PoolObject>();
    if (!m || m->mPool != pool || m->mUsingIndex < 0) return; // never spawned, or taken back already
    so->SetParent(&Holder(m->isDynamicPoolObject), true);
    so->transform().SetPosition(kParkedPosition);
    RemoveUsing(*pool, m);
    PushFree(*pool, m);
}

void ObjectPool::clear(const std::vector<std::string>& names, bool onlyNamed) {
    std::vector<eng::Object*> collected;
    for (auto& [name, pool] : mPools) {
        bool named = std::find(names.begin(), names.end(), name) != names.end();
        // With onlyNamed the listed pools are cleared; without it, all but the listed ones.
        if (named != onlyNamed) continue;
        for (PoolObject* m : pool.using_)
            collected.push_back(m->cachedObject ? m->cachedObject : &m->sceneObject());
    }
    // Collected beforehand because recycle removes entries from the using_ lists walked above.
    for (eng::Object* o : collected) recycle(o);
}

void ObjectPool::destroyDynamicPools() {
    for (const std::string& name : m_totalDynamicCreatedPoolNameList) {
        Pool* pool = Find(name);
        if (!pool) continue;
        // Members lent out are taken back first, so they leave the battle as every recycled member
        // does; then every member, pre-created or grown, goes.
        while (!pool->using_.empty()) {
            PoolObject* m = pool->using_.back();
            recycle(m->cachedObject ? m->cachedObject : &m->sceneObject());
        }
        // A copy, since Forget shrinks and reorders the pool's own list.
        const std::vector<PoolObject*> members = pool->members;
        for (PoolObject* m : members) {
            // Detached before the pool is erased below, so no member's destructor reaches into a
            // freed Pool.
            Forget(*m);
            scene().Destroy(&m->sceneObject());
        }
        mPools.erase(name);
    }
    m_totalDynamicCreatedPoolNameList.clear();
}

size_t ObjectPool::TotalCount(std::string_view n) const {
    const Pool* p = Find(n);
    return p ? p->members.size() : 0;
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
    // mPools already iterates in this order; sorting keeps the result independent of the
    // container.
    std::sort(out.begin(), out.end());
    return out;
}
