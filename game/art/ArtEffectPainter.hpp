// Draws the frame-by-frame effects: explosion, hit spark, heal, the laser's charge-up and crackle,
// dash streaks, the bomb blast, the grade-up burst and the spinning coin of the pick-up display.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "game/art/ArtImage.hpp"
#include "game/art/ArtShare.hpp"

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
    static constexpr int kLevelUpFrames = 8;

    // Every frame set by the prefix of its names ("fx/hit_" → "fx/hit_0" …) and its length, so
    // that an effect lasts as long where nothing is painted (headless runs, the simulation) as it
    // does on screen.
    struct FrameSet {
        std::string_view prefix;
        int count;
    };
    static constexpr std::array<FrameSet, 10> kFrameSets = {{{"fx/explode_", kExplodeFrames},
                                                             {"fx/hit_", kHitFrames},
                                                             {"fx/heal_", kHealFrames},
                                                             {"laser/charge_", kLaserChargeFrames},
                                                             {"laser/charge_ai_", kLaserChargeFrames},
                                                             {"laser/fx_", kLaserFxFrames},
                                                             {"fx/dash_", kDashFrames},
                                                             {"fx/boom_", kBoomFrames},
                                                             {"fx/upgrade_", kUpgradeFrames},
                                                             {"ui/coin_fx_", kCoinSpinFrames}}};
    // The length of the set named by `prefix`; 0 for a name that is no frame set.
    static constexpr int FrameCount(std::string_view prefix) {
        for (const FrameSet& f : kFrameSets)
            if (f.prefix == prefix) return f.count;
        return 0;
    }

    // Appends its pictures, or only the share of them `share` names.
    static void DrawAll(std::vector<ArtImage>& out, ArtShare share = {});
};
