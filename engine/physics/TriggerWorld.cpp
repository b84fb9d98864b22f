#include "engine/physics/TriggerWorld.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider2D.hpp"

namespace eng {
namespace {

// The grid never grows past this many cells; a finer request is coarsened to fit.
constexpr int64_t kMaxCells = int64_t(1) << 22;
constexpr int kMaxCellsPerAxis = 0xFFFF;

uint64_t PairKey(uint32_t uidA, uint32_t uidB) {
    return uidA < uidB ? (uint64_t(uidA) << 32) | uidB : (uint64_t(uidB) << 32) | uidA;
}

size_t HashOf(uint64_t key, size_t mask) {
    return static_cast<size_t>((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

// Circle against circle, box against box (both axis aligned), circle against box; touching counts.
bool ShapesOverlap(float ax, float ay, float ahx, float ahy, bool aCircle, float bx, float by, float bhx,
                   float bhy, bool bCircle) {
    if (aCircle && bCircle) {
        float dx = ax - bx, dy = ay - by, r = ahx + bhx;
        return dx * dx + dy * dy <= r * r;
    }
    if (!aCircle && !bCircle) return std::fabs(ax - bx) <= ahx + bhx && std::fabs(ay - by) <= ahy + bhy;
    if (aCircle) {
        std::swap(ax, bx);
        std::swap(ay, by);
        std::swap(ahx, bhx);
        std::swap(ahy, bhy);
    }
    // a is the box, b the circle: distance from the circle's centre to the nearest point of the box.
    float dx = bx - ax, dy = by - ay;
    float qx = dx - std::clamp(dx, -ahx, ahx), qy = dy - std::clamp(dy, -ahy, ahy);
    return qx * qx + qy * qy <= bhx * bhx;
}

} // namespace

TriggerWorld::TriggerWorld() {
    for (auto& m : mMask) m = 0xFFFFFFFFu;
    SetBounds(mBoundsMin, mBoundsMax, mCellSize);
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
    if (!(cellSize > 0) || !std::isfinite(cellSize)) {
        Log::Warning("TriggerWorld::SetBounds: cell size must be a positive number; using 16");
        cellSize = 16;
    }
    if (min.x > max.x) std::swap(min.x, max.x);
    if (min.y > max.y) std::swap(min.y, max.y);
    auto cellsAlong = [&](float length) {
        return std::max<int64_t>(1, static_cast<int64_t>(std::ceil(length / cellSize)));
    };
    int64_t nx = cellsAlong(max.x - min.x), ny = cellsAlong(max.y - min.y);
    while (nx * ny > kMaxCells || nx > kMaxCellsPerAxis || ny > kMaxCellsPerAxis) {
        cellSize *= 2;
        nx = cellsAlong(max.x - min.x);
        ny = cellsAlong(max.y - min.y);
    }
    mBoundsMin = min;
    mBoundsMax = max;
    mCellSize = cellSize;
    mInvCellSize = 1.0f / cellSize;
    mCellsX = static_cast<int>(nx);
    mCellsY = static_cast<int>(ny);
}

void TriggerWorld::Add(Collider2D& c) {
    if (c.mProxy) return;
    uint32_t slot;
    if (!mFreeSlots.empty()) {
        slot = mFreeSlots.back();
        mFreeSlots.pop_back();
    } else {
        slot = static_cast<uint32_t>(mSlots.size());
        mSlots.push_back({});
    }
    mSlots[slot].collider = &c;
    mSlots[slot].uid = mNextUid++;
    if (mNextUid == 0) mNextUid = 1; // 0 marks a free slot and an empty pair entry
    c.mProxy = slot + 1;
    ++mLive;
}

void TriggerWorld::Remove(Collider2D& c) {
    if (!c.mProxy) return;
    uint32_t slot = c.mProxy - 1;
    // Its remembered pairs carry the old uid, so they are forgotten with it.
    mSlots[slot] = {};
    mFreeSlots.push_back(slot);
    c.mProxy = 0;
    --mLive;
}

void TriggerWorld::Gather() {
    mBodies.clear();
    for (uint32_t s = 0; s < mSlots.size(); ++s) {
        const Collider2D* c = mSlots[s].collider;
        if (!c) continue;
        const SceneObject& obj = c->sceneObject();
        const int layer = obj.layer();
        if (layer < 0 || layer >= kMaxLayers) continue; // no layer it could meet
        // One walk up the parent chain gives the world centre and the lossy scale together.
        const Collider2DDef& d = c->def();
        Vec3 p(d.offset);
        float sx = 1, sy = 1;
        for (const SceneObject* o = &obj; o; o = o->parent()) {
            const Transform& t = o->transform();
            const Vec3 ls = t.localScale();
            p = Vec3::Scale(p, ls);
            const Quat q = t.localRotation();
            if (q.x != 0 || q.y != 0 || q.z != 0) p = q.Rotate(p);
            p += t.localPosition();
            sx *= ls.x;
            sy *= ls.y;
        }
        sx = std::fabs(sx);
        sy = std::fabs(sy);
        Body b;
        b.cx = p.x;
        b.cy = p.y;
        if (d.shape == ColliderShape::Circle) {
            b.hx = b.hy = d.radius * std::max(sx, sy);
            b.circle = true;
        } else {
            // Boxes stay axis aligned: rotation is ignored, which is all the game's walls and areas need.
            b.hx = std::fabs(d.size.x) * sx * 0.5f;
            b.hy = std::fabs(d.size.y) * sy * 0.5f;
            b.circle = false;
        }
        b.slot = s;
        b.uid = mSlots[s].uid;
        b.group = obj.instanceGroup();
        b.layer = static_cast<uint8_t>(layer);
        b.object = &obj;
        mBodies.push_back(b);
    }
}

void TriggerWorld::BuildGrid() {
    const size_t n = mBodies.size();
    const size_t cells = static_cast<size_t>(mCellsX) * static_cast<size_t>(mCellsY);
    mCellStart.assign(cells + 1, 0);
    mCellRange.resize(n * 4);
    mLarge.clear();
    const float ox = mBoundsMin.x, oy = mBoundsMin.y, inv = mInvCellSize;
    const float hiX = static_cast<float>(mCellsX - 1), hiY = static_cast<float>(mCellsY - 1);
    // Clamping in float first keeps far-away or non-finite positions out of integer overflow.
    auto cellOf = [](float v, float hi) { return static_cast<uint16_t>(std::clamp(v, 0.0f, hi)); };
    size_t total = 0;
    for (size_t i = 0; i < n; ++i) {
        const Body& b = mBodies[i];
        uint16_t* r = &mCellRange[i * 4];
        r[0] = cellOf((b.cx - b.hx - ox) * inv, hiX);
        r[1] = cellOf((b.cy - b.hy - oy) * inv, hiY);
        r[2] = cellOf((b.cx + b.hx - ox) * inv, hiX);
        r[3] = cellOf((b.cy + b.hy - oy) * inv, hiY);
        const int covered = (r[2] - r[0] + 1) * (r[3] - r[1] + 1);
        if (covered > kMaxCellsPerCollider) {
            mLarge.push_back(static_cast<uint32_t>(i));
            r[0] = 0xFFFF; // marks the body as kept out of the grid
            continue;
        }
        for (int y = r[1]; y <= r[3]; ++y)
            for (int x = r[0]; x <= r[2]; ++x) ++mCellStart[static_cast<size_t>(y) * mCellsX + x];
        total += static_cast<size_t>(covered);
    }
    // Inclusive prefix sums; filling then walks each cell's end down to its start.
    uint32_t sum = 0;
    for (size_t c = 0; c < cells; ++c) {
        sum += mCellStart[c];
        mCellStart[c] = sum;
    }
    mCellStart[cells] = sum;
    mItems.resize(total);
    for (size_t i = n; i-- > 0;) {
        const uint16_t* r = &mCellRange[i * 4];
        if (r[0] == 0xFFFF) continue;
        const Body& b = mBodies[i];
        const CellItem item{
            b.cx - b.hx, b.cy - b.hy, b.cx + b.hx, b.cy + b.hy, r[0], r[1], static_cast<uint32_t>(i)};
        for (int y = r[1]; y <= r[3]; ++y)
            for (int x = r[0]; x <= r[2]; ++x)
                mItems[--mCellStart[static_cast<size_t>(y) * mCellsX + x]] = item;
    }
}

void TriggerWorld::TestPair(uint32_t ia, uint32_t ib) {
    const Body& a = mBodies[ia];
    const Body& b = mBodies[ib];
    if (!((mMask[a.layer] >> b.layer) & 1u)) return;
    if (a.object == b.object) return;
    if (a.group != 0 && a.group == b.group) return;
    if (!ShapesOverlap(a.cx, a.cy, a.hx, a.hy, a.circle, b.cx, b.cy, b.hx, b.hy, b.circle)) return;
    const uint64_t key = PairKey(a.uid, b.uid);
    if (mCurPairs.count * 2 + 2 > mCurPairs.keys.size()) {
        // Rare: more pairs than ever before. Rehash into a table twice the size.
        std::vector<uint64_t> old;
        old.swap(mCurPairs.keys);
        mCurPairs.Reset(old.size() * 2);
        for (uint64_t k : old)
            if (k) mCurPairs.Insert(k);
    }
    mCurPairs.Insert(key);
    if (!mPrevPairs.Contains(key)) mBegins.push_back({a.slot, b.slot, a.uid, b.uid});
}

void TriggerWorld::FindPairs() {
    const CellItem* items = mItems.data();
    size_t c = 0;
    for (int cy = 0; cy < mCellsY; ++cy) {
        for (int cx = 0; cx < mCellsX; ++cx, ++c) {
            const uint32_t begin = mCellStart[c], end = mCellStart[c + 1];
            if (end - begin < 2) continue;
            for (uint32_t i = begin; i + 1 < end; ++i) {
                const CellItem a = items[i];
                for (uint32_t j = i + 1; j < end; ++j) {
                    const CellItem& b = items[j];
                    if (a.minX > b.maxX || b.minX > a.maxX || a.minY > b.maxY || b.minY > a.maxY) continue;
                    // Both bounds contain the larger of the two minima, and only one cell does too.
                    if (std::max(a.cellX0, b.cellX0) != cx || std::max(a.cellY0, b.cellY0) != cy) continue;
                    TestPair(a.body, b.body);
                }
            }
        }
    }
    // Oversized colliders meet every body directly: the grid ones once, each other once.
    for (size_t k = 0; k < mLarge.size(); ++k) {
        const uint32_t ia = mLarge[k];
        const Body& a = mBodies[ia];
        for (uint32_t ib = 0; ib < mBodies.size(); ++ib) {
            if (ib == ia) continue;
            if (mCellRange[ib * 4] == 0xFFFF && ib < ia) continue; // that pair came with ib's turn
            const Body& b = mBodies[ib];
            if (std::fabs(a.cx - b.cx) > a.hx + b.hx || std::fabs(a.cy - b.cy) > a.hy + b.hy) continue;
            TestPair(ia, ib);
        }
    }
}

void TriggerWorld::Step() {
    Gather();
    BuildGrid();
    mCurPairs.Reset(std::max<size_t>(64, std::max(mPrevPairs.count, mBodies.size()) * 4));
    mBegins.clear();
    FindPairs();
    mPairCount = mCurPairs.count;
    std::swap(mPrevPairs, mCurPairs);
    Dispatch();
}

void TriggerWorld::Dispatch() {
    // Begins are all found before any is told: a callback may switch colliders off or on, and an
    // earlier report may have switched off either side of a later one (a bullet back in its pool).
    for (const Begin& p : mBegins) {
        auto live = [&] { return StillRegistered(p.slotA, p.uidA) && StillRegistered(p.slotB, p.uidB); };
        if (!live()) continue;
        Collider2D* a = mSlots[p.slotA].collider;
        Collider2D* b = mSlots[p.slotB].collider;
        SceneObject& oa = a->sceneObject();
        SceneObject& ob = b->sceneObject();
        for (size_t k = 0; k < oa.components().size() && live(); ++k) {
            Component* c = oa.components()[k].get();
            if (c->isActiveAndEnabled()) c->OnTriggerEnter2D(*b);
        }
        for (size_t k = 0; k < ob.components().size() && live(); ++k) {
            Component* c = ob.components()[k].get();
            if (c->isActiveAndEnabled()) c->OnTriggerEnter2D(*a);
        }
    }
}

void TriggerWorld::PairSet::Reset(size_t minCapacity) {
    size_t cap = 64;
    while (cap < minCapacity) cap *= 2;
    if (keys.size() < cap)
        keys.assign(cap, 0);
    else
        std::fill(keys.begin(), keys.end(), 0);
    count = 0;
}

bool TriggerWorld::PairSet::Contains(uint64_t key) const {
    if (keys.empty()) return false;
    const size_t mask = keys.size() - 1;
    for (size_t i = HashOf(key, mask);; i = (i + 1) & mask) {
        if (keys[i] == key) return true;
        if (keys[i] == 0) return false;
    }
}

void TriggerWorld::PairSet::Insert(uint64_t key) {
    const size_t mask = keys.size() - 1;
    size_t i = HashOf(key, mask);
    while (keys[i] != 0) i = (i + 1) & mask;
    keys[i] = key;
    ++count;
}

} // namespace eng
