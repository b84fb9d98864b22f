#include "game/field/PlaySpriteEffect.hpp"

#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "game/core/Visuals.hpp"

void SpriteEffectBase::Stop_SpriteEffect() {
    if (EffectRoutine) {
        StopRoutine(EffectRoutine);
        EffectRoutine.Clear();
    }
}

void SpriteEffectBase::Play(float tTime, bool tIsLoop, std::function<void()> tAction) {
    // Under a hidden parent (an aircraft's plate while it waits to return) there is nothing to show,
    // and a routine could not start there.
    if (mEffect_Sprite.empty() || !sceneObject().activeInHierarchy()) return;
    mWaitFrame.SetSeconds(tTime);
    Stop_SpriteEffect();
    EffectRoutine = StartRoutine(PlayRoutine(tIsLoop, std::move(tAction)));
}

eng::Routine SpriteEffectBase::PlayRoutine(bool loop, std::function<void()> action) {
    do {
        for (const eng::Sprite* frame : mEffect_Sprite) {
            Show(frame);
            co_await mWaitFrame;
        }
    } while (loop);
    EffectRoutine.Clear();
    if (action) action();
    if (mEffectObject) mEffectObject->SetActive(false);
}

void PlaySpriteEffect::Show(const eng::Sprite* frame) {
    visuals::Show(mEffectImg, frame);
}

void PlaySpriteRendererEffect::Show(const eng::Sprite* frame) {
    visuals::Show(mEffectImg, frame);
}
