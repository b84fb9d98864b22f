// Finds the beginnings of overlaps between trigger colliders once per frame and reports them as
// OnTriggerEnter2D on the components of both objects. Nothing is pushed or resolved.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace eng {

class Collider2D;

class TriggerWorld {
public:
    static constexpr int kMaxLayers = 32;

    TriggerWorld();

    // Layers a and b may touch (symmetric). All pairs are allowed by default.
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;
    // Area the uniform grid covers; colliders outside it still work, in the border cells.
    void SetBounds(Vec2 min, Vec2 max, float cellSize);

    void Add(Collider2D& c);
    void Remove(Collider2D& c);
    // Reads collider positions from their transforms and reports new overlaps.
    void Step();

    size_t colliderCount() const { return mLive; }
    size_t pairCount() const { return mPairs.size(); }

private:
    struct Proxy {
        Collider2D* collider = nullptr;
        Ref<Collider2D> ref;
        uint32_t epoch = 0; // changes on every add, so a re-added collider starts with no pairs
    };
    struct Pair {
        uint32_t a, b; // proxy slots, a < b
        uint32_t epochA, epochB;
    };
    bool Overlaps(const Collider2D& a, const Collider2D& b) const;

    uint32_t mMask[kMaxLayers];
    std::vector<Proxy> mProxies;
    std::vector<uint32_t> mFreeProxies;
    size_t mLive = 0;
    std::vector<Pair> mPairs, mNewPairs, mBegins;
    Vec2 mBoundsMin{-512, -512}, mBoundsMax{512, 512};
    float mCellSize = 16;
};

} // namespace eng
