// The first-battle guide: its marks come one at a time and go when the player does what they say;
// the battle it began in is its only one, and the profile remembers that.
#include "game/ui/FirstBattleGuide.hpp"

#include "engine/storage/PreferenceStore.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/core/StatData.hpp"
#include "game/support/PlayerFixture.hpp"
#include "game/ui/DeathMoment.hpp"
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

} // namespace
