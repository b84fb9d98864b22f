#include "game/ui/FirstBattleGuide.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/aircraft/Flight_User.hpp"
#include "game/core/CachedManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/input/JoystickController.hpp"

namespace {

struct StepText {
    const char* english;
    const char* korean;
    float longest; // seconds the mark stays if the player does not do it
};
constexpr StepText kTexts[FirstBattleGuide::kSteps] = {
    {"DRAG HERE TO STEER", "여기를 끌어서 조종하세요", 8},
    {"YOUR GUNS FIRE BY THEMSELVES", "총은 자동으로 발사됩니다", 3.5f},
    {"SHOOT THE SHAPES FOR POINTS", "도형을 쏘아 점수를 얻으세요", 7},
    {"SPEND YOUR POINT ON A STAT", "스탯에 포인트를 쓰세요", 10},
    {"YOUR SKILL IS READY: TAP IT", "스킬 준비 완료! 눌러 보세요", 7},
};
constexpr float kGap = 0.6f; // between two marks

eng::Vec2 CentreOf(const eng::RectTransform* r) {
    return r ? r->CanvasRect().center() : eng::Vec2{};
}

} // namespace

bool FirstBattleGuide::Seen() {
    return eng::PreferenceStore::Default().GetInt(kSeenKey, 0) != 0;
}

void FirstBattleGuide::MarkSeen() {
    eng::PreferenceStore::Default().SetInt(kSeenKey, 1);
}

void FirstBattleGuide::Place(eng::Vec2 canvasPoint, eng::Vec2 offset, float arrowAngle) {
    if (!mMark) return;
    mMark->anchorMin = mMark->anchorMax = {0, 0};
    const eng::Vec2 half = mMark->sizeDelta * 0.5f;
    // Wholly on the screen, whatever its shape; the arrow still points at the thing.
    eng::Vec2 at = canvasPoint + offset;
    if (const eng::RectTransform* parent = mMark->parentRect()) {
        const eng::Rect screen = parent->CanvasRect();
        const float margin = 16;
        at.x = std::clamp(at.x, screen.x + half.x + margin, screen.xMax() - half.x - margin);
        at.y = std::clamp(at.y, screen.y + half.y + margin, screen.yMax() - half.y - margin);
    }
    mMark->anchoredPosition = at;
    if (!mArrow) return;
    // The arrow sits on the mark's edge facing the thing, slid along it to point at it.
    const eng::Vec2 along = canvasPoint - at;
    const float a = arrowAngle * eng::kDeg2Rad;
    const eng::Vec2 dir{std::cos(a), std::sin(a)};
    eng::Vec2 edge{dir.x * (half.x + 26), dir.y * (half.y + 26)};
    if (dir.x == 0 || std::fabs(dir.x) < 0.5f) edge.x = std::clamp(along.x, -half.x + 40, half.x - 40);
    if (std::fabs(dir.y) < 0.5f) edge.y = std::clamp(along.y, -half.y + 20, half.y - 20);
    mArrow->anchoredPosition = edge;
    mArrow->sceneObject().transform().SetLocalRotation(eng::Quat::EulerZ(arrowAngle));
}

void FirstBattleGuide::Show(int step, Flight_User& player) {
    mShowing = step;
    mTime = 0;
    mStartScore = player.mGetTotalExp;
    mStartSkills = GameManager::mActor_UseSpecialCount;
    mStartPoints = player.mSkill_Point;
    if (mText) mText->SetText(GameManager::mIsKorean ? kTexts[step].korean : kTexts[step].english);
    PlaceMark(step);
    if (mGroup) mGroup->sceneObject().SetActive(true);
}

void FirstBattleGuide::PlaceMark(int step) {
    mPlacedWidth = eng::Input::screenWidth();
    mPlacedHeight = eng::Input::screenHeight();
    if (mMark) mMark->sizeDelta = step == Points ? kNarrowMarkSize : kMarkSize;
    const eng::Vec2 middle =
        mMark && mMark->parentRect() ? mMark->parentRect()->CanvasRect().center() : eng::Vec2{};
    switch (step) {
    case Steer:
        Place(CentreOf(mJoystick), {0, 250}, -90);
        break;
    case AutoFire:
    case Shapes:
        Place(middle, {0, -200}, 90);
        break;
    case Points: {
        // Under the panel, pointing up at it. Beside it, the card would reach the middle of the
        // screen, where the player's own aircraft and nameplate are; under it, it slides along
        // until it is clear of the corner's control (the skill button or the joystick).
        if (!mSkillUpPanel || !mMark) break;
        const eng::Rect panel = mSkillUpPanel->CanvasRect();
        const eng::Vec2 half = mMark->sizeDelta * 0.5f;
        const eng::Vec2 below{panel.center().x, panel.y};
        eng::Vec2 at{below.x, panel.y - half.y - 60};
        const bool panelRight = below.x > middle.x;
        for (const eng::RectTransform* control : {mSkillButton, mJoystick}) {
            if (!control) continue;
            const eng::Rect c = control->CanvasRect();
            const bool sameHeight = at.y - half.y < c.yMax() && c.y < at.y + half.y;
            const bool sameWidth = at.x - half.x < c.xMax() && c.x < at.x + half.x;
            if (sameHeight && sameWidth) at.x = panelRight ? c.x - half.x - 20 : c.xMax() + half.x + 20;
        }
        Place(below, at - below, 90);
        break;
    }
    case Skill:
        // Above the button, unless the skill-up panel fills that side: then beside it, inward.
        if (mSkillUpPanel && mSkillUpPanel->sceneObject().activeInHierarchy()) {
            const bool right = GameManager::mIsControl_Right; // the button on the left
            const float away = mMark ? mMark->sizeDelta.x * 0.5f + 170 : 470;
            Place(CentreOf(mSkillButton), {right ? away : -away, 0}, right ? 180.0f : 0.0f);
        } else {
            Place(CentreOf(mSkillButton), {0, 250}, -90);
        }
        break;
    default:
        break;
    }
}

void FirstBattleGuide::Finish(int step) {
    mDone |= 1u << step;
    mShowing = kSteps;
    mTime = 0;
    if (mGroup) mGroup->sceneObject().SetActive(false);
}

void FirstBattleGuide::LateUpdate() {
    Flight_User* player = GameManager::mPlayerData.Get();
    if (!mActive) {
        if (!player || player->mIsDestroy || !GameManager::mIsInGamePlaying || Seen()) return;
        mActive = true;
        mPlayer = player;
        mDone = 0;
        mPressed = 0;
        mTime = 0;
        mShowing = kSteps;
    }
    // The first battle's life is over (or the battle was left): the guide has had its chance.
    if (!player || player != mPlayer.Get() || player->mIsDestroy || mDone == (1u << kSteps) - 1) {
        if (mShowing != kSteps) Finish(mShowing);
        MarkSeen();
        mActive = false;
        return;
    }
    const float dt = eng::Time::unscaledDeltaTime;
    mTime += dt;
    const CachedManager* cm = CachedManager::instance();
    const bool steering = (cm && cm->mJoystickController && cm->mJoystickController->isPressed) ||
                          eng::Input::GetKey(eng::Key::Left) || eng::Input::GetKey(eng::Key::Right) ||
                          eng::Input::GetKey(eng::Key::Up) || eng::Input::GetKey(eng::Key::Down) ||
                          eng::Input::GetKey(eng::Key::A) || eng::Input::GetKey(eng::Key::D) ||
                          eng::Input::GetKey(eng::Key::W) || eng::Input::GetKey(eng::Key::S);
    if (steering) mPressed += dt;
    const bool panelOpen = cm && cm->mSkillUP_Menu && cm->mSkillUP_Menu->activeInHierarchy();

    if (mShowing != kSteps) {
        // A turned phone or a resized window moves what the mark points at.
        if (eng::Input::screenWidth() != mPlacedWidth || eng::Input::screenHeight() != mPlacedHeight)
            PlaceMark(mShowing);
        bool done = mTime >= kTexts[mShowing].longest;
        switch (mShowing) {
        case Steer:
            done |= mPressed >= 0.8f;
            break;
        case Shapes:
            done |= player->mGetTotalExp > mStartScore;
            break;
        case Points:
            done |= !panelOpen || player->mSkill_Point < mStartPoints;
            break;
        case Skill:
            done |= GameManager::mActor_UseSpecialCount > mStartSkills;
            break;
        default:
            break;
        }
        if (done) Finish(mShowing);
        return;
    }
    if (mTime < kGap) return;
    // The panel's mark comes as soon as the panel does; the skill's once it is ready.
    if (!done(Steer))
        Show(Steer, *player);
    else if (!done(Points) && panelOpen && player->mSkill_Point > 0)
        Show(Points, *player);
    else if (!done(AutoFire))
        Show(AutoFire, *player);
    else if (!done(Shapes))
        Show(Shapes, *player);
    else if (!done(Skill) && player->mIsActiveSkillBtn)
        Show(Skill, *player);
}
