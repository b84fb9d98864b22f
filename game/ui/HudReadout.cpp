/*
 * Formats the score and rank labels from GameManager's data. OnEnable forces both through Refresh,
 * while LateUpdate passes on only numbers that differ from those kept in mScore, mRank and mCount.
 */
#include "game/ui/HudReadout.hpp"

#include <string>

#include "engine/ui/TextLabel.hpp"
#include "game/aircraft/Flight_User.hpp"
#include "game/core/GameManager.hpp"

void HudReadout::OnEnable() {
    Refresh(true);
}

void HudReadout::LateUpdate() {
    Refresh(false);
}

void HudReadout::Refresh(bool force) {
    const Flight_User* player = GameManager::mPlayerData.Get();
    const int score = player ? player->mGetTotalExp : 0;
    // mMyRanking counts from 0: a value of 0 among 12 aircraft reads "#1 / 12".
    const int rank = GameManager::mMyRanking + 1;
    const int count = static_cast<int>(GameManager::mUserList.size());
    if (mScoreText && (force || score != mScore)) mScoreText->SetText(GameManager::ScoreToString(score));
    if (mRankText && (force || rank != mRank || count != mCount))
        mRankText->SetText("#" + std::to_string(rank) + " / " + std::to_string(count));
    mScore = score;
    mRank = rank;
    mCount = count;
}
