// A level-up the player sees: "LEVEL UP" and the new level pop up over the battle, and a ring
// bursts round the player's aircraft; reaching a new grade says "GRADE UP" with the grade's badge.
// It watches the player's aircraft, so no rule of the levelling changes for it.
#pragma once

#include <array>

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"
#include "game/core/FlightTypes.hpp"

namespace eng {
class CanvasGroup;
class Image;
class SpriteRenderer;
class TextLabel;
class Transform;
struct Sprite;
} // namespace eng
class Flight_User;

class LevelUpBanner : public eng::Component {
public:
    static constexpr float kShow = 1.4f; // seconds the banner shows

    eng::CanvasGroup* mGroup = nullptr; // the banner
    eng::TextLabel* mTitle = nullptr;   // "LEVEL UP" or "GRADE UP"
    eng::TextLabel* mLevel = nullptr;   // "Lv. 5"
    eng::Image* mBadge = nullptr;       // the new grade's badge, on a grade-up
    std::array<const eng::Sprite*, kGradeCount> mGradeBadges{};
    eng::SpriteRenderer* mRing = nullptr; // in the world, round the aircraft
    std::array<const eng::Sprite*, 8> mRingFrames{};

    bool showing() const { return mTime >= 0; }

    void LateUpdate() override;

private:
    void Show(int level, int grade, bool gradeUp);
    eng::Ref<Flight_User> mPlayer;
    int mLastLevel = 0, mLastGrade = 0;
    float mTime = -1;
};
