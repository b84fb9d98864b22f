/*
 * Tilts the camera at random each frame, less and less until the time runs out. shakeCamera()
 * writes strength and duration into shared members, and one routine reads them every frame.
 */
#include "game/input/CameraShake.hpp"

#include "engine/core/Random.hpp"
#include "game/core/GameManager.hpp"

void CameraShake::shakeCamera(float amount, float duration) {
    CameraShake* s = instance();
    if (!s) return;
    amount *= mShakeScale;
    s->m_currentShakeAmount = s->m_startAmount = amount;
    s->m_currentShakeDuration = s->m_startDuration = duration;
    // A running routine picks up the new values by itself; a second one would count the same time
    // down twice as fast.
    if (!s->isRunning && s->sceneObject().activeInHierarchy())
        s->mRoutine = s->StartRoutine(s->shakeUpdate());
}

void CameraShake::OnDisable() {
    m_currentShakeAmount = m_currentShakeDuration = m_startAmount = m_startDuration = 0;
    transform().SetLocalRotation(eng::Quat::Identity());
    isRunning = false;
    mRoutine.Clear();
}

eng::Routine CameraShake::shakeUpdate() {
    isRunning = true;
    while (m_currentShakeDuration > 0) {
        eng::Vec3 r = eng::Random::InsideUnitSphere() * m_currentShakeAmount;
        // Worked out before the time is taken off, so the fade lags a frame: 0.5 over 0.3 s at 0.1
        // s steps tilts by 0.5, 0.5, then 0.33.
        m_currentShakeAmount =
            m_startDuration > 0 ? m_startAmount * m_currentShakeDuration / m_startDuration : 0;
        m_currentShakeDuration -= GameManager::mGameDeltaTime();
        transform().SetLocalEulerAngles({r.x, r.y, 0});
        co_await eng::NextFrame{};
    }
    m_currentShakeAmount = m_currentShakeDuration = m_startAmount = m_startDuration = 0;
    transform().SetLocalRotation(eng::Quat::Identity());
    isRunning = false;
    mRoutine.Clear();
}
