// Frame-by-frame picture effects: one shown on a UI image, one on a sprite renderer in the world.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/RoutineHandle.hpp"
#include "engine/core/Wait.hpp"
#include "game/aircraft/ObjectBase.hpp"

namespace eng {
class Image;
struct Sprite;
class SpriteRenderer;
} // namespace eng

// Shared play logic: Show(frame) is the only difference between the two kinds.
class SpriteEffectBase : public ObjectBase {
public:
    eng::SceneObject* mEffectObject = nullptr;
    std::vector<const eng::Sprite*> mEffect_Sprite;
    eng::Wait mWaitFrame{0.1f};
    eng::RoutineHandle EffectRoutine;

    void Stop_SpriteEffect();

protected:
    void Play(float tTime, bool tIsLoop, std::function<void()> tAction);
    virtual void Show(const eng::Sprite* frame) = 0;

private:
    eng::Routine PlayRoutine(bool loop, std::function<void()> action);
};

class PlaySpriteEffect : public SpriteEffectBase {
public:
    eng::Image* mEffectImg = nullptr;
    void Play_SpriteEffect(float tTime, bool tIsLoop) { Play(tTime, tIsLoop, {}); }

protected:
    void Show(const eng::Sprite* frame) override;
};

class PlaySpriteRendererEffect : public SpriteEffectBase {
public:
    eng::SpriteRenderer* mEffectImg = nullptr;
    void Play_SpriteEffect(float tTime, bool tIsLoop, std::function<void()> tAction = {}) {
        Play(tTime, tIsLoop, std::move(tAction));
    }
    void OnEnable() override {
        if (!mEffect_Sprite.empty()) Show(mEffect_Sprite.front());
    }

protected:
    void Show(const eng::Sprite* frame) override;
};
