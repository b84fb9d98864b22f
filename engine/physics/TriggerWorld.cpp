#include "engine/physics/TriggerWorld.hpp"

#include <algorithm>
#include <cmath>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/Assert.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/physics/Collider2D.hpp"

namespace eng {
namespace {

// The grid never grows past this many cells; a finer request is coarsened to fit.
constexpr int64_t kMaxCells = int64_t(1) << 22;

uint64_t PairKey(uint32_t uidA, uint32_t uidB) {
    return uidA < uidB ? (uint64_t(uidA) << 32) | uidB : (uint64_t(uidB) << 32) | uidA;
}

constexpr uint32_t kNotInGrid = 0xFFFFFFFFu;
// The cell of a body larger than a cell: it is not in the grid but in the list of large ones.
constexpr uint32_t kLargeCell = 0xFFFFFFFEu;
// Candidates are gathered without branches, then tested in batches of about this many.
constexpr size_t kCandidateBatch = 4096;

// Column or row of a coordinate, clamped into the grid. Clamping in float first keeps far-away or
// non-finite positions out of integer overflow.
uint32_t CellOf(float v, float origin, float inv, float hi) {
    float f = (v - origin) * inv;
    f = f > 0 ? f : 0; // NaN lands here too
    return static_cast<uint32_t>(f < hi ? f : hi);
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

TriggerWorld& TriggerWorld::Of(Scene& scene) {
    return scene.Service<TriggerWorld>();
}

TriggerWorld::TriggerWorld(Scene& scene) : mScene(scene) {
    for (auto& m : mMask) m = 0xFFFFFFFFu;
    SetBounds(mBoundsMin, mBoundsMax, mCellSize);
    scene.AddFrameStep(FrameStage::Contacts, this, [this] { Step(); });
    scene.SetMoveListener(&TriggerWorld::ObjectMoved, this);
}

TriggerWorld::~TriggerWorld() {
    mScene.SetMoveListener(nullptr, nullptr);
    mScene.RemoveFrameSteps(this);
}

void TriggerWorld::SetLayerCollision(int a, int b, bool collide) {
    if (!ENG_ASSERT(a >= 0 && b >= 0 && a < kMaxLayers && b < kMaxLayers, "collision layer out of range"))
        return;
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
    while (nx * ny > kMaxCells) {
        cellSize *= 2;
        nx = cellsAlong(max.x - min.x);
        ny = cellsAlong(max.y - min.y);
    }
    mBoundsMin = min;
    mBoundsMax = max;
    mCellSize = cellSize;
    mInvCellSize = 1.0f / cellSize;
    // Three columns at least, so the neighbourhood of a cell never folds back onto itself.
    mCellsX = static_cast<int>(std::max<int64_t>(nx, 3));
    mCellsY = static_cast<int>(ny);
    mHalfCell = cellSize * 0.5f;
    mHiX = static_cast<float>(mCellsX - 1);
    mHiY = static_cast<float>(mCellsY - 1);
    // A new grid: every collider is counted into it again, and may be larger than a cell now.
    mCellCount.assign(static_cast<size_t>(mCellsX) * static_cast<size_t>(mCellsY), 0);
    std::fill(mBodyCell.begin(), mBodyCell.end(), kNotInGrid);
    mLarge.clear();
    for (uint32_t i = 0; i < mBodies.size(); ++i) PlaceInGrid(i);
}

inline uint32_t TriggerWorld::CellFor(const Body& b) const {
    if (!b.takesPart) return kNotInGrid;
    if (!(b.hx <= mHalfCell && b.hy <= mHalfCell)) return kLargeCell;
    return CellOf(b.cy, mBoundsMin.y, mInvCellSize, mHiY) * static_cast<uint32_t>(mCellsX) +
           CellOf(b.cx, mBoundsMin.x, mInvCellSize, mHiX);
}

inline void TriggerWorld::PlaceInGrid(uint32_t body) {
    // The counts carry over from step to step: most colliders stay in their cell, and those cost
    // a compare instead of a write somewhere in the grid.
    const uint32_t c = CellFor(mBodies[body]), was = mBodyCell[body];
    if (c != was) MoveInGrid(body, was, c);
}

void TriggerWorld::MoveInGrid(uint32_t body, uint32_t was, uint32_t c) {
    if (was == kLargeCell) {
        // Large ones are few (walls, areas): a walk of the list costs nothing.
        *std::find(mLarge.begin(), mLarge.end(), body) = mLarge.back();
        mLarge.pop_back();
    } else if (was != kNotInGrid) {
        --mCellCount[was];
    }
    if (c == kLargeCell)
        mLarge.push_back(body);
    else if (c != kNotInGrid)
        ++mCellCount[c];
    mBodyCell[body] = c;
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
        mBodies.push_back({});
        mBodyCell.push_back(kNotInGrid);
        // Every slot may be free or queued at once: room for that now keeps Remove and the move
        // listener from allocating mid-frame (only a step that also removes many queued colliders
        // may grow the queue once more).
        if (mFreeSlots.capacity() < mSlots.capacity()) mFreeSlots.reserve(mSlots.capacity());
        if (mStale.capacity() < mSlots.capacity()) mStale.reserve(mSlots.capacity());
    }
    SceneObject& obj = c.sceneObject();
    Slot& s = mSlots[slot];
    s.collider = &c;
    s.object = &obj;
    s.def = c.def();
    s.uid = mNextUid++;
    if (mNextUid == 0) mNextUid = 1; // 0 marks a free slot and an empty pair entry
    const uint32_t tag = obj.moveTag();
    s.nextOnObject = tag & ~kStaleTag;
    obj.SetMoveTag((slot + 1) | (tag & kStaleTag));
    c.mProxy = slot + 1;
    ++mLive;
    MarkStale(obj);
}

void TriggerWorld::Remove(Collider2D& c) {
    if (!c.mProxy) return;
    const uint32_t slot = c.mProxy - 1;
    // Off the object's list of colliders; an object left without any is no longer watched.
    SceneObject& obj = *mSlots[slot].object;
    const uint32_t tag = obj.moveTag(), stale = tag & kStaleTag;
    uint32_t head = tag & ~kStaleTag;
    if (head == slot + 1) {
        head = mSlots[slot].nextOnObject;
    } else {
        for (uint32_t k = head; k; k = mSlots[k - 1].nextOnObject)
            if (mSlots[k - 1].nextOnObject == slot + 1) {
                mSlots[k - 1].nextOnObject = mSlots[slot].nextOnObject;
                break;
            }
    }
    obj.SetMoveTag(head ? head | stale : 0);
    // The queue may hold this very slot for the object: queue the object again by what is left.
    if (head && stale) mStale.push_back({head - 1, &obj});
    // Its remembered pairs carry the old uid, so they are forgotten with it.
    mSlots[slot] = {};
    mBodies[slot] = {};
    PlaceInGrid(slot); // out of it
    mFreeSlots.push_back(slot);
    c.mProxy = 0;
    --mLive;
}

void TriggerWorld::Reshaped(Collider2D& c) {
    if (!c.mProxy) return;
    Slot& s = mSlots[c.mProxy - 1];
    s.def = c.def();
    MarkStale(*s.object);
}

void TriggerWorld::ObjectMoved(void* world, SceneObject& moved) {
    static_cast<TriggerWorld*>(world)->MarkStale(moved);
}

void TriggerWorld::MarkStale(SceneObject& obj) {
    // Told of a move while it is hot in the cache: the mark goes on the object itself, and only the
    // first move of a step queues it.
    const uint32_t tag = obj.moveTag();
    if (tag & kStaleTag) return;
    obj.SetMoveTag(tag | kStaleTag);
    mStale.push_back({tag - 1, &obj});
}

namespace {
// What working a moved collider out reads of its object: the watch tag, layer and parent, the
// transform's flags and local values, and the instance group, all within its first 176 bytes.
void PrefetchObject(const SceneObject* o) {
    const char* p = reinterpret_cast<const char*>(o);
    __builtin_prefetch(p);
    __builtin_prefetch(p + 64);
    __builtin_prefetch(p + 128);
    __builtin_prefetch(p + 175);
}
// How many queued objects ahead their slot, object and parent are asked for: by the time a moved
// object is worked out, the objects it was told of are long out of the cache.
constexpr size_t kAhead = 6;
} // namespace

void TriggerWorld::Gather() {
    const size_t n = mStale.size();
    const Queued* queue = mStale.data();
    for (size_t i = 0; i < n; ++i) {
        if (i + 2 * kAhead < n) {
            const Queued& ahead = queue[i + 2 * kAhead];
            // A slot or a body may straddle two cache lines.
            const char* slot = reinterpret_cast<const char*>(&mSlots[ahead.slot]);
            __builtin_prefetch(slot);
            __builtin_prefetch(slot + sizeof(Slot) - 1);
            const char* body = reinterpret_cast<const char*>(&mBodies[ahead.slot]);
            __builtin_prefetch(body, 1);
            __builtin_prefetch(body + sizeof(Body) - 1, 1);
            PrefetchObject(ahead.object);
        }
        if (i + kAhead < n) {
            const SceneObject* ahead = mSlots[queue[i + kAhead].slot].object;
            if (ahead && ahead->parent()) PrefetchObject(ahead->parent());
        }
        const Slot& s = mSlots[queue[i].slot];
        if (!s.collider) continue; // removed; its object, if it kept others, was queued again
        SceneObject& obj = *s.object;
        const uint32_t tag = obj.moveTag();
        if (!(tag & kStaleTag)) continue; // worked out already through another entry
        obj.SetMoveTag(tag & ~kStaleTag);
        for (uint32_t k = tag & ~kStaleTag; k; k = mSlots[k - 1].nextOnObject) {
            Recompute(k - 1);
            PlaceInGrid(k - 1);
        }
    }
    mStale.clear();
}

void TriggerWorld::Recompute(uint32_t slot) {
    const Slot& s = mSlots[slot];
    const SceneObject& obj = *s.object;
    Body& b = mBodies[slot];
    b.uid = s.uid;
    b.object = &obj;
    b.group = obj.instanceGroup();
    // Until the next change of it or above it, which the move listener hears of.
    obj.transform().WatchChanges();
    const int layer = obj.layer();
    b.takesPart = ENG_ASSERT(layer >= 0 && layer < kMaxLayers, "collider on a layer out of range");
    if (!b.takesPart) return; // no layer it could meet
    b.layer = static_cast<uint8_t>(layer);
    // One walk up the parent chain gives the world centre and the lossy scale together.
    const Collider2DDef& d = s.def;
    // The collider's own object first: most colliders sit at its origin, which its scale and turn
    // leave where it is, so the centre is its local position.
    const Transform& own = obj.transform();
    const Vec3 ownScale = own.localScale();
    float sx = ownScale.x, sy = ownScale.y;
    Vec3 p = own.localPosition();
    if (d.offset.x != 0 || d.offset.y != 0) {
        p = Vec3::Scale(Vec3(d.offset), ownScale);
        const Quat q = own.localRotation();
        if (q.x != 0 || q.y != 0 || q.z != 0) p = q.Rotate(p);
        p += own.localPosition();
    }
    for (const SceneObject* o = obj.parent(); o; o = o->parent()) {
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
}

void TriggerWorld::BuildGrid() {
    const size_t n = mBodies.size();
    const uint32_t stride = static_cast<uint32_t>(mCellsX);
    const size_t cells = static_cast<size_t>(stride) * static_cast<size_t>(mCellsY);
    // The neighbourhood of the last cells reaches a row beyond the grid; those entries stay empty.
    mCellStart.resize(cells + stride + 2); // written in full below
    // Each body's cell, and the list of large ones, are kept up to date as bodies are worked out.
    const uint32_t* count = mCellCount.data();
    // Inclusive prefix sums; filling then walks each cell's end down to its start.
    // Four at a time: the game's grid has a few cells for every collider, so this pass is a good
    // part of the grid's cost.
    uint32_t* start = mCellStart.data();
    uint32_t sum = 0;
    size_t at = 0;
    for (; at + 4 <= cells; at += 4) {
        const uint32_t s0 = sum + count[at], s1 = s0 + count[at + 1], s2 = s1 + count[at + 2];
        sum = s2 + count[at + 3];
        start[at] = s0;
        start[at + 1] = s1;
        start[at + 2] = s2;
        start[at + 3] = sum;
    }
    for (; at < cells; ++at) {
        sum += count[at];
        start[at] = sum;
    }
    std::fill(mCellStart.begin() + static_cast<ptrdiff_t>(cells), mCellStart.end(), sum);
    mItems.Resize(sum);
    float *minX = mItems.minX.data(), *minY = mItems.minY.data();
    float *maxX = mItems.maxX.data(), *maxY = mItems.maxY.data();
    uint32_t *body = mItems.body.data(), *cell = mItems.cell.data();
    for (size_t i = n; i-- > 0;) {
        const uint32_t c = mBodyCell[i];
        if (c >= kLargeCell) continue; // large, or taking no part
        const Body& b = mBodies[i];
        const uint32_t to = --start[c];
        minX[to] = b.cx - b.hx;
        minY[to] = b.cy - b.hy;
        maxX[to] = b.cx + b.hx;
        maxY[to] = b.cy + b.hy;
        body[to] = static_cast<uint32_t>(i);
        cell[to] = c;
    }
}

void TriggerWorld::GridItems::Resize(size_t n) {
    // The pad holds zeros or items of a larger step: its lanes are always masked, and a body read
    // from it is never counted as a candidate.
    for (auto* v : {&minX, &minY, &maxX, &maxY}) v->resize(n + kGridPad);
    body.resize(n + kGridPad);
    cell.resize(n + kGridPad);
    count = static_cast<uint32_t>(n);
}

void TriggerWorld::GridItems::Reserve(size_t n) {
    for (auto* v : {&minX, &minY, &maxX, &maxY}) v->reserve(n + kGridPad);
    body.reserve(n + kGridPad);
    cell.reserve(n + kGridPad);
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
        // Rare: more pairs than ever before. Rehash into a table twice the size (within the room
        // kept for it, so without allocating).
        mRehash.assign(mCurPairs.keys.begin(), mCurPairs.keys.end());
        mCurPairs.Reset(mRehash.size() * 2);
        for (uint64_t k : mRehash)
            if (k) mCurPairs.Insert(k);
    }
    mCurPairs.Insert(key);
    if (mPrevPairs.Contains(key)) return;
    if (a.uid < b.uid)
        mBegins.push_back({ia, ib, a.uid, b.uid});
    else
        mBegins.push_back({ib, ia, b.uid, a.uid});
}

void TriggerWorld::TestCandidates() {
    for (size_t k = 0; k < mCandidateCount; ++k) TestPair(mCandidates[k].a, mCandidates[k].b);
    mCandidateCount = 0;
}

TriggerWorld::Candidate* TriggerWorld::MakeCandidateRoom(size_t more) {
    TestCandidates();
    // Only a crowd of thousands in one neighbourhood gets here.
    if (more > mCandidates.size()) mCandidates.resize(more);
    return mCandidates.data();
}

namespace {
bool BoundsOverlap(const float* a, const float* b) {
    // Without branches: most neighbours do not touch, and the outcome would be hard to predict.
    return (a[0] <= b[2]) & (b[0] <= a[2]) & (a[1] <= b[3]) & (b[1] <= a[3]);
}

// The grid's bounds, one array per side.
struct GridBounds {
    const float *minX, *minY, *maxX, *maxY;
};

// Bounds (min x, min y, max x, max y) to test against four grid items at once: each test gives one
// bit per item, lane 0 lowest, by the same comparisons as BoundsOverlap, so that both forms (the
// browser build has no SSE) find the very same pairs.
#if defined(__SSE2__)
struct Probe {
    __m128 minX, minY, maxX, maxY;
    explicit Probe(const float* box)
        : minX(_mm_set1_ps(box[0])), minY(_mm_set1_ps(box[1])), maxX(_mm_set1_ps(box[2])),
          maxY(_mm_set1_ps(box[3])) {}
    uint32_t Overlap4(const GridBounds& g, uint32_t at) const {
        const __m128 x = _mm_and_ps(_mm_cmple_ps(minX, _mm_loadu_ps(g.maxX + at)),
                                    _mm_cmple_ps(_mm_loadu_ps(g.minX + at), maxX));
        const __m128 y = _mm_and_ps(_mm_cmple_ps(minY, _mm_loadu_ps(g.maxY + at)),
                                    _mm_cmple_ps(_mm_loadu_ps(g.minY + at), maxY));
        return static_cast<uint32_t>(_mm_movemask_ps(_mm_and_ps(x, y)));
    }
};
#else
struct Probe {
    float box[4];
    explicit Probe(const float* b) : box{b[0], b[1], b[2], b[3]} {}
    uint32_t Overlap4(const GridBounds& g, uint32_t at) const {
        uint32_t hits = 0;
        for (uint32_t l = 0; l < 4; ++l) {
            const float other[4] = {g.minX[at + l], g.minY[at + l], g.maxX[at + l], g.maxY[at + l]};
            hits |= static_cast<uint32_t>(BoundsOverlap(box, other)) << l;
        }
        return hits;
    }
};
#endif

// The lanes of a test of four that lie within a run of `left` items.
uint32_t LanesWithin(uint32_t left) {
    return (1u << std::min(left, 4u)) - 1;
}
} // namespace

void TriggerWorld::FindPairs() {
    if (mCandidates.size() < kCandidateBatch) mCandidates.resize(kCandidateBatch);
    mCandidateCount = 0;
    const uint32_t* start = mCellStart.data();
    const uint32_t stride = static_cast<uint32_t>(mCellsX);
    const uint32_t total = mItems.count;
    const GridBounds grid{mItems.minX.data(), mItems.minY.data(), mItems.maxX.data(), mItems.maxY.data()};
    const uint32_t *itemBody = mItems.body.data(), *itemCell = mItems.cell.data();
    // Candidates of `body` among `length` grid items from `from` on, four at a time.
    auto findInRun = [&](uint32_t body, const Probe& probe, uint32_t from, uint32_t length) {
        Candidate* cand = CandidateRoom(length);
        size_t found = mCandidateCount;
        for (uint32_t k = 0; k < length; k += 4)
            for (uint32_t hits = probe.Overlap4(grid, from + k) & LanesWithin(length - k); hits;
                 hits &= hits - 1)
                cand[found++] = {body, itemBody[from + k + static_cast<uint32_t>(__builtin_ctz(hits))]};
        mCandidateCount = found;
    };
    // A collider that fits in a cell meets only colliders of its own cell and the eight around it.
    // Each pair is looked at from the earlier of its two cells: the rest of the own cell and the
    // next one (one run of items), then the three cells of the next row (another run). In a sparse
    // grid most runs hold none or a few items: one test of four covers each, and a loop over them
    // one by one would end at a hard-to-predict count.
    for (uint32_t i = 0; i < total; ++i) {
        const uint32_t c = itemCell[i];
        const uint32_t end1 = start[c + 2];
        const uint32_t begin2 = start[c + stride - 1], end2 = start[c + stride + 2];
        const uint32_t from2 = std::max(begin2, end1);
        const uint32_t length1 = end1 - i - 1, length2 = end2 - from2;
        const float box[4] = {grid.minX[i], grid.minY[i], grid.maxX[i], grid.maxY[i]};
        const Probe probe(box);
        if (length1 > 4 || length2 > 4) [[unlikely]] {
            findInRun(itemBody[i], probe, i + 1, length1);
            findInRun(itemBody[i], probe, from2, length2);
            continue;
        }
        uint32_t hits = (probe.Overlap4(grid, i + 1) & LanesWithin(length1)) |
                        ((probe.Overlap4(grid, from2) & LanesWithin(length2)) << 4);
        Candidate* cand = CandidateRoom(8);
        size_t found = mCandidateCount;
        // Most colliders have no neighbour or one whose bounds touch: the first is written without
        // a branch (lane 0's neighbour, not counted, when there is none), the rest in a loop.
        const uint32_t runAt[2] = {i + 1, from2 - 4}; // lanes 0-3 name the first run, 4-7 the second
        const auto neighbour = [&](uint32_t lane) { return itemBody[runAt[lane >> 2] + lane]; };
        cand[found] = {itemBody[i], neighbour(static_cast<uint32_t>(__builtin_ctz(hits | 0x100u)) & 7u)};
        found += hits != 0;
        for (hits &= hits - 1; hits; hits &= hits - 1)
            cand[found++] = {itemBody[i], neighbour(static_cast<uint32_t>(__builtin_ctz(hits)))};
        mCandidateCount = found;
    }
    TestCandidates();
    // A large collider looks through every cell a small one overlapping it could have its centre in.
    const float ox = mBoundsMin.x, oy = mBoundsMin.y, inv = mInvCellSize, halfCell = mCellSize * 0.5f;
    const float hiX = static_cast<float>(mCellsX - 1), hiY = static_cast<float>(mCellsY - 1);
    for (size_t k = 0; k < mLarge.size(); ++k) {
        const uint32_t ia = mLarge[k];
        const Body& a = mBodies[ia];
        const float box[4] = {a.cx - a.hx, a.cy - a.hy, a.cx + a.hx, a.cy + a.hy};
        const Probe probe(box);
        const uint32_t x0 = CellOf(box[0] - halfCell, ox, inv, hiX),
                       x1 = CellOf(box[2] + halfCell, ox, inv, hiX);
        const uint32_t y0 = CellOf(box[1] - halfCell, oy, inv, hiY),
                       y1 = CellOf(box[3] + halfCell, oy, inv, hiY);
        for (uint32_t y = y0; y <= y1; ++y) {
            const uint32_t begin = start[y * stride + x0], end = start[y * stride + x1 + 1];
            findInRun(ia, probe, begin, end - begin);
        }
        for (size_t m = k + 1; m < mLarge.size(); ++m) {
            const Body& b = mBodies[mLarge[m]];
            const float other[4] = {b.cx - b.hx, b.cy - b.hy, b.cx + b.hx, b.cy + b.hy};
            if (!BoundsOverlap(box, other)) continue;
            CandidateRoom(1)[mCandidateCount++] = {ia, mLarge[m]};
        }
    }
    TestCandidates();
}

void TriggerWorld::KeepRoom() {
    const size_t want = std::max(Collider2D::existingCount(), mSlots.size());
    if (want <= mRoom || mSlots.empty()) return; // a world nobody uses keeps nothing
    // Half as much again: a world whose pools still fill makes colliders every few steps, and room
    // for just one more each time would copy every array as often.
    mRoom = std::max(want, mRoom + mRoom / 2);
    mSlots.reserve(mRoom);
    mBodies.reserve(mRoom);
    mFreeSlots.reserve(mRoom);
    mStale.reserve(mRoom);
    mBodyCell.reserve(mRoom);
    mItems.Reserve(mRoom);
    mLarge.reserve(mRoom);
    // The pair tables stay small (thrice the last step's pairs: a battle has far fewer pairs than
    // colliders), but may grow to as many pairs as there are colliders without allocating, so that
    // a new peak of overlaps in a steady battle allocates nothing.
    size_t pairRoom = 64;
    while (pairRoom < mRoom * 2) pairRoom *= 2;
    mCurPairs.keys.reserve(pairRoom);
    mPrevPairs.keys.reserve(pairRoom);
    mRehash.reserve(pairRoom);
    mBegins.reserve(pairRoom / 2);
}

void TriggerWorld::Step() {
    KeepRoom();
    Gather();
    BuildGrid();
    mCurPairs.Reset(mPrevPairs.count * 3);
    mBegins.clear();
    FindPairs();
    // Reported in the order the colliders were switched on, earlier one first, whatever cells they
    // sit in or the order the grid found them: the game's outcome must not hang on the layout.
    std::sort(mBegins.begin(), mBegins.end(), [](const Begin& x, const Begin& y) {
        return x.uidA != y.uidA ? x.uidA < y.uidA : x.uidB < y.uidB;
    });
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
