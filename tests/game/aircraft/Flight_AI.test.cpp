// Computer aircraft in the real battle world: their sides, their life from death to return, the
// restart that a game start must call off, and how they keep clear of the arena's edge.
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/anim/Animator.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/aircraft/Flight_AI.hpp"
#include "game/aircraft/Flight_User.hpp"
#include "game/core/StatData.hpp"
#include "game/field/ScoreObjectControl.hpp"
#include "game/field/ScoreObjectManager.hpp"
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
    static void Kill(Flight_AI& victim, BaseGameObject& by) {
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
    Seconds(8.5f); // every target is placed 11 s after start-up
    auto ais = Computers();
    ASSERT_EQ(ais.size(), 25u);
    // Every computer aircraft rams a target to death at once, with 1000 experience to keep or lose.
    ScoreObjectControl& rock = *ScoreObjectManager::instance()->ScoreObjectList[0].front();
    struct Before {
        Flight_AI* ai;
        int side, type;
        std::string name;
        eng::Vec3 pos;
        int backAtFrame = -1, expBack = -1, levelBack = -1;
    };
    std::vector<Before> victims;
    for (size_t i = 0; i < ais.size(); ++i) {
        Flight_AI* a = ais[i];
        if (a->mIsDestroy) continue; // shot down before: its own restart is already on its way
        a->mObject_NickName = "VICTIM" + std::to_string(i);
        a->mGetTotalExp = 1000;
        Kill(*a, rock);
        EXPECT_FALSE(a->mCollider->enabled());
        EXPECT_EQ(a->mCurrentHP, 0);
        victims.push_back(
            {a, a->mAllyNum, a->mFlightType_Category, a->mObject_NickName, a->transform().position()});
    }
    ASSERT_GE(victims.size(), 20u);
    // Nothing to earn from on their return: the experience they come back with is the kept share.
    for (auto& list : ScoreObjectManager::instance()->ScoreObjectList)
        for (ScoreObjectControl* t : list) t->sceneObject().SetActive(false);
    // The destruction animation (0.7 s) ends by scheduling the restart.
    Seconds(0.8f);
    for (auto& v : victims) EXPECT_TRUE(v.ai->mRestartRoutine) << v.side;

    // Destroyed: neither moves nor comes back early; back 5 s after the animation, 5.7 s in all.
    const int dueFrame = 42 + 5 * 60; // 0.7 s and 5 s at 60 frames a second
    for (int f = 48; f < dueFrame + 6; ++f) {
        Frames(1);
        for (auto& v : victims) {
            if (v.backAtFrame >= 0) continue;
            if (v.ai->mIsDestroy) {
                EXPECT_EQ(v.ai->transform().position(), v.pos) << v.side;
                continue;
            }
            v.backAtFrame = f;
            v.expBack = v.ai->mGetTotalExp;
            v.levelBack = v.ai->mFlight_Level;
            EXPECT_EQ(v.ai->mCurrentHP, v.ai->mMaxHP);
            EXPECT_TRUE(v.ai->mCollider->enabled());
            EXPECT_TRUE(v.ai->mIsAntiDamage) << "spawn protection after a restart";
            EXPECT_FALSE(v.ai->mRestartRoutine);
        }
    }
    std::set<int> kept;
    for (auto& v : victims) {
        Flight_AI& a = *v.ai;
        EXPECT_NEAR(v.backAtFrame, dueFrame, 2) << v.side;
        EXPECT_EQ(a.mAllyNum, v.side);
        EXPECT_EQ(a.mFlightType_Category, v.type);
        EXPECT_EQ(a.mObject_NickName, v.name);
        EXPECT_EQ(a.mKillCount, 0);
        // 70 % keep 80 % of their experience, 30 % start again from nothing at level 1.
        EXPECT_TRUE(v.expBack == 800 || v.expBack == 0) << v.expBack;
        // The level is rebuilt from what is kept: the highest whose threshold it reaches.
        int level = 1;
        while (level < 45 && v.expBack >= StatData::instance()->LevelUp_EXP[level]) ++level;
        EXPECT_EQ(v.levelBack, level) << v.expBack;
        kept.insert(v.expBack);
    }
    EXPECT_EQ(kept.size(), 2u) << "25 restarts take both ways";
}

// A computer aircraft destroyed shortly before a game starts: its restart already pending (1 s),
// or its destruction animation still playing (0 s), which would schedule the restart later.
class GameStartAfterDeath : public FlightAITest, public ::testing::WithParamInterface<float> {};

TEST_P(GameStartAfterDeath, ReinitialisedAircraftFliesOnWithoutALateRestart) {
    ToHangar();
    auto ais = Computers();
    Flight_AI* a = ais[0];
    Kill(*a, *ais[1]);
    Seconds(GetParam());
    if (GetParam() >= 0.7f) {
        ASSERT_TRUE(a->mRestartRoutine) << "the restart is pending when the game starts";
    }

    // The game start re-initialises every computer aircraft, the destroyed one too.
    GameManager::mMainFlightType = GameManager::mActor_FlightType = 0;
    UIWindowMain::instance()->Btn_GameStart();
    for (int i = 0; i < 120 && !GameManager::mPlayerData; ++i) Frames(1);
    ASSERT_TRUE(GameManager::mPlayerData);
    ASSERT_FALSE(a->mIsDestroy);
    EXPECT_FALSE(a->mRestartRoutine);

    // Well past the moment the old restart was due: no jump across the arena, no cut experience,
    // and the aircraft is drawn flying, not left in its explosion.
    a->GetScore(500, false, "");
    const int exp = a->mGetTotalExp;
    eng::Vec3 last = a->transform().position();
    float biggestStep = 0;
    int lowestExp = exp;
    bool restartSeen = false;
    for (int f = 0; f < 60 * 8; ++f) {
        Frames(1);
        if (a->mIsDestroy) break; // shot down in the meantime: nothing more to learn
        eng::Vec3 p = a->transform().position();
        biggestStep = std::max(biggestStep, (p - last).Length());
        last = p;
        lowestExp = std::min(lowestExp, a->mGetTotalExp);
        restartSeen |= static_cast<bool>(a->mRestartRoutine);
    }
    EXPECT_FALSE(restartSeen);
    EXPECT_LT(biggestStep, 1.0f);
    EXPECT_EQ(lowestExp, exp);
    if (!a->mIsDestroy) {
        EXPECT_FALSE(a->mObjectAnimator->IsInState("Destroy"));
        EXPECT_GT(a->mFlight_Image->color.a, 0.9f);
    }
    // Its next death plays out as any other: animation, pending restart, return.
    Kill(*a, *ais[1]);
    Seconds(0.8f);
    EXPECT_TRUE(a->mObjectAnimator->IsInState("Destroy"));
    EXPECT_TRUE(a->mRestartRoutine);
    Seconds(5.1f);
    EXPECT_FALSE(a->mIsDestroy);
    EXPECT_TRUE(a->mObjectAnimator->IsInState("Fly"));
}

INSTANTIATE_TEST_SUITE_P(DeadFor, GameStartAfterDeath, ::testing::Values(1.0f, 0.0f),
                         [](const ::testing::TestParamInfo<float>& i) {
                             return i.param > 0 ? std::string("RestartPending")
                                                : std::string("StillExploding");
                         });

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

// Tracking the player: a chase aims 21 times, 0.5 s apart; a look repeats with even odds every 2 s.
// The player and the trackers are held far apart so that no new contact restarts a track.
TEST_F(FlightAITest, ChaseAimsTwentyOneTimesAndLooksRepeatWithEvenOdds) {
    StartBattle();
    Flight_User& player = *GameManager::mPlayerData;
    auto ais = Computers();
    auto hold = [&] {
        player.transform().SetPosition({-120, 120, 0});
        player.mIsAntiDamage = true;
        for (size_t i = 0; i < ais.size(); ++i) {
            ais[i]->transform().SetPosition(
                {100.0f - 8.0f * static_cast<float>(i % 5), -60.0f - 8.0f * (i / 5), 0});
            ais[i]->mIsAntiDamage = true;
            ais[i]->mMaxMoveSpeed = 0;
        }
    };
    hold();
    Frames(1);
    for (Flight_AI* a : ais) a->StopTracingUser();

    Flight_AI& chaser = *ais[0];
    chaser.mFollowCount = 0;
    chaser.mTracingUserRoutine = chaser.StartRoutine(chaser.FollowUser());
    int frames = 0, most = 0;
    while (chaser.mTracingUserRoutine && frames < 60 * 15) {
        hold();
        Frames(1);
        ++frames;
        most = std::max(most, chaser.mFollowCount);
        EXPECT_GT(chaser.mCurrentChangeDirTimer, 3.4f) << "no random turn while chasing";
    }
    EXPECT_EQ(most, 21);
    EXPECT_NEAR(frames / 60.0f, 10.5f, 0.05f);
    EXPECT_EQ(chaser.mFollowCount, 0);
    const eng::Vec3 to = (player.BodyPosition() - chaser.mpFlightTrans->position()).Normalized();
    EXPECT_GT(chaser.mLastDirection.x * to.x + chaser.mLastDirection.y * to.y, 0.99f);

    // Looks: every aircraft looks again and again for a simulated minute; each look lasts a whole
    // number of 2 s spells, one spell half the time.
    std::vector<int> started(ais.size(), 0);
    for (size_t i = 0; i < ais.size(); ++i)
        ais[i]->mTracingUserRoutine = ais[i]->StartRoutine(ais[i]->LookAtUser());
    int looks = 0, single = 0;
    for (int f = 1; f <= 60 * 60; ++f) {
        hold();
        Frames(1);
        for (size_t i = 0; i < ais.size(); ++i) {
            if (ais[i]->mTracingUserRoutine) continue;
            const int spells = (f - started[i] + 60) / 120;
            EXPECT_NEAR(f - started[i], spells * 120, 2);
            ++looks;
            single += spells == 1;
            started[i] = f;
            ais[i]->mTracingUserRoutine = ais[i]->StartRoutine(ais[i]->LookAtUser());
        }
    }
    ASSERT_GT(looks, 200);
    EXPECT_NEAR(static_cast<float>(single) / looks, 0.5f, 0.1f);

    // Without a player's aircraft the next aim ends the track and clears its handle.
    GameManager::instance()->DeleteUser_InGame();
    Seconds(2.5f);
    for (Flight_AI* a : ais) EXPECT_FALSE(a->mTracingUserRoutine) << a->mAllyNum;
}

// Switching an aircraft off ends its routines; the next game start must start them again, or the
// aircraft would never again count its cool-downs down, heal or turn.
TEST_F(FlightAITest, AnAircraftSwitchedOffAndOnAgainCountsDownHealsAndTurns) {
    StartBattle();
    Flight_AI* a = Computers().front();
    eng::SceneObject& o = a->sceneObject();
    ASSERT_TRUE(a->mHP_RecoverRoutine.IsRunning());
    o.SetActive(false);
    EXPECT_FALSE(a->mHP_RecoverRoutine) << "the engine ended it, so the handle reads empty";
    EXPECT_FALSE(a->mAttackCooltimeCheckRoutine);
    Frames(2);
    o.SetActive(true);
    a->InitFlight(a->mFlightType_Category, a->mAllyNum - 1); // as a game start does
    ASSERT_GT(a->mHPRegen, 0);

    a->mCurrentAttackSpeedTimer = 0.5f;
    a->mCurrentSkillCoolTimer = 3.0f;
    a->mCurrentChangeDirTimer = 0.5f;
    Frames(1);
    EXPECT_LT(a->mCurrentAttackSpeedTimer, 0.5f);
    EXPECT_LT(a->mCurrentSkillCoolTimer, 3.0f);
    EXPECT_LT(a->mCurrentChangeDirTimer, 0.5f);

    const eng::Vec3 heading = a->mLastDirection;
    bool healed = false;
    a->mCurrentHP = a->mMaxHP / 2;
    for (int f = 0; f < static_cast<int>((a->mHPRecover_Time + 1) * 60) && !healed; ++f) {
        const int hp = a->mCurrentHP;
        a->mIsAntiDamage = true; // nothing else may take its hit points meanwhile
        Frames(1);
        healed = a->mCurrentHP > hp;
    }
    EXPECT_TRUE(healed);
    EXPECT_NE(a->mLastDirection, heading) << "it picked a new direction";
}
