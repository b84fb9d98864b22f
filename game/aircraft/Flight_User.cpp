/*
 * Runs the player's aircraft and the screen elements that follow it. InitFlight starts a game and
 * Continue_InitFlight a further life; between them Update fires, refills the skill button and
 * flies by the joystick, while GetScore turns hits and kills into experience, levels and saved
 * totals. A death reaches EndOfLifeDecision by two routes, and mEndOfLifeShown lets only the first
 * open a window until a new life clears it. Most interface objects come from CachedManager and are
 * tested for null, so the flight logic also works without them.
 */
#include "game/aircraft/Flight_User.hpp"

#include <algorithm>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/aircraft/FlightSteering.hpp"
#include "game/core/CachedManager.hpp"
#include "game/core/FlightTypes.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/StatData.hpp"
#include "game/core/Visuals.hpp"
#include "game/field/HPGaugeObject.hpp"
#include "game/field/ScoreObjectControl.hpp"
#include "game/field/ScoreObjectManager.hpp"
#include "game/input/CameraFollowObject.hpp"
#include "game/input/JoystickController.hpp"
#include "game/services/AchievementTable.hpp"
#include "game/services/GoogleManager.hpp"
#include "game/services/SoundManager.hpp"
#include "game/ui/UIWindowContinueMsg.hpp"
#include "game/ui/UIWindowResult.hpp"

namespace {
void SetActive(eng::SceneObject* o, bool on) {
    // Lets callers switch optional scene objects without testing each one.
    if (o) o->SetActive(on);
}
CameraFollowObject* FollowOfCamera() {
    CachedManager* cm = CachedManager::instance();
    if (!cm || !cm->IngameCamera) return nullptr;
    // The following component may sit on the camera's own object or on a parent, and moving that
    // object carries the camera along.
    return cm->IngameCamera->sceneObject().GetComponentInParent<CameraFollowObject>();
}
} // namespace

bool Flight_User::IsActivePlayer() const {
    // A Flight_User may exist without being the current player; GetScore uses this to credit
    // nothing to such a one.
    return GameManager::mPlayerData.Get() == this;
}

void Flight_User::RandomStart() {
    StatData* sd = StatData::instance();
    float hx = sd ? sd->MapSize_X / 2 - 2 : 148.0f;
    float hy = sd ? sd->MapSize_Y / 2 - 2 : 148.0f;
    // A few quiet seconds for every life (first, continued, trial): the guide can be followed and
    // a new player sees the battle before it sees them.
    std::vector<steering::Mover> rivals;
    std::vector<eng::Vec2> targets;
    // Destroyed aircraft and this one are left out, since neither threatens the new life. The
    // others are taken to hold their heading at full speed.
    for (const auto& ref : GameManager::mUserList)
        if (const FlightObjectControl* f = ref.Get(); f && f != this && !f->mIsDestroy)
            rivals.push_back({f->BodyPosition().xy(), f->Heading().xy() * f->mMaxMoveSpeed});
    if (ScoreObjectManager* som = ScoreObjectManager::instance())
        for (const auto& list : som->ScoreObjectList)
            for (const ScoreObjectControl* t : list)
                if (t->sceneObject().activeInHierarchy()) targets.push_back(t->transform().position().xy());
    // InitFlight calls this before SetStat, so mMaxMoveSpeed may still belong to the last life;
    // the table's base speed is used for the forecast.
    const float speed = sd ? sd->Flight_BaseMoveSpeed : 7.0f;
    const eng::Vec2 spot =
        steering::QuietSpot({hx, hy}, speed, kUnsteeredSeconds, rivals, targets, kSpawnTries);
    eng::Vec3 p{spot.x, spot.y, 0};
    // Must precede FaceInward below, which reads the position to find the way to the centre.
    transform().SetLocalPosition(p);
    // The camera is placed on the spot too, instead of being left to travel there from the last
    // position.
    if (CameraFollowObject* f = FollowOfCamera()) f->transform().SetLocalPosition(p);
    // Flying inward from the start, the aircraft keeps that heading until the joystick turns it.
    if (mpFlightTrans)
        mLastDirectionVector = mLastMoveVector = steering::FaceInward(*mpFlightTrans, transform().position());
}

void Flight_User::RefreshLevelLabels() {
    CachedManager* cm = CachedManager::instance();
    if (!cm) return;
    std::string lv = "Lv. " + std::to_string(mFlight_Level);
    if (cm->mUserLevel_Text) cm->mUserLevel_Text->SetText(lv);
    if (cm->mUserLevel_ShadowText) cm->mUserLevel_ShadowText->SetText(lv);
    if (cm->mUserSkillPoint_Text)
        cm->mUserSkillPoint_Text->SetText("SKILL POINT : " + std::to_string(mSkill_Point));
}

void Flight_User::SetExpGauge() {
    CachedManager* cm = CachedManager::instance();
    StatData* sd = StatData::instance();
    if (!cm || !sd || !cm->mUserExp_Gauge) return;
    // The last level has no next threshold to fill towards, so the gauge is full and the table is
    // not read at that index.
    if (mIsMaxLevel || mFlight_Level >= 45) {
        visuals::Fill(cm->mUserExp_Gauge, 1);
        return;
    }
    const int L = mFlight_Level;
    // LevelUp_EXP[L] is the total at which level L ends, so level L runs from entry L - 1 to entry
    // L. With 100 and 300 as bounds, a total of 150 fills a quarter.
    const int lo = sd->LevelUp_EXP[L - 1], hi = sd->LevelUp_EXP[L];
    // Thresholds are validated strictly increasing; the guard keeps a bad table from dividing by zero.
    float fill = hi > lo ? static_cast<float>(mGetTotalExp - lo) / static_cast<float>(hi - lo) : 1.0f;
    visuals::Fill(cm->mUserExp_Gauge, std::clamp(fill, 0.0f, 1.0f));
}

void Flight_User::InitFlight(int tFlightType_Num, int tAllyNum) {
    GameManager::mUse_Joystick = true;
    // Lets the next death open a window again.
    mEndOfLifeShown = false;
    mFlightType_Category = tFlightType_Num;
    mFlightType_Num = FlightSpriteIndex(tFlightType_Num, 0);
    mFlight_Level = 1;
    CachedManager* cm = CachedManager::instance();
    if (cm) visuals::Show(mFlight_Image, cm->mUserFlight_Sprite[mFlightType_Num]);
    if (cm) {
        visuals::Show(cm->mSkillBtn_Img, cm->mUserSkill_Sprite[tFlightType_Num]);
        if (cm->mSkillBtn_Img_UnActive)
            visuals::Show(cm->mSkillBtn_Img_UnActive, cm->mUserSkill_UnActive_Sprite[tFlightType_Num]);
        mSkill_CoolTime_Img = cm->mSkillBtn_CoolImg;
        if (cm->mSkillBtn_Img) cm->mSkillBtn_Img->SetEnabled(false);
    }
    // Goes with the disabled button above: while this is false, Update shows the cool-down, and it
    // enables the button when the timer runs out.
    mIsActiveSkillBtn = false;
    // A new game: whoever destroyed the player in the last one is nobody's killer here (the
    // computer aircraft stay from game to game, and the minimap's skull would mark one).
    if (cm) {
        cm->mUserKilledByAI.Reset();
        cm->mUserKilledByObject.Reset();
    }
    if (mFlight_Profile_NickName) mFlight_Profile_NickName->SetText(mObject_NickName);
    SetActive(mAI_ContactArea, true);
    // The player's side is fixed at 0 whatever tAllyNum says; computer aircraft take 1 and up.
    mAllyNum = 0;
    mSkill_Point = 0;
    mGetTotalCoin = 0;
    mKillCount = 0;
    mSkillLevel.fill(0);
    mIsExtra_Point = false;
    RefreshLevelLabels();
    if (cm) {
        SetActive(cm->mSkillUP_Menu, false);
        SetActive(cm->mRankingBtn, true);
        SetActive(cm->mExpFrame, true);
    }
    RandomStart();
    mGetTotalExp = 0;
    if (mFlight_Profile_Exp) mFlight_Profile_Exp->SetText(GameManager::ScoreToString(0));
    SetStat();
    // SetStat must come first, so that the refill uses the maximum it leaves.
    mCurrentHP = mMaxHP;
    visuals::Fill(mHPGauge, 1);
    // Runs after the health and the fill are both set, so the refresh sees the new values.
    if (mHPControl) mHPControl->RefreshGauge(); // the trail runs up from where the last life left it
    mMoveJoystick = cm ? cm->mJoystickController : nullptr;
    if (CameraFollowObject* f = FollowOfCamera()) f->mTargetTransform = mCameraFollowObject;
    // These routines continue from game to game. A second one on the same timer would make it run
    // down twice as fast.
    if (!mAttackCooltimeCheckRoutine)
        mAttackCooltimeCheckRoutine = StartEveryFrame<&FlightObjectControl::AttackCooltimeCheckUpdate>();
    if (!mSkillCoolTimeCheckRoutine)
        mSkillCoolTimeCheckRoutine = StartEveryFrame<&FlightObjectControl::SkillCoolTimeCheckUpdate>();
    StartRoutine(SpawnAntiDamage());
    if (!mHP_RecoverRoutine) DoHP_Recover();
    FlightObjectControl::InitFlight(tFlightType_Num, tAllyNum);
}

void Flight_User::SetStat() {
    FlightObjectControl::SetStat();
    CachedManager* cm = CachedManager::instance();
    if (!cm) return;
    visuals::Show(mFlight_Image, cm->mUserFlight_Sprite[mFlightType_Num]);
    // An untrained stat still shows a sliver of 0.015, and each level adds 0.14, so level 3 fills
    // 0.435.
    for (int k = 0; k < kStatCount; ++k)
        visuals::Fill(cm->mUserSkill_Gauge[k], mSkillLevel[k] * 0.14f + 0.015f);
}

void Flight_User::Update() {
    if (mIsDestroy) return;
    if (mIsCanAttack()) DoFireAttack();
    // The flag limits the button work to the cool-down: once ready, nothing here is touched until
    // Btn_UseSkill clears it.
    if (!mIsActiveSkillBtn) {
        // The cool time comes from a table and may be 0 or below, and the timer may exceed it
        // (a cool-down upgrade on a rising curve): the fill stays a fraction either way.
        const float fill = mSpecialCoolTime > 0 ? 1.0f - mCurrentSkillCoolTimer / mSpecialCoolTime : 0.0f;
        // With a cool time of 10 and 2.5 seconds left, the picture is three quarters full.
        visuals::Fill(mSkill_CoolTime_Img, std::clamp(fill, 0.0f, 1.0f));
        if (mCurrentSkillCoolTimer <= 0) {
            // Needed on its own, because a cool time of 0 or less gives a fraction of 0 even when
            // the skill is ready.
            visuals::Fill(mSkill_CoolTime_Img, 1);
            mIsActiveSkillBtn = true;
            if (CachedManager* cm = CachedManager::instance(); cm && cm->mSkillBtn_Img)
                cm->mSkillBtn_Img->SetEnabled(true);
        }
    }
    if (mMoveJoystick) ActorMoveUpdate();
}

void Flight_User::ActorMoveUpdate() {
    eng::Vec2 j = mMoveJoystick->currentDirection();
    mDirectionVector = {j.x, j.y, 0};
    // A released stick leaves the last direction in force, so the aircraft flies on and finishes
    // its turn.
    if (mDirectionVector.SqrLength() > 0) mLastDirectionVector = mDirectionVector.Normalized();
    if (!mpFlightTrans || !mpFlightHeadTrans) return;
    // Taken before the turn below, so this frame moves along the old nose direction and the turn
    // shows in the next step.
    mInputMoveVector = steering::HeadPosition(*mpFlightTrans) - mpFlightTrans->position();
    mLastMoveVector = mInputMoveVector.Normalized();
    if (mInputMoveVector.SqrLength() == 0) return;
    if (mIsDash)
        mLastDirectionVector = mInputMoveVector;
    else
        steering::TurnTowards(*mpFlightTrans, mLastDirectionVector,
                              mTurnSpeed * GameManager::mGameDeltaTime(), mTurnMemo);
    StatData* sd = StatData::instance();
    // Only the movement is cut at an edge, not the wanted direction: a player who holds the stick
    // against a wall slides along it, and is not turned away as a computer aircraft is.
    steering::ClampToArena(transform(), mLastMoveVector, steering::EdgeLimit(sd ? sd->MapSize_X : 300.0f),
                           steering::EdgeLimit(sd ? sd->MapSize_Y : 300.0f));
    transform().Translate(mLastMoveVector * (mMaxMoveSpeed * GameManager::mGameDeltaTime()));
}

const char* Flight_User::KillAchievement(int total) {
    return AchievementTable::KillKeyAt(total);
}

const char* Flight_User::LevelAchievement(int type, int level) {
    return AchievementTable::LevelKey(type, level);
}

void Flight_User::GetScore(int tExp, bool tIsFlight, const std::string& tName) {
    // After a give-up the aircraft lingers switched off for a few seconds: its shots credit nothing.
    if (mIsDestroy || !IsActivePlayer() || !sceneObject().activeInHierarchy()) return;
    if (tIsFlight) {
        KilledAnimation(tName);
        SoundManager::Effect_Destroy_EnemyFlight();
        ++mKillCount;
        // Widened to 64 bits before adding, so a total at the int limit stays there instead of
        // wrapping.
        GameManager::mUser_TotalKill = eng::math::ClampToInt(int64_t{GameManager::mUser_TotalKill} + 1);
        // The total is raised first, so the lookup sees the kill just made. An empty key means no
        // achievement at this count; the lookup must return a string, since its first character is
        // read.
        if (const char* id = KillAchievement(GameManager::mUser_TotalKill); *id) GoogleManager::Unlock(id);
        GameManager::SaveData_TotalKill();
        // Half of an aircraft's worth goes into levels, cut to a whole number: 101 gives 50. The
        // saved total score below still takes the full amount.
        mGetTotalExp = eng::math::ClampToInt(int64_t{mGetTotalExp} + static_cast<int>(tExp * 0.5));
    } else {
        mGetTotalExp = eng::math::ClampToInt(int64_t{mGetTotalExp} + tExp);
    }
    GameManager::mUser_TotalScore = eng::math::ClampToInt(int64_t{GameManager::mUser_TotalScore} + tExp);
    GameManager::SaveData_TotalScore();
    if (mFlight_Profile_Exp) mFlight_Profile_Exp->SetText(GameManager::ScoreToString(mGetTotalExp));

    StatData* sd = StatData::instance();
    CachedManager* cm = CachedManager::instance();
    while (sd && !mIsMaxLevel) {
        // The usual way out: the total falls short of the next threshold. One large award may pass
        // several thresholds, and going level by level gives each its skill point and its
        // achievement check.
        if (mGetTotalExp < sd->LevelUp_EXP[mFlight_Level]) {
            SetExpGauge();
            return;
        }
        ++mFlight_Level;
        ++mSkill_Point;
        // Set before the loop tests again, so the threshold table is not read at the last level.
        if (mFlight_Level >= 45) mIsMaxLevel = true;
        SetStat();
        if (const char* id = LevelAchievement(mFlightType_Category, mFlight_Level); *id)
            GoogleManager::Unlock(id);
        RefreshLevelLabels();
        if (cm) {
            // The menu and its opening animation are switched on only for the first unspent
            // level-up; further ones find the flag set and just raise the number.
            if (!mIsExtra_Point) {
                mIsExtra_Point = true;
                SetActive(cm->mSkillUP_Menu, true);
                SetActive(cm->mSkillUp_OpenAni, true);
            }
            SetActive(cm->mRankingBtn, false);
            SetActive(cm->mExpFrame, false);
        }
        SoundManager::Effect_LevelUp();
    }
    // Reached at the top level, where the gauge shows full, or when there is no table.
    SetExpGauge();
}

namespace {

// The name starts just after the banner's caption, whose length the language decides ("격추" is a
// third of "SHOT DOWN"), and takes the rest of the strip.
void FollowCaption(eng::SceneObject& banner, eng::TextLabel& name) {
    eng::SceneObject* title = banner.Find("Title");
    auto* caption = title ? title->GetComponent<eng::TextLabel>() : nullptr;
    auto* captionRect = title ? title->GetComponent<eng::RectTransform>() : nullptr;
    auto* nameRect = name.sceneObject().GetComponent<eng::RectTransform>();
    auto* bannerRect = banner.GetComponent<eng::RectTransform>();
    // If any part is absent, the name stays where the scene put it.
    if (!caption || !captionRect || !nameRect || !bannerRect) return;
    constexpr float kGap = 24, kRightMargin = 20;
    // A caption at x = 30 that is 200 wide puts the name at 254. This holds while the caption is
    // itself placed from the strip's left edge.
    const float left = captionRect->anchoredPosition.x + caption->PreferredSize().x + kGap;
    // Anchors and pivot share the left middle point, so the position counts from the strip's left
    // edge and sizeDelta is the real width.
    nameRect->anchorMin = nameRect->anchorMax = nameRect->pivot = {0, 0.5f};
    nameRect->anchoredPosition = {left, 0};
    // In a strip 600 wide, a name starting at 254 gets 326. A caption longer than the strip gives
    // a width of 0, not a negative one.
    nameRect->sizeDelta.x = std::max(0.0f, bannerRect->sizeDelta.x - left - kRightMargin);
}

} // namespace

void Flight_User::KilledAnimation(const std::string& tName) {
    CachedManager* cm = CachedManager::instance();
    if (!cm || !cm->mKilledAniObject) return;
    // Switching a showing banner off first makes a quick second kill present it from the start.
    if (cm->mKilledAniObject->activeSelf()) cm->mKilledAniObject->SetActive(false);
    if (cm->mKilledNickName) cm->mKilledNickName->SetText(tName);
    cm->mKilledAniObject->SetActive(true); // the caption takes its language here
    if (cm->mKilledNickName) FollowCaption(*cm->mKilledAniObject, *cm->mKilledNickName);
    if (cm->mKilledAnimator) cm->mKilledAnimator->Play("KilledAni");
}

void Flight_User::DoDestroyAni() {
    FlightObjectControl::DoDestroyAni();
    SetActive(mAI_ContactArea, false);
    // The first of the two routes to EndOfLifeDecision; Dead_To_ReStart is the other.
    StartRoutine(CheckDead());
}

eng::Routine Flight_User::CheckDead() {
    co_await mCheckDeadWait;
    EndOfLifeDecision();
}

void Flight_User::Dead_To_ReStart() {
    SetActive(mAI_ContactArea, false);
    EndOfLifeDecision();
}

void Flight_User::EndOfLifeDecision() {
    Flight_User* player = GameManager::mPlayerData.Get();
    if (!player) return;
    // Both the short check after the death and the end of the destruction animation ask; only the
    // first may open a window. Otherwise a continue offer the player has already declined would
    // open again over the result when the animation ends.
    if (player->mEndOfLifeShown || !player->mIsDestroy) return;
    player->mEndOfLifeShown = true;
    // Below level 6 the game goes straight to the result; from level 6 on a continue is offered
    // first.
    if (player->mFlight_Level < 6) {
        if (UIWindowResult* w = UIWindowResult::instance(); w && !w->IsOpen()) {
            w->InitWindow();
            w->Open();
        }
    } else if (UIWindowContinueMsg* w = UIWindowContinueMsg::instance(); w && !w->IsOpen()) {
        w->Open();
    }
}

void Flight_User::Continue_InitFlight() {
    FlightObjectControl::Continue_InitFlight();
    // The new life may end in a window of its own.
    mEndOfLifeShown = false;
    GameManager::mUse_Joystick = true;
    if (mFlight_Profile_NickName) mFlight_Profile_NickName->SetText(mObject_NickName);
    StatData* sd = StatData::instance();
    if (sd) {
        // Rebuilds the level before SetStat and the labels below read it.
        KeepExperience(sd->Continue_Contain_EXPRate);
    }
    mIsDestroy = mIsAntiDamage = mIsAntiCrashDamage = false;
    mAllyNum = 0;
    SetStat();
    RandomStart();
    SetActive(mAI_ContactArea, true);
    RefreshLevelLabels();
    if (CachedManager* cm = CachedManager::instance()) {
        // The skill menu takes the place of the ranking button and the experience frame, so a
        // single flag decides all three.
        SetActive(cm->mSkillUP_Menu, mIsExtra_Point);
        SetActive(cm->mRankingBtn, !mIsExtra_Point);
        SetActive(cm->mExpFrame, !mIsExtra_Point);
    }
    SetExpGauge();
    mCurrentHP = mMaxHP;
    // Comes after RandomStart, so the aircraft cannot touch anything at the place where it died.
    ColliderEnable();
    if (mObjectAnimator) mObjectAnimator->SetTrigger("ReStart");
    StartRoutine(SpawnAntiDamage());
}

void Flight_User::Btn_UseSkill() {
    // Guards the call itself, not just the button's look: a press during the cool-down or after
    // death does nothing.
    if (!mIsSkillReady() || mIsDestroy) return;
    // Hands the button back to Update, which shows the fill again from the timer set next.
    mIsActiveSkillBtn = false;
    mCurrentSkillCoolTimer = mSpecialCoolTime;
    if (CachedManager* cm = CachedManager::instance(); cm && cm->mSkillBtn_Img)
        cm->mSkillBtn_Img->SetEnabled(false);
    // Chosen by category, the type id from 0 to 5; mFlightType_Num is a sprite index and would not
    // match these cases.
    switch (mFlightType_Category) {
    case kFlightBase:
        Active_Skill_0();
        break;
    case kFlightLazer:
        Active_Skill_1();
        break;
    case kFlightSupport:
        Active_Skill_2();
        break;
    case kFlightShield:
        Active_Skill_3();
        break;
    case kFlightDash:
        Active_Skill_4();
        break;
    case kFlightBoom:
        Active_Skill_5();
        break;
    default:
        break;
    }
    ++GameManager::mActor_UseSpecialCount;
}

// This and the five methods below pair a skill shared by all aircraft with the sound for the
// player's own use of it.
void Flight_User::Active_Skill_0() {
    Skill_Heal();
    SoundManager::Effect_Skill_HPHeal();
}
void Flight_User::Active_Skill_1() {
    Skill_Laser();
    SoundManager::Effect_Skill_Laser();
}
void Flight_User::Active_Skill_2() {
    Skill_Summon();
    SoundManager::Effect_Skill_Summon();
}
void Flight_User::Active_Skill_3() {
    ActiveShield();
    SoundManager::Effect_Skill_Shield();
}
void Flight_User::Active_Skill_4() {
    ActiveDash();
    SoundManager::Effect_Skill_Dash();
}
void Flight_User::Active_Skill_5() {
    ActiveBoom();
    SoundManager::Effect_Skill_Bomb();
}
