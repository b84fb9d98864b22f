// Keeps the arena stocked with the five kinds of score targets and hands each its values.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/Wait.hpp"
#include "game/core/Singleton.hpp"

class ScoreObjectControl;

class ScoreObjectManager : public Singleton<ScoreObjectManager> {
public:
    std::array<int, 5> Object_MaxHP{}, Object_BodyDamage{}, Object_Exp{}, Object_Score{}, Object_MaxCount{};
    std::array<float, 5> Object_MoveSpeed{};
    std::array<std::vector<ScoreObjectControl*>, 5> ScoreObjectList{}; // ScoreObjectList_0 … _4
    eng::Vec2 mSpawnVec{};
    eng::Wait mSpawnDelay{0.1f};
    // The simulation and benchmarks scale the population with the arena.
    static inline thread_local float mCountScale = 1.0f;

    void Awake() override { SetStatData(); }
    void Start() override { FirstSpawn(); }
    // Spins the targets near the camera's view; the rest are not looked at (see mPlaces).
    void Update() override;
    // A target appeared or moved: its place is kept for the spin's view test.
    void Placed(ScoreObjectControl& t);

    void SetStatData();
    void FirstSpawn();
    eng::Routine SO_SpawnTimer(int tMaxCount, int tType, std::string tObjectName);
    eng::Vec2 RandomSpawnPoint();
    void GetStatData(ScoreObjectControl& tScoreObject);

    size_t TargetCount() const;
    static void ResetStatics() {
        mCountScale = 1.0f;
        Singleton<ScoreObjectManager>::ResetStatics();
    }

private:
    // Every target and where it stands, in one dense list, and listed in the square of a coarse
    // grid over the arena it stands in: the spin is only looks, so a world of any size spins only
    // what is near the camera, reading the few squares under the view.
    static constexpr uint32_t kNone = UINT32_MAX;
    static constexpr float kCellSize = 16;
    struct Place {
        eng::Vec2 at;
        ScoreObjectControl* target;
        uint32_t cell = kNone;                   // kNone until first placed
        uint32_t previous = kNone, next = kNone; // in its square's list
    };
    // The square of a point: points off the grid count in its edge squares, and a square's range
    // grows with the point, so every point inside a rectangle is in the squares of its corners' range.
    int Column(float x) const;
    int Row(float y) const;
    void Unlink(Place& p);
    std::vector<Place> mPlaces;
    std::vector<uint32_t> mCellFirst; // first place in each square, row by row
    int mColumns = 0, mRows = 0;
    eng::Vec2 mGridOrigin{};
    uint32_t mSpinClock = 0; // frames stepped
};
