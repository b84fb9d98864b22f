// Fades its own object in and out through its canvas group's alpha; the full-screen instance
// covers screen switches.
#pragma once

#include <functional>

#include "engine/core/RoutineHandle.hpp"
#include "game/aircraft/ObjectBase.hpp"

namespace eng {
class CanvasGroup;
}

class FadeUI : public ObjectBase {
public:
    using Action = std::function<void()>;

    bool mIsFadeInOnEnable = false;
    bool mIsFadeOutOnEnable = false;
    float mFadeStartingSpeed = 1;
    float m_FadeSpeed = 1;
    Action m_FadeInEndAction, m_FadeOutEndAction;
    eng::RoutineHandle m_FadeUpdateRoutine;

    void OnEnable() override;
    void FadeIn(Action tFadeInEndAction = {}, float tFadeSpeed = 1);
    void FadeOut(Action tFadeOutEndAction = {}, float tFadeSpeed = 1);
    void StopFadeRoutine();
    void SetAlpha(float tAlpha);
    float alpha() const;

private:
    eng::Routine FadeRoutine(bool fadeIn);
    eng::CanvasGroup* Group();
    eng::Ref<eng::CanvasGroup> mGroup;
};
