// An ordinary bullet: flies straight, is spent on its first accepted hit, fades after 1.4 s. While
// it flies, BulletManager moves it (one pass over every shot in flight, not a step per shot).
#pragma once

#include "engine/core/Ref.hpp"
#include "engine/core/Wait.hpp"
#include "game/aircraft/ObjectBase.hpp"

namespace eng {
class SpriteRenderer;
class Collider2D;
} // namespace eng
class FlightObjectControl;

class BulletControl : public ObjectBase {
public:
    bool mThisActive = false;
    bool mOnFire = false;
    int mAllyNum = 0;
    int mBulletType = 0;
    int mBulletDamage = 0;
    float mBulletSpeed = 0;
    // Weak: the caster may be gone (a player's aircraft destroyed after leaving) while its shot flies.
    eng::Ref<FlightObjectControl> mpCaster;
    eng::SpriteRenderer* mpSprite = nullptr;
    eng::Vec2 mDirection{0, 1};
    int mListIndex = -1; // place in BulletManager's live list
    int mFlyIndex = -1;  // place in BulletManager's shots in flight, which it moves every frame

    void InitBullet(int tBulletType, int tAllyNum, int tBulletDamage, int tGrade, float tBulletSpeed,
                    FlightObjectControl& tCaster);
    void BulletFire(eng::Vec2 tDir);
    eng::Routine FireBulletLife();

    void OnTriggerEnter2D(eng::Collider2D& other) override;
    void OnDestroy() override;

private:
    eng::Wait mLifeWait{1.4f};
    eng::Wait mFadeWait{0.1f};
};
