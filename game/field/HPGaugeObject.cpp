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
}

void HPGaugeObject::Update() {
    if (!mObject || !mHPGaugeImage || !mHPLerpGaugeImage) return;
    if (mHPLerpGaugeImage->fillAmount == mHPGaugeImage->fillAmount) return;
    RefreshGauge();
    float t = std::min(GameManager::mGameDeltaTime() * 4.0f, 1.0f);
    float cur = mHPLerpGaugeImage->fillAmount;
    float target = mHPGaugeImage->fillAmount;
    float next = cur + (target - cur) * t;
    // Close enough is equal: the float chase would otherwise never quite end.
    if (std::abs(next - target) < 1e-4f) next = target;
    visuals::Fill(mHPLerpGaugeImage, next);
}
