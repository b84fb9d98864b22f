// The first-battle guide: its marks come one at a time and go when the player does what they say;
// the battle it began in is its only one, and the profile remembers that.
#include "game/ui/FirstBattleGuide.hpp"

#include "engine/render/Camera.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/core/CachedManager.hpp"
#include "game/core/StatData.hpp"
#include "game/support/PlayerFixture.hpp"
#include "game/ui/DeathMoment.hpp"
#include "game/ui/HudReadout.hpp"
#include "game/ui/UIWindowInGame.hpp"
#include "game/ui/UIWindowResult.hpp"

namespace {

class GuideTest : public PlayerFixture {
protected:
    FirstBattleGuide& Guide() { return *world->scene().FindComponent<FirstBattleGuide>(); }
    bool MarkShows() { return Guide().mGroup->sceneObject().activeInHierarchy(); }
};

TEST_F(GuideTest, ShownInTheFirstBattleOnlyAndKeptAsSeen) {
    ASSERT_FALSE(FirstBattleGuide::Seen());
    StartBattle(0);
    Shelter();
    Frames(2);
    ASSERT_EQ(Guide().showing(), FirstBattleGuide::Steer);
    EXPECT_TRUE(MarkShows());
    EXPECT_EQ(Guide().mText->text(), "DRAG HERE TO STEER");

    // Steering for a second answers the first mark; the next comes after a short gap.
    Down(0, kJoyCentre);
    for (int i = 0; i < 60; ++i) Move(0, kJoyCentre + eng::Vec2{150, 0});
    Up(0, kJoyCentre);
    EXPECT_TRUE(Guide().done(FirstBattleGuide::Steer));
    Seconds(1);
    EXPECT_EQ(Guide().showing(), FirstBattleGuide::AutoFire);

    // A level-up brings the skill-up panel's mark ahead of the rest; spending the point answers it.
    Player().GetScore(StatData::instance()->LevelUp_EXP[1], false, "");
    Seconds(4);
    for (int i = 0; i < 60 * 4 && Guide().showing() != FirstBattleGuide::Points; ++i) Frames(1);
    ASSERT_EQ(Guide().showing(), FirstBattleGuide::Points);
    GameManager::instance()->SkillUP(0);
    Frames(1);
    EXPECT_TRUE(Guide().done(FirstBattleGuide::Points));
    EXPECT_FALSE(FirstBattleGuide::Seen()) << "still in its first battle";

    // The battle ends: the guide has had its one chance.
    DieByAShot();
    Frames(1);
    EXPECT_FALSE(MarkShows());
    EXPECT_TRUE(FirstBattleGuide::Seen());
    EXPECT_EQ(eng::PreferenceStore::Default().GetInt(FirstBattleGuide::kSeenKey), 1);
    WaitFor([] { return UIWindowResult::instance()->IsOpen(); }, 2, "the result");
    Seconds(DeathMoment::kHold);
    UIWindowResult::instance()->GoToMainScene();

    // The next battle has no marks at all.
    StartBattle(0);
    for (int i = 0; i < 60 * 10; ++i) {
        Frames(1);
        ASSERT_FALSE(MarkShows()) << "frame " << i;
    }
}

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

class GuidePlaceTest : public GuideTest, public ::testing::WithParamInterface<bool> {};

// The point's card on every screen shape, with the controls either side: clear of the player's
// own aircraft and nameplate, of the controls and of the top of the HUD.
TEST_P(GuidePlaceTest, ThePointsCardKeepsClearOfThePlayerAndTheControls) {
    GameManager::mIsControl_Right = GetParam();
    StartBattle(0);
    Shelter();
    Player().GetScore(StatData::instance()->LevelUp_EXP[1], false, "");
    for (int i = 0; i < 60 * 12 && Guide().showing() != FirstBattleGuide::Points; ++i) Frames(1);
    ASSERT_EQ(Guide().showing(), FirstBattleGuide::Points);
    CachedManager& cm = *CachedManager::instance();
    UIWindowInGame& win = *UIWindowInGame::instance();
    const auto rectOf = [](eng::SceneObject* o) {
        return o->GetComponent<eng::RectTransform>()->ScreenRect();
    };
    for (const auto& [w, h] : std::vector<std::pair<int, int>>{
             {1280, 720}, {844, 390}, {1024, 768}, {1920, 1080}, {2340, 1080}, {2520, 1080}}) {
        eng::Input::SetScreenSize(w, h);
        Frames(2); // the HUD and the card follow the new shape
        ASSERT_EQ(Guide().showing(), FirstBattleGuide::Points);
        const std::string shape = std::to_string(w) + "x" + std::to_string(h);
        const eng::Rect card = Guide().mMark->ScreenRect();
        const eng::Vec3 at = eng::Camera::main()->WorldToScreenPoint(Player().BodyPosition());
        // Where the aircraft and its nameplate may be: the camera lags behind a turning aircraft,
        // so about a sixth of the height either side, 15 % below and 30 % above with the nameplate.
        const float fh = static_cast<float>(h);
        const struct {
            const char* name;
            eng::Rect rect;
        } others[] = {
            {"player's nameplate", rectOf(&Player().mFlight_Profile_NickName->sceneObject())},
            {"player's aircraft", {at.x - 0.16f * fh, at.y - 0.15f * fh, 0.32f * fh, 0.45f * fh}},
            {"skill button", win.mSkillRect->ScreenRect()},
            {"joystick", Guide().mJoystick->ScreenRect()},
            {"skill-up panel", rectOf(cm.mSkillUP_Menu)},
            {"score", rectOf(&world->scene().FindComponent<HudReadout>()->sceneObject())},
        };
        for (const auto& o : others)
            EXPECT_FALSE(Overlap(card, o.rect)) << shape << ": the card covers the " << o.name;
        EXPECT_TRUE(card.x >= 0 && card.y >= 0 && card.xMax() <= w && card.yMax() <= h) << shape;
    }
}

INSTANTIATE_TEST_SUITE_P(BothSides, GuidePlaceTest, ::testing::Bool());

} // namespace
