/*
 * Runs one alpha fade at a time. FadeIn and FadeOut stop the current fade, store their end action
 * and speed, and start FadeRoutine, whose handle also tells whether an end action began another
 * fade. A fade cut short does not run its end action.
 */
#include "game/ui/FadeUI.hpp"

#include <algorithm>

#include "engine/core/Time.hpp"
#include "engine/ui/CanvasGroup.hpp"

eng::CanvasGroup* FadeUI::Group() {
    return CachedLookup(mGroup);
}

void FadeUI::OnEnable() {
    if (mIsFadeInOnEnable)
        FadeIn({}, mFadeStartingSpeed);
    else if (mIsFadeOutOnEnable)
        FadeOut({}, mFadeStartingSpeed);
}

void FadeUI::FadeIn(Action tFadeInEndAction, float tFadeSpeed) {
    // Activation comes before the stop because OnEnable may start its own fade, which the
    // requested one must replace.
    if (!sceneObject().activeSelf()) sceneObject().SetActive(true);
    StopFadeRoutine();
    m_FadeInEndAction = std::move(tFadeInEndAction);
    m_FadeSpeed = tFadeSpeed;
    m_FadeUpdateRoutine = StartRoutine(FadeRoutine(true));
}

void FadeUI::FadeOut(Action tFadeOutEndAction, float tFadeSpeed) {
    if (!sceneObject().activeSelf()) sceneObject().SetActive(true);
    StopFadeRoutine();
    m_FadeOutEndAction = std::move(tFadeOutEndAction);
    m_FadeSpeed = tFadeSpeed;
    m_FadeUpdateRoutine = StartRoutine(FadeRoutine(false));
}

void FadeUI::StopFadeRoutine() {
    if (m_FadeUpdateRoutine) {
        StopRoutine(m_FadeUpdateRoutine);
        m_FadeUpdateRoutine.Clear();
    }
}

void FadeUI::SetAlpha(float tAlpha) {
    if (eng::CanvasGroup* g = Group()) g->alpha = std::clamp(tAlpha, 0.0f, 1.0f);
}

float FadeUI::alpha() const {
    auto* g = sceneObject().GetComponent<eng::CanvasGroup>();
    return g ? g->alpha : 1.0f;
}

// Starts from 0 or 1 whatever the current alpha; speed is alpha per second, so 2 takes about half
// a second. It must be positive for the loop to end.
eng::Routine FadeUI::FadeRoutine(bool fadeIn) {
    float a = fadeIn ? 0.0f : 1.0f;
    while (fadeIn ? a < 1.0f : a > 0.0f) {
        a += (fadeIn ? 1.0f : -1.0f) * eng::Time::deltaTime * m_FadeSpeed;
        SetAlpha(a);
        co_await eng::NextFrame{};
    }
    SetAlpha(fadeIn ? 1.0f : 0.0f);
    // Cleared before the action runs, so a handle set afterwards can only belong to a new fade.
    m_FadeUpdateRoutine.Clear();
    if (fadeIn) {
        // The end action may start a new fade on this cover; take it out first.
        Action done = std::move(m_FadeInEndAction);
        m_FadeInEndAction = {};
        if (done) done();
    } else {
        Action done = std::move(m_FadeOutEndAction);
        m_FadeOutEndAction = {};
        if (done) done();
        // Unless the action began a new fade, the cover goes away.
        if (!m_FadeUpdateRoutine) sceneObject().SetActive(false);
    }
}
