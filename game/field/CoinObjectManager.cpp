/*
 * Spawns the coins one at a time from a routine, so the list fills gradually after FirstSpawn_Coin
 * returns.
 */
#include "game/field/CoinObjectManager.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.hpp"
#include "game/core/GameSceneManager.hpp"
#include "game/field/CoinObjectControl.hpp"
#include "game/services/ObjectPool.hpp"

float CoinObjectManager::AreaScale() {
    // Area grows with the square of the side, hence the root: 280 coins give 2, four times the
    // area at equal density. Below 70 the scale stays 1.
    return std::max(1.0f, std::sqrt(static_cast<float>(mCoinCount) / 70.0f));
}

void CoinObjectManager::FirstSpawn_Coin() {
    // mSpawning covers the wait before the first coin, while the list is still empty.
    if (!mCoinList.empty() || mSpawning) return;
    mSpawning = true;
    StartRoutine(SpawnRoutine());
}

eng::Routine CoinObjectManager::SpawnRoutine() {
    GameSceneManager* gsm = GameSceneManager::instance();
    eng::SceneObject* parent = gsm ? gsm->mInGameSceneObject : nullptr;
    const float h = 148.0f * AreaScale();
    // A larger world spreads its coins over the same 140 s as the 70 of the normal arena.
    mDelaySpawn.SetSeconds(2.0f * 70.0f / static_cast<float>(std::max(70, mCoinCount)));
    for (int i = 0; i < mCoinCount; ++i) {
        co_await mDelaySpawn;
        float x = eng::Random::Range(-h, h), y = eng::Random::Range(-h, h);
        if (auto* c = ObjectPool::Spawn<CoinObjectControl>("@CoinObject", {x, y, 0}, parent))
            mCoinList.push_back(c);
    }
}
