// A spinning polygon target: takes hits and crashes, credits its destroyer, comes back 2 s later.
#pragma once

#include "engine/core/Wait.hpp"
#include "game/aircraft/BaseGameObject.hpp"

namespace eng {
class SpriteRenderer;
}

class ScoreObjectControl : public BaseGameObject {
public:
    int mObject_Type = 0;
    int mObject_EXP = 0;
    int mObject_Score = 0;
    int mCriticalNum = 0;
    eng::SpriteRenderer* mSprite = nullptr;
    eng::Transform* mSpriteTrans = nullptr;

    // Turns the picture to where its spin has reached `frames` frames after the target appeared.
    void Spin(uint32_t frames);
    uint32_t mSpinStart = 0; // the spin clock's frame when it appeared (ScoreObjectManager)
    uint32_t mPlace = 0;     // its slot in ScoreObjectManager's list of places
    void HitDamage(int tDamage, int tAllyNum, BaseGameObject& tObject, const Action& tAction) override;
    void HitCrashDamage(int tDamage, BaseGameObject& tObject, const Action& tAction) override;
    void DoRandomReset() override;
    void DoHitAni() override;
    void DoEndHitAni() override;

    void InitScoreObject();
    void SpawnScoreObject(int tType) {
        mObject_Type = tType;
        InitScoreObject();
    }
    eng::Routine RandomReset();

    static constexpr const char* kNickNames[5] = {"TRIANGLE", "SQUARE", "PENTAGON", "HEXAGON", "CIRCLE"};

private:
    void TakeDamage(int damage, BaseGameObject* destroyer);
    // The spark, the damage number and, for the breaking blow, the splinters.
    void ShowHit(const BaseGameObject& tObject, int tDamage, bool tCritical, bool tByPlayerSide);
    eng::Wait mResetWait{2.0f};
};
