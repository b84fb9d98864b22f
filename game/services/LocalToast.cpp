/*
 * Shows queued messages one at a time in a pill that fades in, holds and fades out. Show appends
 * to the queue and starts Next only when idle; Update advances the clock and calls Next once the
 * time is up, which takes the following message or hides the pill.
 */
#include "game/services/LocalToast.hpp"

#include <algorithm>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/TextLabel.hpp"

void LocalToast::Awake() {
    if (mPill) mPill->SetActive(false);
}

void LocalToast::Show(const std::string& tText) {
    // A burst of the same message (a button pressed again and again) shows it once more, not ten times.
    if (mWaiting.size() >= kMaxWaiting || (!mWaiting.empty() && mWaiting.back() == tText)) return;
    mWaiting.push_back(tText);
    if (!mShowing) Next();
}

void LocalToast::Next() {
    mShowing = !mWaiting.empty();
    if (mPill) mPill->SetActive(mShowing);
    if (!mShowing) {
        mCurrent.clear();
        return;
    }
    mCurrent = std::move(mWaiting.front());
    mWaiting.pop_front();
    mTime = 0;
    if (mText) mText->SetText(mCurrent);
    if (mGroup) mGroup->alpha = 0;
}

void LocalToast::Update() {
    if (!mShowing) return;
    mTime += eng::Time::unscaledDeltaTime;
    const float total = kShowSeconds + 2 * kFadeSeconds;
    // The nearer end sets the alpha: of 2.4 seconds, 0.1 and 2.3 both give 0.5.
    if (mGroup) mGroup->alpha = std::clamp(std::min(mTime, total - mTime) / kFadeSeconds, 0.0f, 1.0f);
    if (mTime >= total) Next();
}
