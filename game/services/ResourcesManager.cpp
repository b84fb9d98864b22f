#include "game/services/ResourcesManager.hpp"

#include <algorithm>

#include "engine/audio/AudioPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/resources/Resources.hpp"
#include "game/aircraft/Flight_AI.hpp"
#include "game/aircraft/Flight_User.hpp"
#include "game/core/FlightTypes.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/StatData.hpp"
#include "game/field/BulletControl.hpp"
#include "game/field/CoinObjectControl.hpp"
#include "game/field/CoinObjectManager.hpp"
#include "game/field/LaserBulletControl.hpp"
#include "game/field/ScoreObjectControl.hpp"
#include "game/field/ScoreObjectManager.hpp"

namespace {
template <class T> void LoadPool(const std::string& path, int count) {
    const eng::Template* t = eng::Resources::Load(path);
    if (!t) return; // Load has logged the missing path
    ObjectPool::CreatePool<T>(*t, count, false);
}
} // namespace

void ResourcesManager::CreatePool() {
    // Bullets are made up front, ten per aircraft, rather than one: the pool would otherwise grow
    // by a member in the middle of a battle each time the shots in flight reach a new peak, and
    // every such frame would build a scene object.
    LoadPool<BulletControl>("Prefabs/@Bullet", 10 * (GameManager::mAICount + 1));
    // Laser shots likewise: a third of the aircraft is more than ever fire at once.
    LoadPool<LaserBulletControl>("Prefabs/@LaserBullet", 1 + (GameManager::mAICount + 1) / 3);
    // A world scaled up for the simulation or the benchmarks makes its larger stock of targets up
    // front instead of growing each pool member by member while the battle runs.
    StatData* sd = StatData::instance();
    for (int i = 0; i < 5; ++i) {
        int count = 1;
        if (ScoreObjectManager::mCountScale > 1 && sd)
            count = std::max(
                1, static_cast<int>(sd->Object_MaxCount[i] * ScoreObjectManager::mCountScale + 0.5f));
        LoadPool<ScoreObjectControl>("Prefabs/@ScoreObject_" + std::to_string(i), count);
    }
    for (int i = 0; i < kFlightTypeCount; ++i)
        LoadPool<Flight_User>(std::string("Prefabs/@FlightUser_") + FlightSuffix(i), 1);
    for (int i = 0; i < kFlightTypeCount; ++i)
        LoadPool<Flight_AI>(std::string("Prefabs/@FlightAI_") + FlightSuffix(i), 1);
    LoadPool<eng::AudioPlayer>("Prefabs/@AudioObject", 1);
    LoadPool<CoinObjectControl>("Prefabs/@CoinObject", std::max(70, CoinObjectManager::mCoinCount));
}

void ResourcesManager::StartCreatePool(std::function<void()> tEndAction) {
    // Our templates are builders in memory: there is nothing loaded to release, only the hand-over.
    MultiTaskingManager::AddTask([a = std::move(tEndAction)] {
        if (a) a();
    });
}
