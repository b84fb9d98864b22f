// Named pools of battlefield objects. Members are made from templates once and lent out and taken
// back for the whole run, so steady play creates and destroys nothing.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/resources/Template.hpp"
#include "game/core/Singleton.hpp"

class ObjectPool : public Singleton<ObjectPool> {
    struct Pool;

public:
    // Carried by every member: what Spawn hands out, and which holder it is parked under. A member
    // that is destroyed, by whoever, leaves its pool on the way out, so no pool lends or counts an
    // object that no longer exists.
    class PoolObject : public ObjectBase {
    public:
        ~PoolObject() override;

        eng::Object* cachedObject = nullptr;
        bool isDynamicPoolObject = false;

    private:
        friend class ObjectPool;
        eng::Ref<ObjectPool> mOwner; // reads empty once the pool manager is gone (scene teardown)
        Pool* mPool = nullptr;
        // Places in the pool's lists, so that taking a member back or forgetting it needs no search.
        int mMemberIndex = -1;
        int mUsingIndex = -1;
        PoolObject* mFreePrev = nullptr;
        PoolObject* mFreeNext = nullptr;
        bool mIsFree = false;
    };

    static constexpr eng::Vec3 kParkedPosition{1000, 1000, 0};

    // T is eng::SceneObject or the component type members are handed out as.
    template <class T>
    static void CreatePool(const eng::Template& baseObject, int poolCount, bool isDynamicPool) {
        if (ObjectPool* p = instance()) p->createPool(baseObject, poolCount, isDynamicPool, &Resolve<T>);
    }
    template <class T>
    static T* Spawn(std::string_view poolName, eng::Vec3 localPosition = {}, eng::Vec3 localRotation = {},
                    eng::Vec3 localScale = eng::Vec3::One(), eng::SceneObject* parent = nullptr) {
        ObjectPool* p = instance();
        if (!p) return nullptr;
        return static_cast<T*>(
            p->spawn(poolName, localPosition, localRotation, localScale, parent, &Matches<T>));
    }
    template <class T>
    static T* Spawn(std::string_view poolName, eng::Vec3 localPosition, eng::SceneObject* parent) {
        return Spawn<T>(poolName, localPosition, {}, eng::Vec3::One(), parent);
    }
    static void Recycle(eng::Object* targetObject) {
        if (ObjectPool* p = instance()) p->recycle(targetObject);
    }
    static void Clear(const std::vector<std::string>& ignoreObjectPoolNames) {
        if (ObjectPool* p = instance()) p->clear(ignoreObjectPoolNames, false);
    }
    static void ClearTargetPools(const std::vector<std::string>& targetObjectPoolNames) {
        if (ObjectPool* p = instance()) p->clear(targetObjectPoolNames, true);
    }
    static void DestroyDynamicPools() {
        if (ObjectPool* p = instance()) p->destroyDynamicPools();
    }

    // Read access for tests, the simulation and benchmarks.
    size_t TotalCount(std::string_view poolName) const; // every live member, pre-created or grown
    size_t FreeCount(std::string_view poolName) const;
    size_t UsingCount(std::string_view poolName) const;
    bool HasPool(std::string_view poolName) const { return mPools.find(poolName) != mPools.end(); }
    std::vector<std::string> PoolNames() const;
    eng::SceneObject* PoolParent() const { return mPoolParent.Get(); }

private:
    using Resolver = eng::Object* (*)(eng::SceneObject&);
    using Matcher = bool (*)(eng::Object*);
    template <class T> static eng::Object* Resolve(eng::SceneObject& o) {
        if constexpr (std::is_same_v<T, eng::SceneObject>)
            return &o;
        else
            return o.GetComponent<T>();
    }
    template <class T> static bool Matches(eng::Object* o) { return dynamic_cast<T*>(o) != nullptr; }

    // One named pool. Invariant: every live member is in `members` exactly once, and in exactly
    // one of the free list and `using_`.
    struct Pool {
        std::vector<PoolObject*> members; // pre-created and grown alike
        // Free members, oldest first: an intrusive list, so that a destroyed free member leaves it
        // at once and a long run never reallocates it.
        PoolObject* freeHead = nullptr;
        PoolObject* freeTail = nullptr;
        size_t freeCount = 0;
        std::vector<PoolObject*> using_;
        Resolver resolve = nullptr;
    };

    void createPool(const eng::Template& baseObject, int poolCount, bool isDynamicPool, Resolver resolve);
    eng::Object* spawn(std::string_view poolName, eng::Vec3 pos, eng::Vec3 rot, eng::Vec3 scale,
                       eng::SceneObject* parent, Matcher matches);
    void recycle(eng::Object* target);
    void clear(const std::vector<std::string>& names, bool onlyNamed);
    void destroyDynamicPools();

    PoolObject* MakeMember(Pool& pool, const eng::Template& tmpl, const std::string& name);
    eng::SceneObject& Holder(bool dynamic);
    static void PushFree(Pool& pool, PoolObject* m);
    static void UnlinkFree(Pool& pool, PoolObject* m);
    static void RemoveUsing(Pool& pool, PoolObject* m);
    // Drops a member from every list of its pool (the member is being destroyed).
    static void Forget(PoolObject& m);
    Pool* Find(std::string_view name);
    const Pool* Find(std::string_view name) const;

    std::map<std::string, const eng::Template*, std::less<>> m_baseTemplateDictionary;
    std::map<std::string, Pool, std::less<>> mPools;
    std::vector<std::string> m_totalDynamicCreatedPoolNameList;
    eng::Ref<eng::SceneObject> mPoolParent, mDynamicPoolParent;
};
