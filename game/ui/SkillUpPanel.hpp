// The skill-up panel's own readouts: each stat's upgrade level on its button (full ones marked and
// dimmed), and a copy of the level and experience bar, which the HUD hides while the panel is
// offered, so the player never loses sight of the progress towards the next point. It takes a
// top corner away from the joystick: what sits there (the ranking board, or the minimap when the
// joystick is on the right) steps aside while it shows and comes back as it was.
#pragma once

#include <array>

#include "engine/core/Component.hpp"
#include "game/core/FlightTypes.hpp"

namespace eng {
class Image;
class SceneObject;
class TextLabel;
} // namespace eng

class SkillUpPanel : public eng::Component {
public:
    std::array<eng::TextLabel*, kStatCount> mLevelText{};
    std::array<eng::Image*, kStatCount> mButtonImage{};
    eng::Image* mExpGauge = nullptr;       // mirrors CachedManager::mUserExp_Gauge
    eng::TextLabel* mLevelLabel = nullptr; // mirrors CachedManager::mUserLevel_Text
    eng::SceneObject* mBoard = nullptr;    // the ranking board, top right
    eng::SceneObject* mMiniMap = nullptr;  // top left

    // The text a stat's button shows for an upgrade level: "3/7", or "MAX" at the top.
    static const char* LevelText(int level);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    eng::SceneObject* mAside = nullptr; // the one stepped aside, until the panel goes
    void Refresh(bool force);
    std::array<int, kStatCount> mShown{};
};
