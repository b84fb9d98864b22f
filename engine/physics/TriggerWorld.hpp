// Finds the beginnings of overlaps between trigger colliders once per frame and reports them as
// OnTriggerEnter2D on the components of both objects. Nothing is pushed or resolved. The world
// keeps what the pair tests read of each collider (centre, extents, layer, group) in one dense
// array, worked out again only for colliders whose object reported a move (the scene's move
// listener) or whose shape changed, so a collider at rest costs no look into its object. Each
// step sorts the colliders into a uniform grid over the arena and compares the overlapping pairs
// with the last step's, so that only beginnings are reported. They are reported in a fixed order:
// by the pair's registrations, earlier first, never by where the colliders sit in the grid.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/SceneService.hpp"
#include "engine/physics/Collider2D.hpp"

namespace eng {

class Scene;
class SceneObject;

class TriggerWorld : public SceneService {
public:
    static constexpr int kMaxLayers = 32;

    // The scene's trigger world; it steps in the frame's contact stage.
    static TriggerWorld& Of(Scene& scene);

    explicit TriggerWorld(Scene& scene);
    ~TriggerWorld() override;
    TriggerWorld(const TriggerWorld&) = delete;
    TriggerWorld& operator=(const TriggerWorld&) = delete;

    // Layers a and b may touch (symmetric). All pairs are allowed by default.
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;
    // Area the uniform grid covers; colliders outside it still work, in the border cells. A cell
    // should be about as wide as the common colliders: one that fits in a cell is kept in the cell
    // of its centre, a bigger one (a wall, an area) looks through the cells it covers instead.
    void SetBounds(Vec2 min, Vec2 max, float cellSize);
    Vec2 boundsMin() const { return mBoundsMin; }
    Vec2 boundsMax() const { return mBoundsMax; }
    float cellSize() const { return mCellSize; }

    void Add(Collider2D& c);
    void Remove(Collider2D& c);
    // The collider's shape changed: its bounds are worked out again at the next step.
    void Reshaped(Collider2D& c);
    // Brings moved colliders up to date and reports new overlaps.
    void Step();

    size_t colliderCount() const { return mLive; }
    // Overlapping pairs found by the last step.
    size_t pairCount() const { return mPairCount; }

private:
    // A registration of a collider. `uid` is unique per registration (never reused), so a pair
    // remembered under an old registration can never match a collider that was re-added since.
    struct Slot {
        Collider2D* collider = nullptr;
        SceneObject* object = nullptr; // the collider's, and a copy of its shape: working a moved
        Collider2DDef def;             // collider out again reads no more than its transforms
        uint32_t uid = 0;              // 0 while the slot is free
        uint32_t nextOnObject = 0;     // next slot + 1 of a collider on the same object, 0 for none
    };
    // What the pair tests read of a collider, one entry per slot (body i is slot i), so that the
    // grid holds colliders in slot order as it always did.
    struct Body {
        float cx = 0, cy = 0; // world centre
        float hx = 0, hy = 0; // half extents; hx is the radius of a circle
        uint32_t uid = 0;
        uint32_t group = 0; // template instance, 0 for none
        uint8_t layer = 0;
        bool circle = false;
        bool takesPart = false; // a live slot on a layer in range
        const SceneObject* object = nullptr;
    };
    // What the grid holds of its colliders, in cell order, one array per field, so that the bounds
    // of a run of neighbours are tested four at a time. Each array has kGridPad entries past the
    // last item: a test of four may read past the end of a run, and the lanes past it are masked.
    static constexpr size_t kGridPad = 4;
    struct GridItems {
        std::vector<float> minX, minY, maxX, maxY;
        std::vector<uint32_t> body, cell;
        uint32_t count = 0;
        void Resize(size_t n);
        void Reserve(size_t n);
    };
    struct Candidate {
        uint32_t a, b; // bodies whose bounds overlap
    };
    struct Begin {
        uint32_t slotA, slotB, uidA, uidB; // uidA < uidB: A hears of B first
    };
    // Open-addressing set of pair keys (two registration ids); 0 marks an empty entry.
    struct PairSet {
        std::vector<uint64_t> keys;
        size_t count = 0;
        void Reset(size_t minCapacity);
        bool Contains(uint64_t key) const;
        void Insert(uint64_t key); // the key must not be present
    };

    // The scene's move listener: every collider on the object is worked out again at the next step.
    static void ObjectMoved(void* world, SceneObject& moved);
    // A watched object's tag is its first collider's slot + 1, with kStaleTag while it waits in
    // mStale to be worked out again.
    static constexpr uint32_t kStaleTag = 0x80000000u;
    void MarkStale(SceneObject& obj);
    // Room in every per-collider table (slots, bodies, grid, pair sets, beginnings) for every
    // collider that exists, switched on or not, so that a pooled one switched on at a new peak of
    // live colliders, or a new peak of overlaps, allocates nothing mid-battle.
    void KeepRoom();
    void Gather();
    void Recompute(uint32_t slot);
    // The cell a body belongs in (a large one's list or none), and moving it there.
    uint32_t CellFor(const Body& b) const;
    void PlaceInGrid(uint32_t body);
    void MoveInGrid(uint32_t body, uint32_t was, uint32_t cell);
    void BuildGrid();
    void FindPairs();
    void TestPair(uint32_t a, uint32_t b);
    void TestCandidates();
    // Room for `more` candidates after the ones gathered, testing those first when it runs short.
    Candidate* CandidateRoom(size_t more) {
        return mCandidateCount + more <= mCandidates.size() ? mCandidates.data() : MakeCandidateRoom(more);
    }
    Candidate* MakeCandidateRoom(size_t more);
    void Dispatch();
    bool StillRegistered(uint32_t slot, uint32_t uid) const {
        return slot < mSlots.size() && mSlots[slot].uid == uid;
    }

    Scene& mScene;
    uint32_t mMask[kMaxLayers];
    std::vector<Slot> mSlots;
    std::vector<uint32_t> mFreeSlots;
    size_t mLive = 0;
    size_t mRoom = 0; // colliders every per-collider table has room for
    uint32_t mNextUid = 1;

    Vec2 mBoundsMin{-512, -512}, mBoundsMax{512, 512};
    float mCellSize = 16;
    float mInvCellSize = 1.0f / 16;
    int mCellsX = 64, mCellsY = 64;
    float mHalfCell = 8, mHiX = 63, mHiY = 63; // half a cell; the last column and row

    std::vector<Body> mBodies; // parallel to mSlots
    // A slot of each moved object, to work out again, and the object as it was told of, only to ask
    // the cache for it early (it may be gone by then: the slot says whether it is still there).
    struct Queued {
        uint32_t slot;
        const SceneObject* object;
    };
    std::vector<Queued> mStale;

    // Reused every step; they only grow, so a steady frame allocates nothing.
    // Grid cell of each body as last worked out (kLargeCell for one larger than a cell, kNotInGrid
    // for one taking no part); mCellCount holds how many bodies name each cell.
    std::vector<uint32_t> mBodyCell;
    std::vector<uint32_t> mCellCount;
    std::vector<uint32_t> mLarge;     // bodies larger than a cell
    std::vector<uint32_t> mCellStart; // first item of each cell, padded by a row past the last cell
    GridItems mItems;
    std::vector<Candidate> mCandidates;
    size_t mCandidateCount = 0;
    PairSet mPrevPairs, mCurPairs;
    std::vector<uint64_t> mRehash;
    size_t mPairCount = 0;
    std::vector<Begin> mBegins;
};

} // namespace eng
