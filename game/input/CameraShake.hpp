// Tilts the battle camera briefly when the player's aircraft is hit; the tilt fades with the time left.
#pragma once

#include "engine/core/RoutineHandle.hpp"
#include "game/core/Singleton.hpp"

class CameraShake : public Singleton<CameraShake> {
public:
    bool isRunning = false;
    float m_currentShakeAmount = 0;
    float m_currentShakeDuration = 0;
    float m_startAmount = 0;
    float m_startDuration = 0;
    // A player option: 0 turns the tilt off, 1 is the full tilt.
    static inline thread_local float mShakeScale = 1.0f;

    static void shakeCamera() { shakeCamera(0.5f, 0.3f); }
    static void shakeCamera(float amount, float duration);
    eng::Routine shakeUpdate();
    // Switched off mid-shake, the routine stops: settle so that the next shake can start.
    void OnDisable() override;

    static void ResetStatics() {
        mShakeScale = 1.0f;
        Singleton<CameraShake>::ResetStatics();
    }

private:
    eng::RoutineHandle mRoutine;
};
