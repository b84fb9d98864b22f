// Coach marks for a player's first battle, one at a time, each beside what it is about: drag to
// steer, the guns fire by themselves, shoot the shapes, spend the point (when the skill-up panel
// first opens), the skill is ready (by its button). Each goes when the player has done it or
// after a while. Once the guide has run its course, or the battle it began in is over, the
// profile keeps it as seen ("Guide_FirstBattle" = 1) and it never shows again.
#pragma once

#include <string_view>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Ref.hpp"

namespace eng {
class CanvasGroup;
class RectTransform;
class TextLabel;
} // namespace eng
class Flight_User;

class FirstBattleGuide : public eng::Component {
public:
    static constexpr std::string_view kSeenKey = "Guide_FirstBattle";
    enum Step { Steer, AutoFire, Shapes, Points, Skill, kSteps };
    // The mark's size; the point's mark is narrower, on two lines, to stay clear of the middle.
    static constexpr eng::Vec2 kMarkSize{600, 92};
    static constexpr eng::Vec2 kNarrowMarkSize{400, 130};

    eng::RectTransform* mMark = nullptr; // the coach mark: a panel with its text and arrow
    eng::CanvasGroup* mGroup = nullptr;
    eng::TextLabel* mText = nullptr;
    eng::RectTransform* mArrow = nullptr;
    // What the marks point at.
    eng::RectTransform* mJoystick = nullptr;
    eng::RectTransform* mSkillButton = nullptr;
    eng::RectTransform* mSkillUpPanel = nullptr;

    static bool Seen();
    // The step on show, or kSteps when none is.
    int showing() const { return mShowing; }
    bool done(int step) const { return (mDone & (1u << step)) != 0; }

    void LateUpdate() override;

private:
    void Show(int step, Flight_User& player);
    // Puts the mark of `step` beside what it is about; again whenever the screen changes shape.
    void PlaceMark(int step);
    void Finish(int step);
    void Place(eng::Vec2 canvasPoint, eng::Vec2 offset, float arrowAngle);
    void MarkSeen();

    eng::Ref<Flight_User> mPlayer;
    bool mActive = false;
    unsigned mDone = 0;
    int mShowing = kSteps;
    float mTime = 0;    // on the present mark
    float mPressed = 0; // seconds of steering so far
    int mStartScore = 0, mStartSkills = 0, mStartPoints = 0;
    int mPlacedWidth = 0, mPlacedHeight = 0; // the screen the mark was placed on
};
