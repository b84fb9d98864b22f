// A field coin: taken by any aircraft that flies over it, counted only for the player, back 10 s later.
#pragma once

#include "engine/core/RoutineHandle.hpp"
#include "engine/core/Wait.hpp"
#include "game/aircraft/ObjectBase.hpp"

namespace eng {
class AnimationPlayer;
class Collider2D;
class SpriteRenderer;
} // namespace eng

class CoinObjectControl : public ObjectBase {
public:
    eng::AnimationPlayer* mGetCoin_Ani = nullptr;
    eng::Collider2D* mCollider = nullptr;
    eng::SpriteRenderer* mSprite = nullptr;
    eng::Vec2 mRandomVec{};
    eng::RoutineHandle ResetRoutine;

    void Get_Coin(int tFlightNum);
    void Init_CoinObject();
    eng::Routine ResetTimer();

private:
    eng::Wait mResetWait{10.0f};
};
