// Scatters the field coins over the arena once, when the battle world is set up.
#pragma once

#include <vector>

#include "engine/core/Wait.hpp"
#include "game/core/Singleton.hpp"

class CoinObjectControl;

class CoinObjectManager : public Singleton<CoinObjectManager> {
public:
    std::vector<CoinObjectControl*> mCoinList;
    eng::Wait mDelaySpawn{2.0f};
    static inline thread_local int mCoinCount = 70;
    // Worlds with more coins (the simulation's larger arenas) spread them over a larger area.
    static float AreaScale();

    void FirstSpawn_Coin();
    eng::Routine SpawnRoutine();
    static void ResetStatics() {
        mCoinCount = 70;
        Singleton<CoinObjectManager>::ResetStatics();
    }

private:
    bool mSpawning = false;
};
