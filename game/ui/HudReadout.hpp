// The battle's headline at the top centre: the player's score and place among all aircraft.
// Labels change only when their numbers do.
#pragma once

#include "engine/core/Component.hpp"

namespace eng {
class TextLabel;
}

class HudReadout : public eng::Component {
public:
    eng::TextLabel* mScoreText = nullptr;
    eng::TextLabel* mRankText = nullptr;

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Refresh(bool force);
    int mScore = -1, mRank = -1, mCount = -1;
};
