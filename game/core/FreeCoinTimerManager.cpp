/*
 * Counts down to the next free coin, in play and across the time the game was closed. The seconds
 * left, the ready flag and the saved time are static in GameManager; this component changes and
 * shows them. While the coin is not ready, the first update takes off the wall-clock time since
 * the saved time, then mIsRunTimer limits later updates to the frame's own unscaled time. SetReady
 * ends a countdown and RestartCountdown begins one.
 */
#include "game/core/FreeCoinTimerManager.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/WallClock.hpp"

float FreeCoinTimerManager::CoolTime() {
    if (eng::Scene* scene = eng::Scene::Current())
        if (auto* m = scene->FindComponent<FreeCoinTimerManager>()) return m->mFreeCoinCoolTime;
    return kDefaultCoolTime;
}

void FreeCoinTimerManager::FormatCountdown(float tSeconds, char (&tOut)[16]) {
    // For example, 125.7 seconds gives 2 minutes and 5 whole seconds, shown as 02:05.
    const float t = std::max(0.0f, tSeconds);
    const int m = static_cast<int>(std::floor(t / 60.0f));
    const int s = static_cast<int>(std::floor(t - static_cast<float>(m) * 60.0f));
    std::snprintf(tOut, sizeof tOut, "%02d:%02d", m, std::clamp(s, 0, 59));
}

void FreeCoinTimerManager::ShowReady(bool tReady) {
    if (mFreeCoinBtn_Object) mFreeCoinBtn_Object->SetActive(tReady);
    if (mFreeCoinTimer_Object) mFreeCoinTimer_Object->SetActive(!tReady);
}

void FreeCoinTimerManager::SetReady() {
    GameManager::mIsReadyFreeCoin = 1;
    GameManager::mFreeCoinTimer = mFreeCoinCoolTime;
    ShowReady(true);
    // Clearing the flag makes the next countdown start again with the wall-clock catch-up.
    mIsRunTimer = false;
}

void FreeCoinTimerManager::Start() {
    if (GameManager::mIsReadyFreeCoin == 1) {
        ShowReady(true);
    } else {
        // Any value other than 1 becomes 0, because Update would treat another non-zero value as
        // ready and never count down.
        GameManager::mIsReadyFreeCoin = 0;
        ShowReady(false);
    }
}

void FreeCoinTimerManager::Update() {
    const float dt = eng::Time::unscaledDeltaTime;
    if (mIsRunTimer) {
        CalculateTimer(dt);
    } else if (GameManager::mIsReadyFreeCoin == 0 && CheckUnReady_FreeCoinCoolTime()) {
        mIsRunTimer = true;
        CalculateTimer(dt);
    }
    // The catch-up can return true although CalculateTimer has just made the coin ready, so the
    // flag set above is cleared again here.
    if (GameManager::mIsReadyFreeCoin != 0) {
        mIsRunTimer = false;
        mShownSeconds = -1;
        return;
    }
    // The label is rewritten only when the whole second changes; -1 never equals a shown value, so
    // it forces a rewrite.
    const int shown = static_cast<int>(std::floor(std::max(0.0f, GameManager::mFreeCoinTimer)));
    if (shown == mShownSeconds || !mFreeCoinTimer_Txt) return;
    mShownSeconds = shown;
    char text[16];
    FormatCountdown(GameManager::mFreeCoinTimer, text);
    mFreeCoinTimer_Txt->SetText(text);
}

bool FreeCoinTimerManager::CheckUnReady_FreeCoinCoolTime() {
    std::string& since = GameManager::mExitDataTime;
    // With no saved time the wait counts from now, so nothing is taken off.
    if (WallClock::IsZeroDate(since)) since = WallClock::NowText();
    double elapsed = 0;
    if (auto saved = WallClock::Parse(since)) {
        elapsed = std::difftime(WallClock::Now(), *saved);
    } else {
        // Not a time the game writes: no time is known to have passed, and none is invented.
        eng::Log::Warning("FreeCoinTimerManager: the saved time \"" + since.substr(0, 40) +
                          "\" cannot be read; the countdown goes on from where it was");
        since = WallClock::NowText();
    }
    // A clock set back must not lengthen the countdown.
    elapsed = std::max(0.0, elapsed);
    if (elapsed > mFreeCoinCoolTime) {
        SetReady();
        return false;
    }
    // With 300 seconds left and 120 elapsed, 180 remain; 300 or more elapsed makes the coin ready.
    CalculateTimer(static_cast<float>(elapsed));
    return true;
}

void FreeCoinTimerManager::CalculateTimer(float tDuration) {
    float& left = GameManager::mFreeCoinTimer;
    // Never longer than one countdown, whatever the profile said.
    if (!std::isfinite(left) || left > mFreeCoinCoolTime) left = mFreeCoinCoolTime;
    if (tDuration >= left) {
        SetReady();
        return;
    }
    left -= std::max(0.0f, tDuration);
}

void FreeCoinTimerManager::RestartCountdown() {
    ShowReady(false);
    GameManager::mExitDataTime = WallClock::NowText();
    GameManager::mIsReadyFreeCoin = 0;
    GameManager::mFreeCoinTimer = mFreeCoinCoolTime;
    mShownSeconds = -1;
    GameManager::SaveData_ExitDataTime();
    GameManager::SaveData_FreeCoinTimer();
    GameManager::SaveData_ReadyFreeCoin();
}

void FreeCoinTimerManager::CatchUpBeforeSave() {
    eng::Scene* scene = eng::Scene::Current();
    auto* m = scene ? scene->FindComponent<FreeCoinTimerManager>() : nullptr;
    if (!m || m->mIsRunTimer || GameManager::mIsReadyFreeCoin != 0) return;
    // Marks the elapsed time as already taken off, so the next Update does not subtract it a
    // second time.
    if (m->CheckUnReady_FreeCoinCoolTime()) m->mIsRunTimer = true;
}
