// Keeps the arena stocked with the five kinds of score targets and hands each its values.
#pragma once

#include <array>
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
};
