// Draws the frame-by-frame effects: explosion, hit spark, heal, the laser's charge-up and crackle,
// dash streaks, the bomb blast, the grade-up burst and the spinning coin of the pick-up display.
#pragma once

#include <vector>

#include "game/art/ArtImage.hpp"

class ArtEffectPainter {
public:
    static constexpr int kExplodeFrames = 8;
    static constexpr int kHitFrames = 4;
    static constexpr int kHealFrames = 8;
    // Played at 0.1 s a frame before the laser fires: the charge-up takes 0.6 s.
    static constexpr int kLaserChargeFrames = 6;
    static constexpr int kLaserFxFrames = 4;
    static constexpr int kDashFrames = 4;
    // Played at 0.05 s a frame: the blast shows for 0.4 s, over the 0.3 s the bomb hurts.
    static constexpr int kBoomFrames = 8;
    static constexpr int kUpgradeFrames = 8;
    static constexpr int kCoinSpinFrames = 8;

    static void DrawAll(std::vector<ArtImage>& out);
};
