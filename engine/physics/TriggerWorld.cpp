#include "engine/physics/TriggerWorld.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider2D.hpp"

namespace eng {

TriggerWorld::TriggerWorld() {
    for (auto& m : mMask) m = 0xFFFFFFFFu;
}

void TriggerWorld::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || b < 0 || a >= kMaxLayers || b >= kMaxLayers) return;
    if (collide) {
        mMask[a] |= 1u << b;
        mMask[b] |= 1u << a;
    } else {
        mMask[a] &= ~(1u << b);
        mMask[b] &= ~(1u << a);
    }
}

bool TriggerWorld::LayersCollide(int a, int b) const {
    if (a < 0 || b < 0 || a >= kMaxLayers || b >= kMaxLayers) return false;
    return (mMask[a] >> b) & 1u;
}

void TriggerWorld::SetBounds(Vec2 min, Vec2 max, float cellSize) {
    mBoundsMin = min;
    mBoundsMax = max;
    mCellSize = cellSize > 0 ? cellSize : 16;
}

void TriggerWorld::Add(Collider2D& c) {
    if (c.mProxy) return;
    uint32_t slot;
    if (!mFreeProxies.empty()) {
        slot = mFreeProxies.back();
        mFreeProxies.pop_back();
    } else {
        slot = static_cast<uint32_t>(mProxies.size());
        mProxies.push_back({});
    }
    Proxy& p = mProxies[slot];
    p.collider = &c;
    p.ref = Ref<Collider2D>(&c);
    ++p.epoch;
    c.mProxy = slot + 1;
    ++mLive;
}

void TriggerWorld::Remove(Collider2D& c) {
    if (!c.mProxy) return;
    uint32_t slot = c.mProxy - 1;
    mProxies[slot].collider = nullptr;
    mProxies[slot].ref.Reset();
    ++mProxies[slot].epoch;
    mFreeProxies.push_back(slot);
    c.mProxy = 0;
    --mLive;
}

bool TriggerWorld::Overlaps(const Collider2D& a, const Collider2D& b) const {
    Vec2 ca = a.WorldCenter(), cb = b.WorldCenter();
    if (a.shape() == ColliderShape::Circle && b.shape() == ColliderShape::Circle) {
        float r = a.WorldRadius() + b.WorldRadius();
        return (ca - cb).SqrLength() <= r * r;
    }
    Vec2 ha = a.WorldHalfExtents(), hb = b.WorldHalfExtents();
    if (a.shape() == ColliderShape::Box && b.shape() == ColliderShape::Box)
        return std::fabs(ca.x - cb.x) <= ha.x + hb.x && std::fabs(ca.y - cb.y) <= ha.y + hb.y;
    const Collider2D& box = a.shape() == ColliderShape::Box ? a : b;
    Vec2 cBox = a.shape() == ColliderShape::Box ? ca : cb;
    Vec2 cCircle = a.shape() == ColliderShape::Box ? cb : ca;
    Vec2 h = box.WorldHalfExtents();
    float r = (a.shape() == ColliderShape::Box ? b : a).WorldRadius();
    Vec2 d{std::clamp(cCircle.x - cBox.x, -h.x, h.x), std::clamp(cCircle.y - cBox.y, -h.y, h.y)};
    return (cCircle - (cBox + d)).SqrLength() <= r * r;
}

void TriggerWorld::Step() {
    // Simple all-pairs version; the grid version replaces it.
    mNewPairs.clear();
    mBegins.clear();
    for (uint32_t i = 0; i < mProxies.size(); ++i) {
        Collider2D* a = mProxies[i].collider;
        if (!a) continue;
        for (uint32_t j = i + 1; j < mProxies.size(); ++j) {
            Collider2D* b = mProxies[j].collider;
            if (!b) continue;
            const SceneObject& oa = a->sceneObject();
            const SceneObject& ob = b->sceneObject();
            if (&oa == &ob) continue;
            if (oa.instanceGroup() != 0 && oa.instanceGroup() == ob.instanceGroup()) continue;
            if (!LayersCollide(oa.layer(), ob.layer())) continue;
            if (!Overlaps(*a, *b)) continue;
            Pair p{i, j, mProxies[i].epoch, mProxies[j].epoch};
            mNewPairs.push_back(p);
            bool known = std::any_of(mPairs.begin(), mPairs.end(), [&](const Pair& q) {
                return q.a == p.a && q.b == p.b && q.epochA == p.epochA && q.epochB == p.epochB;
            });
            if (!known) mBegins.push_back(p);
        }
    }
    mPairs.swap(mNewPairs);
    for (const Pair& p : mBegins) {
        // An earlier report this frame may have switched either collider off.
        if (mProxies[p.a].epoch != p.epochA || mProxies[p.b].epoch != p.epochB) continue;
        Collider2D* a = mProxies[p.a].ref.Get();
        Collider2D* b = mProxies[p.b].ref.Get();
        if (!a || !b) continue;
        SceneObject& oa = a->sceneObject();
        SceneObject& ob = b->sceneObject();
        for (size_t k = 0; k < oa.components().size(); ++k) {
            Component* c = oa.components()[k].get();
            if (c->isActiveAndEnabled()) c->OnTriggerEnter2D(*b);
            if (mProxies[p.b].epoch != p.epochB || mProxies[p.a].epoch != p.epochA) break;
        }
        if (mProxies[p.a].epoch != p.epochA || mProxies[p.b].epoch != p.epochB) continue;
        for (size_t k = 0; k < ob.components().size(); ++k) {
            Component* c = ob.components()[k].get();
            if (c->isActiveAndEnabled()) c->OnTriggerEnter2D(*a);
            if (mProxies[p.b].epoch != p.epochB || mProxies[p.a].epoch != p.epochA) break;
        }
    }
}

} // namespace eng
