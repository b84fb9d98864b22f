#include "game/field/HPGaugeObject.hpp"

#include <algorithm>

#include "engine/ui/Image.hpp"
#include "game/aircraft/BaseGameObject.hpp"
#include "game/art/ArtPalette.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/Visuals.hpp"

void HPGaugeObject::Start() {
    const ArtPalette& pal = ArtPalette::Current();
    visuals::Tint(mHPLerpGaugeImage, pal.Of(pal.hpTrail));
}

void HPGaugeObject::InitHPGauge() {
    visuals::Fill(mHPGaugeImage, 1);
    visuals::Fill(mHPLerpGaugeImage, 1);
}

void HPGaugeObject::RefreshGauge() {
    if (!mObject || mObject->mMaxHP == 0 || !mHPGaugeImage) return;
    visuals::Fill(mHPGaugeImage,
                  static_cast<float>(mObject->mCurrentHP) / static_cast<float>(mObject->mMaxHP));
    WakeUpdate();
}

void HPGaugeObject::Update() {
    // A bar whose trail has caught up rests until RefreshGauge moves its front: most bars of a
    // battle (targets hit once, aircraft at full health) cost no step.
    if (!mObject || !mHPGaugeImage || !mHPLerpGaugeImage ||
        mHPLerpGaugeImage->fillAmount == mHPGaugeImage->fillAmount)
        return SleepUpdate();
    RefreshGauge();
    float t = std::min(GameManager::mGameDeltaTime() * 4.0f, 1.0f);
    float cur = mHPLerpGaugeImage->fillAmount;
    float target = mHPGaugeImage->fillAmount;
    float next = cur + (target - cur) * t;
    // Close enough is equal: the float chase would otherwise never quite end.
    if (std::abs(next - target) < 1e-4f) next = target;
    visuals::Fill(mHPLerpGaugeImage, next);
}
