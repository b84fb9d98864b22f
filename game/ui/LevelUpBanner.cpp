/*
 * Polls the player's level each frame, and a rise calls Show, which fills in the texts and
 * restarts the clock mTime. The rest of LateUpdate runs off that clock: it steps the ring's
 * frames, then scales and fades the banner. A negative mTime means nothing is showing.
 */
#include "game/ui/LevelUpBanner.hpp"

#include <algorithm>
#include <string>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/aircraft/Flight_User.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/Visuals.hpp"

namespace {
constexpr float kRingTime = 0.45f;
}

void LevelUpBanner::Show(int level, int grade, bool gradeUp) {
    mTime = 0;
    if (mTitle) mTitle->SetText(gradeUp ? "GRADE UP" : "LEVEL UP");
    if (mLevel) mLevel->SetText("Lv. " + std::to_string(level));
    // The badge index is clamped, so a grade outside the table takes the nearest entry.
    if (mBadge)
        visuals::Show(mBadge, gradeUp
                                  ? mGradeBadges[static_cast<size_t>(std::clamp(grade, 0, kGradeCount - 1))]
                                  : nullptr);
    if (mGroup) mGroup->sceneObject().SetActive(true);
    if (mRing) mRing->SetEnabled(true);
}

void LevelUpBanner::LateUpdate() {
    Flight_User* player = GameManager::mPlayerData.Get();
    if (player != mPlayer.Get()) {
        // A new aircraft starts where it starts: no banner for its first level.
        mPlayer = player;
        mLastLevel = player ? player->mFlight_Level : 0;
        mLastGrade = player ? player->mFlight_Grade : 0;
    }
    if (player && !player->mIsDestroy) {
        // The level is stored below even when it has dropped, so a later climb from there shows
        // the banner again.
        if (player->mFlight_Level > mLastLevel)
            Show(player->mFlight_Level, player->mFlight_Grade, player->mFlight_Grade > mLastGrade);
        // A continue rebuilds the level from the kept experience: it is no level-up.
        mLastLevel = player->mFlight_Level;
        mLastGrade = player->mFlight_Grade;
    }
    if (mTime < 0) return;
    mTime += eng::Time::unscaledDeltaTime;
    if (mRing) {
        if (mTime >= kRingTime || !player) {
            mRing->SetEnabled(false);
        } else {
            // Eight frames spread over kRingTime: at 0.2 s, 0.2 / 0.45 * 8 = 3.55 picks frame 3.
            // The min guards the end of the array.
            const size_t f = std::min(mRingFrames.size() - 1, static_cast<size_t>(mTime / kRingTime * 8));
            if (mRingFrames[f]) mRing->sprite = *mRingFrames[f];
            mRing->transform().SetPosition(player->BodyPosition());
        }
    }
    if (mTime >= kShow) {
        mTime = -1;
        if (mGroup) mGroup->sceneObject().SetActive(false);
        return;
    }
    if (mGroup) {
        // Over the first 0.15 s the scale falls from 1.35 to 1 as alpha rises; halfway, in = 0.5
        // gives a scale of 1.175. The fade-out begins at 1.4 - 0.35 = 1.05 s.
        const float in = std::min(1.0f, mTime / 0.15f);
        const float s = 1.35f - 0.35f * in;
        mGroup->transform().SetLocalScale({s, s, 1});
        mGroup->alpha = mTime < kShow - 0.35f ? in : std::max(0.0f, (kShow - mTime) / 0.35f);
    }
}
