// The free-coin countdown of the hangar. It runs on while the game is closed: at every start and
// resume it catches up with the time passed since the profile was last saved, and when it reaches
// zero the hangar shows the free-coin button instead of the countdown.
#pragma once

#include "game/core/Singleton.hpp"

namespace eng {
class TextLabel;
}

class FreeCoinTimerManager : public Singleton<FreeCoinTimerManager> {
public:
    static constexpr float kDefaultCoolTime = 20 * 60.0f;

    float mFreeCoinCoolTime = kDefaultCoolTime; // seconds of one countdown
    bool mIsRunTimer = false;                   // advanced every frame; off after a pause until caught up
    eng::SceneObject* mFreeCoinBtn_Object = nullptr;
    eng::SceneObject* mFreeCoinTimer_Object = nullptr;
    eng::TextLabel* mFreeCoinTimer_Txt = nullptr;

    void Start() override;
    void Update() override;
    // Catches up with the time since the last save; false when the coins became ready by it.
    bool CheckUnReady_FreeCoinCoolTime();
    void CalculateTimer(float tDuration);

    // The collected coins start a new countdown; the state is saved at once, so that a crash right
    // after collecting cannot hand out the same coins again.
    void RestartCountdown();

    // Before a full save: a countdown that has not caught up yet does so now, so that the seconds
    // left and the save time written together describe the same moment.
    static void CatchUpBeforeSave();
    // The cool time of the scene's manager, or the default while there is none.
    static float CoolTime();
    // "MM:SS", minutes not capped at 59 (90 minutes read 90:00).
    static void FormatCountdown(float tSeconds, char (&tOut)[16]);

private:
    void ShowReady(bool tReady);
    void SetReady();

    int mShownSeconds = -1; // what the countdown text shows, so it is written only when it changes
};
