// The battle HUD's layout on every screen shape a player may hold, from 4:3 to 21:9: the skill-up
// panel keeps out of the middle of the screen, where the player's aircraft flies, and no two
// parts of the HUD lie over each other.
#include <string>
#include <vector>

#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/core/StatData.hpp"
#include "game/input/MiniMap.hpp"
#include "game/support/PlayerFixture.hpp"
#include "game/ui/HudReadout.hpp"
#include "game/ui/UIWindowInGame.hpp"

namespace {

// Tests both axes with strict comparisons, so rectangles that share no more than an edge count as
// apart: one spanning x 0 to 10 and one starting at x 10 fail 10 < 10.
bool Overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

std::string Describe(const eng::Rect& r) {
    return "(" + std::to_string(r.x) + ", " + std::to_string(r.y) + ") " + std::to_string(r.width) + " x " +
           std::to_string(r.height);
}

class HudLayoutTest : public PlayerFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(HudLayoutTest, TheSkillUpPanelKeepsOutOfTheMiddleAtEveryShape) {
    // Set before the battle starts, so the side is already chosen when the battle's HUD comes up.
    GameManager::mIsControl_Right = GetParam();
    StartBattle(0);
    Shelter();
    // LevelUp_EXP holds running totals, so entry 1 is what a fresh player needs for level 2; the
    // point that level brings opens the panel.
    Player().GetScore(StatData::instance()->LevelUp_EXP[1], false, "");
    CachedManager& cm = *CachedManager::instance();
    UIWindowInGame& win = *UIWindowInGame::instance();
    ASSERT_TRUE(cm.mSkillUP_Menu->activeInHierarchy());

    auto rectOf = [](eng::SceneObject& o) { return o.GetComponent<eng::RectTransform>()->ScreenRect(); };
    // Some ratios come at two sizes, as 1024x768 and 1600x1200 are both 4:3, so an offset fixed in
    // pixels that happens to fit one can still fail the other.
    const struct {
        int w, h;
    } screens[] = {{1024, 768}, {1600, 1200}, {1280, 800},  {1280, 720}, {1920, 1080},
                   {844, 390},  {2340, 1080}, {2520, 1080}, {3360, 1440}};
    for (const auto& s : screens) {
        eng::Input::SetScreenSize(s.w, s.h);
        // Gives the layout time to take up the new size; rectangles read sooner could still belong
        // to the previous shape.
        Frames(2);
        const std::string shape = std::to_string(s.w) + "x" + std::to_string(s.h);
        const eng::Rect panel = rectOf(*cm.mSkillUP_Menu);
        const float w = static_cast<float>(s.w), h = static_cast<float>(s.h);
        // Either side will do here: at 1920 wide the panel must end by x 576 or begin at x 1344 or
        // beyond.
        EXPECT_TRUE(panel.xMax() <= 0.3f * w || panel.x >= 0.7f * w)
            << shape << ": the panel " << Describe(panel) << " reaches into the middle 40 % of the width";
        EXPECT_TRUE(panel.x >= 0 && panel.y >= 0 && panel.xMax() <= w && panel.yMax() <= h)
            << shape << ": the panel " << Describe(panel) << " leaves the screen";
        // The equality serves both parameters: joystick right demands a panel starting in the left
        // half, joystick left one in the right half.
        EXPECT_EQ(panel.x < 0.5f * w, GetParam()) << shape << ": the panel sits on the joystick's side";

        // Rebuilt for each shape because the rectangles are measured values. The wallet is
        // measured by the parent of its text, not by the text alone.
        const struct {
            const char* name;
            eng::SceneObject* object;
            eng::Rect rect;
        } others[] = {
            {"skill button", &win.mSkillRect->sceneObject(), win.mSkillRect->ScreenRect()},
            {"joystick zone", &win.mJoystickRect->sceneObject(), win.mJoystickRect->ScreenRect()},
            {"minimap", &cm.mpMiniMap->sceneObject(), rectOf(cm.mpMiniMap->sceneObject())},
            {"ranking board", win.mRankObject, rectOf(*win.mRankObject)},
            {"score", &world->scene().FindComponent<HudReadout>()->sceneObject(),
             rectOf(world->scene().FindComponent<HudReadout>()->sceneObject())},
            {"wallet", &cm.mUserCoin_Text[1]->sceneObject().transform().parent()->sceneObject(),
             rectOf(cm.mUserCoin_Text[1]->sceneObject().transform().parent()->sceneObject())},
            {"experience bar", cm.mExpFrame, rectOf(*cm.mExpFrame)},
        };
        for (const auto& o : others) {
            // A part with no width could lie on an edge and pass Overlap without proving anything.
            EXPECT_GT(o.rect.width, 0) << o.name;
            // The one in the panel's corner steps aside while the panel shows.
            if (std::string_view(o.name) == (GetParam() ? "minimap" : "ranking board")) {
                EXPECT_FALSE(o.object->activeInHierarchy()) << o.name;
                // Skips the comparison with the panel only; the hidden part's rectangle still
                // enters the pairwise check below.
                continue;
            }
            EXPECT_FALSE(Overlap(panel, o.rect)) << shape << ": the panel " << Describe(panel)
                                                 << " covers the " << o.name << " " << Describe(o.rect);
        }
        // The rest of the HUD keeps apart as well.
        for (size_t i = 0; i < std::size(others); ++i)
            for (size_t j = i + 1; j < std::size(others); ++j)
                EXPECT_FALSE(Overlap(others[i].rect, others[j].rect))
                    << shape << ": the " << others[i].name << " covers the " << others[j].name;
    }
}

TEST_F(PlayerFixture, TheRankingBoardStepsAsideForTheSkillUpPanelAndComesBackAsItWas) {
    StartBattle(0);
    Shelter();
    CachedManager& cm = *CachedManager::instance();
    UIWindowInGame& win = *UIWindowInGame::instance();
    ASSERT_TRUE(win.mRankObject->activeInHierarchy());
    const int* exp = StatData::instance()->LevelUp_EXP.data();
    Player().GetScore(exp[1], false, "");
    Frames(1);
    ASSERT_TRUE(cm.mSkillUP_Menu->activeInHierarchy());
    EXPECT_FALSE(win.mRankObject->activeInHierarchy()) << "the board under the panel";
    GameManager::instance()->SkillUP(0);
    Frames(1);
    EXPECT_FALSE(cm.mSkillUP_Menu->activeInHierarchy());
    EXPECT_TRUE(win.mRankObject->activeInHierarchy()) << "the board back once the point is spent";
    // Closed by the player before the next level: it stays closed after the panel has come and gone.
    win.Btn_RankClose();
    // Grants just the difference, since the table holds totals: with 10 for level 2 and 25 for
    // level 3 it would give 15, and the new level brings a new point to spend.
    Player().GetScore(exp[2] - exp[1], false, "");
    Frames(1);
    GameManager::instance()->SkillUP(0);
    Frames(1);
    // A board that was simply switched on whenever the panel closes would fail here; its state
    // from before the panel has to be kept.
    EXPECT_FALSE(win.mRankObject->activeInHierarchy());
}

INSTANTIATE_TEST_SUITE_P(JoystickSide, HudLayoutTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) {
                             return std::string(i.param ? "JoystickRight" : "JoystickLeft");
                         });

} // namespace
