// A whole game played with fingers: the hangar's START, steering onto targets with the joystick,
// levelling, spending points on the panel, the skill button under a second finger, destruction,
// the continue offer, a second destruction, the result and the way back to the hangar.
#include <cmath>

#include "engine/ui/RectTransform.hpp"
#include "game/core/StatData.hpp"
#include "game/field/BulletManager.hpp"
#include "game/field/ScoreObjectControl.hpp"
#include "game/field/ScoreObjectManager.hpp"
#include "game/support/PlayerFixture.hpp"
#include "game/ui/DeathMoment.hpp"
#include "game/ui/UIWindowContinueMsg.hpp"
#include "game/ui/UIWindowResult.hpp"

namespace {

class PlayerJourney : public PlayerFixture {
protected:
    // The nearest score target still standing, or null.
    const ScoreObjectControl* NearestTarget() {
        const eng::Vec3 me = Player().BodyPosition();
        const ScoreObjectControl* best = nullptr;
        float bestD = 1e9f;
        for (const auto& list : ScoreObjectManager::instance()->ScoreObjectList)
            for (const ScoreObjectControl* t : list) {
                if (!t->sceneObject().activeInHierarchy() || t->mIsDestroy || t->mCurrentHP <= 0) continue;
                float d = (t->transform().position() - me).Length();
                if (d < bestD) bestD = d, best = t;
            }
        return best;
    }
    // Steers with finger 0 (already down on the joystick) towards `p` for one frame.
    void SteerTowards(eng::Vec3 p, const std::function<void()>& more = {}) {
        eng::Vec3 d = p - Player().BodyPosition();
        eng::Vec2 dir = eng::Vec2{d.x, d.y}.Normalized();
        Frame([&] {
            eng::Input::TouchMove(0, kJoyCentre + dir * 200.0f);
            if (more) more();
        });
    }
};

TEST_F(PlayerJourney, FromTheHangarThroughABattleAndBack) {
    GameManager::mUser_Coin = 5000;
    ToHangar();
    UIWindowMain* hangar = UIWindowMain::instance();
    ASSERT_TRUE(hangar->IsOpen());

    // START, tapped as a player would.
    Tap(ButtonOf(*hangar, "Start"));
    WaitFor([] { return GameManager::mPlayerData && GameManager::mIsInGamePlaying; }, 5, "the battle starts");
    Seconds(1); // the cover fades out and lets touches through
    ASSERT_EQ(Player().mFlight_Level, 1);

    // Hunt score targets with the joystick until level 8 (enough for a second offer after the
    // continue keeps 70 %); the hull is kept whole meanwhile so the run does not hang on where the
    // computer aircraft aim.
    Down(0, kJoyCentre);
    ASSERT_TRUE(Joy().isPressed);
    bool skillTapped = false;
    float worstLag = 0;
    for (int f = 0; f < 60 * 240 && Player().mFlight_Level < 8; ++f) {
        Player().mIsAntiDamage = true;
        const ScoreObjectControl* t = NearestTarget();
        ASSERT_TRUE(t);
        if (f == 120) {
            // A second finger taps the skill button while the first keeps steering.
            SteerTowards(t->transform().position(), [] { eng::Input::TouchDown(1, kSkillButton); });
            SteerTowards(t->transform().position(), [] { eng::Input::TouchUp(1, kSkillButton); });
            EXPECT_EQ(GameManager::mActor_UseSpecialCount, 1);
            EXPECT_EQ(Joy().m_currentTouchId, 0);
            skillTapped = true;
            continue;
        }
        SteerTowards(t->transform().position());
        if (f > 60 && f % 30 == 0) {
            // The aircraft keeps turning to where the finger points.
            eng::Vec2 j = Joy().currentDirection();
            eng::Vec3 l = Player().mLastDirectionVector;
            worstLag = std::max(worstLag, std::fabs(j.x - l.x) + std::fabs(j.y - l.y));
        }
    }
    ASSERT_GE(Player().mFlight_Level, 8) << "the hunt gained " << Player().mGetTotalExp;
    EXPECT_TRUE(skillTapped);
    EXPECT_LT(worstLag, 0.01f) << "the turn target is always the joystick's direction";
    EXPECT_GE(GameManager::mUser_TotalScore, StatData::instance()->LevelUp_EXP[7]);

    // Spend every point on the panel with a third finger, steering on.
    CachedManager& hud = *CachedManager::instance();
    ASSERT_TRUE(hud.mSkillUP_Menu->activeInHierarchy());
    const int points = Player().mSkill_Point;
    ASSERT_GE(points, 7);
    for (int i = 0; i < points; ++i) {
        eng::SceneObject* b = hud.mSkillUP_Menu->Find("SkillUp" + std::to_string(i % 8));
        ASSERT_TRUE(b);
        eng::Vec2 c = b->GetComponent<eng::RectTransform>()->ScreenRect().center();
        Frame([&] { eng::Input::TouchDown(2, c); });
        Frame([&] { eng::Input::TouchUp(2, c); });
    }
    EXPECT_EQ(Player().mSkill_Point, 0);
    EXPECT_FALSE(hud.mSkillUP_Menu->activeSelf());
    EXPECT_TRUE(hud.mExpFrame->activeSelf());
    EXPECT_EQ(Player().mSkillLevel[0], std::min(7, (points + 7) / 8)) << "one level per tap on its button";
    EXPECT_TRUE(Joy().isPressed) << "the steering finger never let go";
    Up(0, kJoyCentre);

    // Destroyed at level 6 or more: the continue offer.
    const int level = Player().mFlight_Level;
    DieByAShot();
    WaitFor([] { return UIWindowContinueMsg::instance()->IsOpen(); }, 1, "the continue offer");
    EXPECT_FALSE(UIWindowResult::instance()->IsOpen());
    Entered(*UIWindowContinueMsg::instance()); // the offer makes its entrance after the death moment
    const int coins = GameManager::mUser_Coin;
    Tap(ButtonOf(*UIWindowContinueMsg::instance(), "Continue"));
    EXPECT_FALSE(Player().mIsDestroy);
    EXPECT_LT(GameManager::mUser_Coin, coins);
    EXPECT_EQ(GameManager::mContinueCount, 1);
    EXPECT_LE(Player().mFlight_Level, level);
    ASSERT_GE(Player().mFlight_Level, 6);
    EXPECT_EQ(Player().mSkill_Point, Player().mFlight_Level - 1) << "points refunded";
    Seconds(0.5f);
    EXPECT_FALSE(UIWindowContinueMsg::instance()->IsOpen());

    // Fly on a little with the joystick, then go down again and decline.
    Down(0, kJoyCentre + eng::Vec2{0, 150});
    Seconds(2.5f);
    Up(0, kJoyCentre);
    DieByAShot();
    WaitFor([] { return UIWindowContinueMsg::instance()->IsOpen(); }, 1, "the second offer");
    Entered(*UIWindowContinueMsg::instance());
    Tap(ButtonOf(*UIWindowContinueMsg::instance(), "Cancel"));
    WaitFor([] { return UIWindowResult::instance()->IsOpen(); }, 1, "the result");
    Entered(*UIWindowResult::instance());
    DismissAdvert();

    // Exit: back to the hangar with the aircraft gone.
    Tap(ButtonOf(*UIWindowResult::instance(), "Exit"));
    EXPECT_FALSE(GameManager::mPlayerData);
    WaitFor([] { return GameSceneManager::mCurrentSceneType == GameSceneManager::Main; }, 5, "the hangar");
    Seconds(1);
    EXPECT_FALSE(GameManager::mIsInGamePlaying);
    EXPECT_TRUE(hangar->IsOpen());
    EXPECT_GT(GameManager::mUser_BestScore, 0);

    // And a second game starts from scratch.
    Tap(ButtonOf(*hangar, "Start"));
    WaitFor([] { return GameManager::mPlayerData && GameManager::mIsInGamePlaying; }, 5, "a second battle");
    EXPECT_EQ(Player().mFlight_Level, 1);
    EXPECT_EQ(Player().mSkill_Point, 0);
    EXPECT_FALSE(Joy().isPressed);
}

} // namespace
