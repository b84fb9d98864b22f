// A life runs from the aircraft's start or continue to its death; leaving a battle alive ends none.
#include "app/common/LifeLog.hpp"

#include "game/core/StatData.hpp"
#include "game/support/PlayerFixture.hpp"
#include "game/ui/UIWindowContinueMsg.hpp"
#include "game/ui/UIWindowResult.hpp"

namespace {

class LifeLogTest : public PlayerFixture {
protected:
    void Fly(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            Frames(1);
            log.Observe(clock += kDt);
        }
    }
    LifeLog log;
    double clock = 0;
};

TEST_F(LifeLogTest, EachDeathEndsALifeWithItsTimeLevelKillsAndKiller) {
    StartBattle(0);
    Shelter();
    Fly(2);
    Player().GetScore(StatData::instance()->LevelUp_EXP[6], false, ""); // level 7: a continue is offered
    Flight_AI& killer = *Enemies().front();
    killer.sceneObject().SetActive(true);
    DieByAShot();
    Fly(0.5f);
    ASSERT_EQ(log.lives().size(), 1u);
    const LifeLog::Life first = log.lives()[0];
    EXPECT_NEAR(first.seconds, 2.0, 0.6);
    EXPECT_EQ(first.level, 7);
    EXPECT_EQ(first.kills, 0);
    // The killer's type and its level as it stands after the kill's credit.
    EXPECT_EQ(first.cause, std::string(kFlightTypes[killer.mFlightType_Category].suffix) + " Lv " +
                               std::to_string(killer.mFlight_Level));

    // A continue starts the next life, which the result then ends with the battle: no third life.
    GameManager::mUser_Coin = 100;
    WaitFor([] { return UIWindowContinueMsg::instance()->IsOpen(); }, 1, "the offer");
    Entered(*UIWindowContinueMsg::instance());
    UIWindowContinueMsg::instance()->Btn_DoContinue_Coin();
    Fly(3);
    DieByAShot();
    Fly(0.5f);
    ASSERT_EQ(log.lives().size(), 2u);
    EXPECT_NEAR(log.lives()[1].seconds, 3.0, 0.6);

    const LifeLog::Summary s = LifeLog::Summarise(log.lives());
    EXPECT_EQ(s.lives, 2);
    EXPECT_DOUBLE_EQ(s.reachedLevel6, 0.5 + 0.5 * (log.lives()[1].level >= 6));
    EXPECT_DOUBLE_EQ(s.over60s, 0);
    EXPECT_DOUBLE_EQ(s.under20s, 1);
}

} // namespace
