/*
 * Takes a coin out of play when it is picked up and puts it back at a random place after a wait.
 * Get_Coin switches the collider off, and Init_CoinObject, run at the end of ResetTimer, switches
 * it on again, so the collider's enabled state also tells whether the coin can be taken.
 */
#include "game/field/CoinObjectControl.hpp"

#include "engine/anim/AnimationPlayer.hpp"
#include "engine/core/Random.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/aircraft/Flight_User.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/Visuals.hpp"
#include "game/field/CoinObjectManager.hpp"
#include "game/services/SoundManager.hpp"

void CoinObjectControl::Get_Coin(int tFlightNum) {
    if (mCollider && !mCollider->enabled()) return; // already taken this frame
    if (tFlightNum == 0) {
        if (Flight_User* p = GameManager::mPlayerData.Get()) ++p->mGetTotalCoin;
        GameManager::SetChangeUser_Coin(1);
        SoundManager::Effect_Coin_Get();
    }
    if (mCollider) mCollider->SetEnabled(false);
    if (mGetCoin_Ani) mGetCoin_Ani->Play("GetCoin");
    ResetRoutine = StartRoutine(ResetTimer());
}

eng::Routine CoinObjectControl::ResetTimer() {
    co_await mResetWait;
    Init_CoinObject();
    ResetRoutine.Clear();
}

void CoinObjectControl::Init_CoinObject() {
    // The range follows the arena: an AreaScale of 2 gives -296 to 296 on each axis.
    float h = 148.0f * CoinObjectManager::AreaScale();
    mRandomVec = {eng::Random::Range(-h, h), eng::Random::Range(-h, h)};
    transform().SetLocalPosition({mRandomVec.x, mRandomVec.y, 0});
    transform().SetLocalScale({1, 1, 0});
    visuals::Tint(mSprite, eng::Color::White());
    if (mCollider) mCollider->SetEnabled(true);
}
