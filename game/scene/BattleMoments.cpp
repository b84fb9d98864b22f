/*
 * Steers a running battle to a named moment, such as a hit or the player's death. Reach() is meant
 * to be called again and again until it returns true: mSetUp keeps one-off steps from repeating,
 * while targets and rivals are put back in front of the player on later calls. The battle's own
 * shots and damage do the rest.
 */
#include "game/scene/BattleMoments.hpp"

#include <algorithm>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/aircraft/Flight_AI.hpp"
#include "game/aircraft/Flight_User.hpp"
#include "game/core/CachedManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/StatData.hpp"
#include "game/field/HitEffects.hpp"
#include "game/field/ScoreObjectControl.hpp"
#include "game/field/ScoreObjectManager.hpp"

const std::vector<std::string_view>& BattleMoments::Names() {
    static const std::vector<std::string_view> names = {"hit",     "critical", "kill",
                                                        "levelup", "death",    "guide"};
    return names;
}

bool BattleMoments::Has(std::string_view tName) {
    const auto& n = Names();
    return std::find(n.begin(), n.end(), tName) != n.end();
}

void BattleMoments::PlaceAhead(eng::SceneObject& tObject, Flight_User& tPlayer, float tDistance) {
    const eng::Vec3 at = tPlayer.BodyPosition() + tPlayer.Heading() * tDistance;
    tObject.transform().SetPosition({at.x, at.y, 0});
}

bool BattleMoments::Reach(std::string_view tName, Flight_User& tPlayer) {
    if (tName == "death") {
        if (!mSetUp) {
            mSetUp = true;
            // The nearest rival takes the shot, so that the camera has someone to turn to.
            FlightObjectControl* rival = nullptr;
            float best = 1e30f;
            for (const auto& r : GameManager::mUserList) {
                FlightObjectControl* f = r.Get();
                if (!f || f == &tPlayer || f->mIsDestroy) continue;
                // Squared distances are enough to find the nearest and save the root.
                const float d = (f->BodyPosition() - tPlayer.BodyPosition()).SqrLength();
                if (d < best) best = d, rival = f;
            }
            if (!rival) return false;
            PlaceAhead(rival->sceneObject(), tPlayer, 14);
            // The protection must go before the blow, which exceeds the hit points left by 1000:
            // with 40 left it deals 1040.
            tPlayer.mIsAntiDamage = false;
            tPlayer.HitDamage(tPlayer.mCurrentHP + 1000, rival->mAllyNum, *rival, {});
        }
        return tPlayer.mIsDestroy;
    }
    // Comes after the death branch, the one moment that wants the player destroyed.
    if (tPlayer.mIsDestroy) return false;
    // Nothing else may end the moment before it shows.
    tPlayer.mIsAntiDamage = true;
    if (tName == "guide") return true;
    if (tName == "levelup") {
        if (!mSetUp) {
            mSetUp = true;
            // Grants the whole amount listed for the current level, just once; repeating it would
            // raise further levels.
            if (StatData* sd = StatData::instance())
                tPlayer.GetScore(sd->LevelUp_EXP[tPlayer.mFlight_Level], false, "");
        }
        return true;
    }
    HitEffects* fx = HitEffects::Active();
    if (tName == "hit" || tName == "critical") {
        ScoreObjectManager* m = ScoreObjectManager::instance();
        if (!m || !fx) return false;
        if (!mSetUp) {
            mSetUp = true;
            if (tName == "critical") tPlayer.mCritical = 100;
        }
        // A sturdy target held in the line of fire until the shot lands.
        for (int type = 4; type >= 0; --type)
            for (ScoreObjectControl* t : m->ScoreObjectList[static_cast<size_t>(type)])
                if (t && !t->mIsDestroy && t->sceneObject().activeInHierarchy()) {
                    // The target is put back on each call while no damage number shows, so it
                    // can't drift out of the line of fire. A live number is the sign that a hit
                    // landed.
                    if (fx->liveNumbers() == 0) PlaceAhead(t->sceneObject(), tPlayer, 6);
                    return fx->liveNumbers() > 0;
                }
        return false;
    }
    if (tName == "kill") {
        CachedManager* cm = CachedManager::instance();
        // The banner is the goal, so it is checked before any rival is touched.
        if (cm && cm->mKilledAniObject && cm->mKilledAniObject->activeSelf()) return true;
        // The rival is remembered between calls so that the same one stays in front; another is
        // picked only when the handle is empty.
        FlightObjectControl* rival = mRival.Get();
        if (!rival || rival->mIsDestroy) {
            if (rival) return false; // shot down: the banner shows next frame
            for (const auto& r : GameManager::mUserList)
                if (FlightObjectControl* f = r.Get(); f && f != &tPlayer && !f->mIsDestroy) {
                    mRival = f;
                    rival = f;
                    break;
                }
            if (!rival) return false;
        }
        rival->mIsAntiDamage = false;
        // Leaves at most one hit point so that the next hit destroys it; min() keeps a lower value
        // from being raised.
        rival->mCurrentHP = std::min(rival->mCurrentHP, 1);
        PlaceAhead(rival->sceneObject(), tPlayer, 7);
        return false;
    }
    // Reached by a name that no branch above handles.
    return false;
}
