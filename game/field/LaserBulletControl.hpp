// The laser skill's shot: passes through everything, damaging each target it enters, for 6 s.
#pragma once

#include <vector>

#include "engine/core/Ref.hpp"
#include "engine/core/RoutineHandle.hpp"
#include "engine/core/Wait.hpp"
#include "game/aircraft/ObjectBase.hpp"

namespace eng {
class Collider2D;
struct Sprite;
class SpriteRenderer;
} // namespace eng
class FlightObjectControl;

class LaserBulletControl : public ObjectBase {
public:
    bool mThisActive = false;
    bool mOnFire = false;
    int mAllyNum = 0;
    int mBulletDamage = 0;
    float mBulletSpeed = 0;
    eng::Ref<FlightObjectControl> mpCaster;
    eng::SpriteRenderer* mpSprite = nullptr;
    // One pool serves both sides: the beam takes its side's colour when it is fired.
    const eng::Sprite* mUserBeam = nullptr;
    const eng::Sprite* mRivalBeam = nullptr;
    eng::Vec2 mDirection{0, 1};
    eng::SpriteRenderer* mEffectImg = nullptr;
    std::vector<const eng::Sprite*> mEffect_Sprite;
    eng::RoutineHandle EffectRoutine;
    int mListIndex = -1;

    void InitBullet(int tAllyNum, int tGrade, float tBulletSpeed, FlightObjectControl& tCaster);
    void BulletFire(eng::Vec2 tDir);
    eng::Routine FireBulletLife();
    eng::Routine EffectPlay();

    void Update() override;
    void OnTriggerEnter2D(eng::Collider2D& other) override;

private:
    eng::Collider2D* mBeam = nullptr;
    eng::Vec2 mBeamSize{}; // the beam's box as the template made it, pointing up
    eng::Wait mLifeWait{6.0f};
    eng::Wait mFadeWait{0.1f};
};
