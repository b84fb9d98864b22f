// Computer aircraft in the real battle world: their sides, their life from death to return, the
// restart that a game start must call off, and how they keep clear of the arena's edge.
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/physics/Collider2D.hpp"
#include "game/aircraft/Flight_AI.hpp"
#include "game/aircraft/Flight_User.hpp"
#include "game/core/StatData.hpp"
#include "game/support/GameFixture.hpp"

class FlightAITest : public GameFixture {
protected:
    static std::vector<Flight_AI*> Computers() {
        std::vector<Flight_AI*> out;
        for (auto& r : GameManager::mUserList)
            if (auto* ai = dynamic_cast<Flight_AI*>(r.Get())) out.push_back(ai);
        return out;
    }
    static std::set<int> SidesOf(const std::vector<Flight_AI*>& ais) {
        std::set<int> s;
        for (Flight_AI* a : ais) s.insert(a->mAllyNum);
        return s;
    }
    // Destroys `victim` with one crash, whatever protection it has at the moment.
    static void Kill(Flight_AI& victim, FlightObjectControl& by) {
        victim.mIsAntiDamage = victim.mIsAntiCrashDamage = victim.mIsShield = victim.mIsDash = false;
        victim.HitCrashDamage(victim.mCurrentHP + 1000, by, {});
        ASSERT_TRUE(victim.mIsDestroy);
    }
    static std::set<int> AllSides(int n) {
        std::set<int> s;
        for (int i = 1; i <= n; ++i) s.insert(i);
        return s;
    }
};

TEST_F(FlightAITest, EachComputerAircraftKeepsItsOwnSideThroughGameStartsAndRestarts) {
    ToHangar();
    auto ais = Computers();
    ASSERT_EQ(ais.size(), 25u);
    EXPECT_EQ(SidesOf(ais), AllSides(25));

    StartBattle();
    EXPECT_EQ(SidesOf(Computers()), AllSides(25));
    EXPECT_EQ(GameManager::mPlayerData->mAllyNum, 0);

    // Every one destroyed and back again, by either kind of restart.
    for (Flight_AI* a : ais) {
        a->mGetTotalExp = 1000;
        Kill(*a, *ais[(&a - ais.data() + 1) % ais.size()]);
    }
    Seconds(6.0f);
    for (Flight_AI* a : ais) EXPECT_FALSE(a->mIsDestroy) << a->mAllyNum;
    EXPECT_EQ(SidesOf(Computers()), AllSides(25));
}

TEST_F(FlightAITest, DestroyedAircraftStandsStillThenReturnsFiveSecondsAfterItsDestructionAnimation) {
    ToHangar();
    auto ais = Computers();
    ASSERT_GE(ais.size(), 10u);
    struct Before {
        Flight_AI* ai;
        int side, type;
        std::string name;
        eng::Vec3 pos;
    };
    std::vector<Before> victims;
    for (int i = 0; i < 10; ++i) {
        Flight_AI* a = ais[i];
        a->mObject_NickName = "VICTIM" + std::to_string(i);
        a->mGetTotalExp = 1000;
        Kill(*a, *ais[24]);
        EXPECT_FALSE(a->mCollider->enabled());
        EXPECT_EQ(a->mCurrentHP, 0);
        victims.push_back(
            {a, a->mAllyNum, a->mFlightType_Category, a->mObject_NickName, a->transform().position()});
    }
    // The destruction animation (0.7 s) ends by scheduling the restart.
    Seconds(0.8f);
    for (auto& v : victims) EXPECT_TRUE(v.ai->mRestartRoutine) << v.side;

    // Destroyed: neither moves nor comes back early.
    Seconds(4.8f);
    for (auto& v : victims) {
        EXPECT_TRUE(v.ai->mIsDestroy) << v.side;
        EXPECT_EQ(v.ai->transform().position(), v.pos) << v.side;
    }
    Seconds(0.2f);
    std::set<int> kept;
    for (auto& v : victims) {
        Flight_AI& a = *v.ai;
        EXPECT_FALSE(a.mIsDestroy) << v.side;
        EXPECT_TRUE(a.mCollider->enabled());
        EXPECT_EQ(a.mCurrentHP, a.mMaxHP);
        EXPECT_TRUE(a.mIsAntiDamage) << "spawn protection after a restart";
        EXPECT_EQ(a.mAllyNum, v.side);
        EXPECT_EQ(a.mFlightType_Category, v.type);
        EXPECT_EQ(a.mObject_NickName, v.name);
        EXPECT_EQ(a.mKillCount, 0);
        EXPECT_FALSE(a.mRestartRoutine);
        // 70 % keep 80 % of their experience, 30 % start again from nothing at level 1.
        EXPECT_TRUE(a.mGetTotalExp == 800 || a.mGetTotalExp == 0) << a.mGetTotalExp;
        if (a.mGetTotalExp == 0) {
            EXPECT_EQ(a.mFlight_Level, 1);
        }
        kept.insert(a.mGetTotalExp);
    }
    EXPECT_EQ(kept.size(), 2u) << "ten restarts with this seed take both ways";
}

TEST_F(FlightAITest, GameStartCallsOffAPendingRestart) {
    ToHangar();
    auto ais = Computers();
    Flight_AI* a = ais[0];
    Kill(*a, *ais[1]);
    Seconds(1.0f);
    ASSERT_TRUE(a->mRestartRoutine) << "the restart is pending when the game starts";

    // The game start re-initialises every computer aircraft, the destroyed one too.
    GameManager::mMainFlightType = GameManager::mActor_FlightType = 0;
    UIWindowMain::instance()->Btn_GameStart();
    for (int i = 0; i < 120 && !GameManager::mPlayerData; ++i) Frames(1);
    ASSERT_TRUE(GameManager::mPlayerData);
    ASSERT_FALSE(a->mIsDestroy);
    EXPECT_FALSE(a->mRestartRoutine);

    // Well past the moment the old restart was due: no jump across the arena, no cut experience.
    a->GetScore(500, false, "");
    const int exp = a->mGetTotalExp;
    eng::Vec3 last = a->transform().position();
    float biggestStep = 0;
    int lowestExp = exp;
    for (int f = 0; f < 60 * 8; ++f) {
        Frames(1);
        if (a->mIsDestroy) break; // shot down in the meantime: nothing more to learn
        eng::Vec3 p = a->transform().position();
        biggestStep = std::max(biggestStep, (p - last).Length());
        last = p;
        lowestExp = std::min(lowestExp, a->mGetTotalExp);
    }
    EXPECT_LT(biggestStep, 1.0f);
    EXPECT_EQ(lowestExp, exp);
}

TEST_F(FlightAITest, NeverStaysPressedAgainstTheEdgeForMoreThanTwoSeconds) {
    StartBattle();
    Seconds(240.0f);
    float longest = 0, anyContact = 0;
    for (Flight_AI* a : Computers()) {
        longest = std::max(longest, a->mLongestEdgeContact);
        anyContact += a->mLongestEdgeContact;
    }
    EXPECT_GT(anyContact, 0.0f) << "some aircraft reached the edge, or the check says nothing";
    EXPECT_LE(longest, 2.0f);
}

TEST_F(FlightAITest, WallContactTurnsBackOnlyOnTheAxisNearTheWall) {
    ToHangar();
    Flight_AI* a = Computers()[0];
    const float half = StatData::instance()->MapSize_X / 2;
    for (int i = 0; i < 50; ++i) {
        a->transform().SetPosition({half - 2.5f, 0, 0});
        a->mLastDirection = {1, 0.5f, 0};
        a->mCurrentChangeDirTimer = 0;
        a->ContactWall();
        EXPECT_EQ(a->mCurrentChangeDirTimer, 4.0f);
        // y stayed 0.5 before the direction was normalised: the drawn x is 0.5 * x / y.
        const float drawnX = 0.5f * a->mLastDirection.x / a->mLastDirection.y;
        EXPECT_GE(drawnX, -1.0f - 1e-4f);
        EXPECT_LE(drawnX, -0.3f + 1e-4f);
    }
    a->transform().SetPosition({0, -(half - 2.5f), 0});
    a->mLastDirection = {0.6f, -0.8f, 0};
    a->ContactWall();
    EXPECT_GT(a->mLastDirection.y, 0.0f) << "turned up, away from the south wall";
    const float drawnY = 0.6f * a->mLastDirection.y / a->mLastDirection.x;
    EXPECT_GE(drawnY, 0.3f - 1e-4f);
    EXPECT_LE(drawnY, 1.0f + 1e-4f);

    a->transform().SetPosition({0, 0, 0});
    a->mLastDirection = {0.6f, 0.8f, 0};
    a->ContactWall();
    EXPECT_NEAR(a->mLastDirection.x, 0.6f, 1e-5f);
    EXPECT_NEAR(a->mLastDirection.y, 0.8f, 1e-5f);
}

TEST_F(FlightAITest, SkillPointsStopAtAFullStatAndKeepTheRest) {
    ToHangar();
    Flight_AI* a = Computers()[0];
    a->mSkillLevel.fill(7);
    a->mSkill_Point = 3;
    a->AI_SkillUP();
    EXPECT_EQ(a->mSkill_Point, 2) << "the point drawn for a full stat is lost, the rest kept";

    a->mSkillLevel.fill(0);
    a->mSkill_Point = 5;
    a->AI_SkillUP();
    EXPECT_EQ(a->mSkill_Point, 0);
    int spent = 0;
    for (int l : a->mSkillLevel) spent += l;
    EXPECT_EQ(spent, 5);
}
