/*
 * Stocks the arena with five kinds of targets in timed batches and spins those near the camera.
 * Each spawned target gets an entry in mPlaces and keeps its index in mPlace; the entry is also
 * linked into the list of the grid square it stands in. Placed() keeps entry and square up to
 * date, and Update() walks just the squares under the view. Links are indexes rather than
 * pointers, so they survive the vector growing. The stat tables must be filled before FirstSpawn()
 * reads the counts.
 */
#include "game/field/ScoreObjectManager.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/core/CachedManager.hpp"
#include "game/core/GameSceneManager.hpp"
#include "game/core/StatData.hpp"
#include "game/core/Visuals.hpp"
#include "game/field/ScoreObjectControl.hpp"
#include "game/services/ObjectPool.hpp"

// Without StatData the tables keep what they held, at first zeros, and FirstSpawn() then spawns
// nothing.
void ScoreObjectManager::SetStatData() {
    StatData* sd = StatData::instance();
    if (!sd) return;
    for (int i = 0; i < 5; ++i) {
        Object_MaxHP[i] = sd->Object_MaxHP[i];
        Object_BodyDamage[i] = sd->Object_BodyDamage[i];
        Object_Exp[i] = sd->Object_Exp[i];
        Object_Score[i] = sd->Object_Score[i];
        Object_MoveSpeed[i] = sd->Object_MoveSpeed[i];
        Object_MaxCount[i] = sd->Object_MaxCount[i];
    }
}

void ScoreObjectManager::FirstSpawn() {
    mSpawnDelay.SetSeconds(0.1f);
    for (int t = 0; t < 5; ++t) {
        // Adding 0.5 before the cut to int rounds to the nearest count: 7 targets at scale 1.5
        // give 10.5, so 11.
        int count = static_cast<int>(static_cast<float>(Object_MaxCount[t]) * mCountScale + 0.5f);
        StartRoutine(SO_SpawnTimer(count, t, "@ScoreObject_" + std::to_string(t)));
    }
}

// Runs once per kind, side by side with the other kinds. At scale 4 it waits after every fourth
// target; below 2 it waits after each one.
eng::Routine ScoreObjectManager::SO_SpawnTimer(int tMaxCount, int tType, std::string tObjectName) {
    GameSceneManager* gsm = GameSceneManager::instance();
    eng::SceneObject* parent = gsm ? gsm->mInGameSceneObject : nullptr;
    for (int i = 0; i < tMaxCount; ++i) {
        eng::Vec2 p = RandomSpawnPoint();
        if (auto* t = ObjectPool::Spawn<ScoreObjectControl>(tObjectName, {p.x, p.y, 0}, parent)) {
            t->mObject_Type = tType;
            t->InitScoreObject();
            t->mObject_NickName = ScoreObjectControl::kNickNames[tType];
            ScoreObjectList[tType].push_back(t);
            t->mSpinStart = mSpinClock;
            // The index is read before push_back so that it names the new entry; Placed() must
            // come after both, as it ignores a target whose entry is not its own.
            t->mPlace = static_cast<uint32_t>(mPlaces.size());
            mPlaces.push_back({{}, t});
            Placed(*t);
        }
        // A scaled-up world spawns a batch per wait, so that it is stocked as fast as the normal one
        // (a wait lasts at least a frame).
        if ((i + 1) % std::max(1, static_cast<int>(mCountScale)) == 0) co_await mSpawnDelay;
    }
}

namespace {
// Tests the range before the cast, because casting a float that int can't hold is undefined. With
// origin -150 and size 16, v = -100 gives 3.125, so square 3.
int GridIndex(float v, float origin, int count, float size) {
    const float f = (v - origin) / size;
    if (!(f >= 0)) return 0; // below the grid, or not a number
    if (f >= static_cast<float>(count)) return count - 1;
    return static_cast<int>(f);
}
} // namespace

int ScoreObjectManager::Column(float x) const {
    return GridIndex(x, mGridOrigin.x, mColumns, kCellSize);
}

int ScoreObjectManager::Row(float y) const {
    return GridIndex(y, mGridOrigin.y, mRows, kCellSize);
}

void ScoreObjectManager::Unlink(Place& p) {
    if (p.cell == kNone) return;
    // An entry without a predecessor heads its square's list, so the head moves on instead.
    if (p.previous != kNone)
        mPlaces[p.previous].next = p.next;
    else
        mCellFirst[p.cell] = p.next;
    if (p.next != kNone) mPlaces[p.next].previous = p.previous;
    p.cell = p.previous = p.next = kNone;
}

void ScoreObjectManager::Placed(ScoreObjectControl& t) {
    if (t.mPlace >= mPlaces.size() || mPlaces[t.mPlace].target != &t) return;
    // The grid is laid out on the first placing, centred on the origin. A 300-unit map gives
    // 18.75, rounded up to 19 squares a side.
    if (mCellFirst.empty()) {
        StatData* sd = StatData::instance();
        const eng::Vec2 size{sd ? sd->MapSize_X : 300.0f, sd ? sd->MapSize_Y : 300.0f};
        mColumns = std::max(1, static_cast<int>(std::ceil(size.x / kCellSize)));
        mRows = std::max(1, static_cast<int>(std::ceil(size.y / kCellSize)));
        mGridOrigin = size * -0.5f;
        mCellFirst.assign(static_cast<size_t>(mColumns) * static_cast<size_t>(mRows), kNone);
    }
    Place& p = mPlaces[t.mPlace];
    // Stored even when the square stays the same, since Update() tests the exact point.
    p.at = t.transform().position().xy();
    const uint32_t cell = static_cast<uint32_t>(Row(p.at.y) * mColumns + Column(p.at.x));
    if (cell == p.cell) return;
    // Unlinking needs the old cell, so it comes before the new one is written; the entry then
    // becomes the head of its new square.
    Unlink(p);
    p.cell = cell;
    p.next = mCellFirst[cell];
    if (p.next != kNone) mPlaces[p.next].previous = t.mPlace;
    mCellFirst[cell] = t.mPlace;
}

void ScoreObjectManager::Update() {
    // Counts every frame, even with nothing to spin, so a target coming into view takes the angle
    // for its full age.
    ++mSpinClock;
    // Without a camera this covers the whole world, and every active target spins.
    eng::Rect near{-1e9f, -1e9f, 2e9f, 2e9f};
    if (CachedManager* cm = CachedManager::instance(); cm && cm->IngameCamera) {
        // The margin covers a target's size and the camera's move after this step.
        const float margin = 8;
        const eng::Rect view = cm->IngameCamera->ViewRect();
        near = {view.x - margin, view.y - margin, view.width + 2 * margin, view.height + 2 * margin};
    }
    if (mCellFirst.empty()) return;
    const int c0 = Column(near.x), c1 = Column(near.xMax()), r0 = Row(near.y), r1 = Row(near.yMax());
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            for (uint32_t i = mCellFirst[static_cast<size_t>(r * mColumns + c)]; i != kNone;
                 i = mPlaces[i].next) {
                const Place& p = mPlaces[i];
                // The edge squares reach beyond the rectangle, and switched-off targets stay
                // linked, so both are sorted out here.
                if (near.Contains(p.at) && p.target->sceneObject().activeInHierarchy())
                    p.target->Spin(mSpinClock - p.target->mSpinStart);
            }
}

// Keeps targets off the edge: a 300-unit map gives ±148.5.
eng::Vec2 ScoreObjectManager::RandomSpawnPoint() {
    StatData* sd = StatData::instance();
    float hx = sd ? 0.495f * sd->MapSize_X : 148.0f;
    float hy = sd ? 0.495f * sd->MapSize_Y : 148.0f;
    mSpawnVec = {eng::Random::Range(-hx, hx), eng::Random::Range(-hy, hy)};
    return mSpawnVec;
}

// The type must be set and lie in 0 to 4, as it indexes the tables unchecked. Only the maximum hit
// points are set, not the current ones.
void ScoreObjectManager::GetStatData(ScoreObjectControl& o) {
    const int t = o.mObject_Type;
    o.mMaxHP = Object_MaxHP[t];
    o.mBodyDamage = Object_BodyDamage[t];
    o.mObject_EXP = Object_Exp[t];
    o.mObject_Score = Object_Score[t];
    o.mMaxMoveSpeed = Object_MoveSpeed[t];
    if (CachedManager* cm = CachedManager::instance()) visuals::Show(o.mSprite, cm->mScoreObject_Sprite[t]);
}

size_t ScoreObjectManager::TargetCount() const {
    size_t n = 0;
    for (auto& l : ScoreObjectList) n += l.size();
    return n;
}
