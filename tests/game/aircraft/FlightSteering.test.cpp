// Spawning: every aircraft starts facing the arena's centre, so none begins its life flying into
// a wall or pressed along one, wherever in the spawn area it appears.
#include "game/aircraft/FlightSteering.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>

#include "engine/core/Transform.hpp"
#include "game/core/StatData.hpp"
#include "game/field/ScoreObjectControl.hpp"
#include "game/field/ScoreObjectManager.hpp"
#include "game/support/PlayerFixture.hpp"
#include "game/ui/UIWindowMain.hpp"

namespace {

// Degrees between an aircraft's nose and the direction to the arena's centre.
float OffInward(const FlightObjectControl& f) {
    const eng::Vec3 nose = f.mpFlightTrans->rotation().Rotate({0, 1, 0});
    const eng::Vec3 p = f.transform().position();
    const eng::Vec2 in{-p.x, -p.y};
    if (in.SqrLength() < 1e-6f) return 0;
    const float c = (nose.x * in.x + nose.y * in.y) / std::sqrt(in.SqrLength());
    return std::acos(std::clamp(c, -1.0f, 1.0f)) * 57.29578f;
}

class SpawnTest : public PlayerFixture, public ::testing::WithParamInterface<uint64_t> {
protected:
    void SetUp() override {
        GameOptions o;
        o.seed = GetParam();
        Build(o);
    }
};

TEST_P(SpawnTest, EveryAircraftStartsFacingInwardAndNoneHugsAWall) {
    ToHangar();
    UIWindowMain::instance()->Btn_GameStart();
    for (int i = 0; i < 120 && !GameManager::mPlayerData; ++i) Frames(1);
    ASSERT_TRUE(GameManager::mPlayerData);
    EXPECT_LT(OffInward(Player()), 1.0f) << "the player's aircraft";
    // A computer aircraft's start (game start, fresh restart) and its return after a death.
    for (Flight_AI* a : Enemies()) {
        a->InitFlight(a->mFlightType_Category, a->mAllyNum - 1);
        EXPECT_LT(OffInward(*a), 1.0f) << a->mObject_NickName;
    }

    // Four seconds without touching anything: time each aircraft spends against an edge.
    const float limit = steering::EdgeLimit(StatData::instance()->MapSize_X) - 0.01f;
    std::map<const FlightObjectControl*, float> atWall;
    for (int frame = 0; frame < 240; ++frame) {
        Frames(1);
        for (auto& r : GameManager::mUserList) {
            const FlightObjectControl* f = r.Get();
            if (!f || f->mIsDestroy) continue;
            const eng::Vec3 p = f->transform().position();
            if (std::fabs(p.x) >= limit || std::fabs(p.y) >= limit) atWall[f] += kDt;
        }
    }
    EXPECT_EQ(atWall[&Player()], 0.0f) << "the player flies inward until steered";
    for (const auto& [f, seconds] : atWall)
        EXPECT_LE(seconds, 0.5f) << f->mObject_NickName << " hugged a wall for " << seconds << " s";
}

// Distance from the player's aircraft to the nearest live rival.
float NearestRival(const Flight_User& me) {
    float best = 1e9f;
    for (auto& r : GameManager::mUserList)
        if (const FlightObjectControl* f = r.Get(); f && f != &me && !f->mIsDestroy)
            best = std::min(best, std::sqrt((f->BodyPosition() - me.BodyPosition()).SqrLength()));
    return best;
}

TEST_P(SpawnTest, EveryLifeStartsOutOfTheRivalsReachAndIsLeftAloneForItsFirstSeconds) {
    ToHangar();
    // A player looks round the hangar first: the arena is fully stocked with targets.
    for (size_t before = 0; before != ScoreObjectManager::instance()->TargetCount();) {
        before = ScoreObjectManager::instance()->TargetCount();
        Frames(30);
    }
    UIWindowMain::instance()->Btn_GameStart();
    for (int i = 0; i < 120 && !GameManager::mPlayerData; ++i) Frames(1);
    ASSERT_TRUE(GameManager::mPlayerData);
    Flight_User& me = Player();
    // Rivals notice the player within 26 units; 20 units is the edge of the view (half height 21).
    // From a uniform start one of the 25 comes that close within three seconds in most lives,
    // and a straight course inward meets a target in one of four. Without a touch of the stick the
    // first three seconds pass with no rival in reach and no hit point lost.
    auto firstSeconds = [&](const char* life) {
        float nearest = 1e9f;
        for (int frame = 0; frame < 180; ++frame) {
            nearest = std::min(nearest, NearestRival(me));
            Frames(1);
        }
        EXPECT_GT(nearest, 20.0f) << life;
        EXPECT_EQ(me.mCurrentHP, me.mMaxHP) << life << ": shot or rammed in the first seconds";
    };
    firstSeconds("first life");
    for (int frame = 0; frame < 600; ++frame) Frames(1);
    me.Continue_InitFlight();
    firstSeconds("continued life");
}

INSTANTIATE_TEST_SUITE_P(Seeds, SpawnTest, ::testing::Values(3, 11, 29, 47, 83));

TEST(FaceInward, TurnsTheBodyTowardsTheCentreAndKeepsItAtTheCentre) {
    eng::Scene scene;
    eng::Transform& body = scene.CreateObject("Body")->transform();
    const eng::Vec3 dir = steering::FaceInward(body, {148, 0, 0});
    EXPECT_NEAR(dir.x, -1, 1e-5f);
    EXPECT_NEAR(body.rotation().Rotate({0, 1, 0}).x, -1, 1e-5f);
    const eng::Vec3 same = steering::FaceInward(body, {0, 0, 0});
    EXPECT_NEAR(same.x, -1, 1e-5f) << "at the centre the heading stays";
}

// The memo hands back a kept angle only for the very same heading: the two zeros differ to atan2
// (straight left reads +180 or -180 by the sign of y), and so does the smallest change.
TEST(TurnMemo, AnswersAsTheAngleOfTheHeadingWouldEvenForTheSignOfAZero) {
    steering::TurnMemo memo;
    const eng::Vec2 headings[] = {{-1, 0},      {-1, -0.0f},  {-1, -0.0f},
                                  {-1, 0},      {0.6f, 0.8f}, {0.6f, std::nextafter(0.8f, 1.0f)},
                                  {0.6f, 0.8f}, {0, -1},      {0, -1}};
    for (const eng::Vec2& h : headings) {
        const float angle = memo.AngleOf(h);
        EXPECT_EQ(std::bit_cast<uint32_t>(angle), std::bit_cast<uint32_t>(eng::math::AngleOf(h)))
            << h.x << ", " << h.y;
    }
    EXPECT_EQ(memo.AngleOf({-1, -0.0f}), -180.0f);
}

// The head's position is worked out from the body in every aircraft's move; it must be the head
// object's own position() to the bit through turned, scaled and moved parents.
TEST(HeadPosition, IsTheHeadsOwnPositionToTheBit) {
    eng::Scene scene;
    eng::SceneObject* root = scene.CreateObject("Root");
    eng::SceneObject* body = scene.CreateObject("Body");
    eng::SceneObject* head = scene.CreateObject("Head");
    body->SetParent(root);
    head->SetParent(body);
    head->transform().SetLocalPosition(steering::kHeadOffset);
    for (int i = 0; i < 50; ++i) {
        root->transform().SetLocalPosition({37.1f - i * 3.3f, -12.7f + i * 0.9f, 0});
        root->transform().SetLocalScale({1.6f, 1.6f, 1});
        body->transform().SetLocalRotation(eng::Quat::EulerZ(7.3f * i - 100));
        body->transform().SetLocalPosition({0.1f * i, 0, 0});
        const eng::Vec3 worked = steering::HeadPosition(body->transform()),
                        kept = head->transform().position();
        EXPECT_EQ(std::bit_cast<uint32_t>(worked.x), std::bit_cast<uint32_t>(kept.x)) << i;
        EXPECT_EQ(std::bit_cast<uint32_t>(worked.y), std::bit_cast<uint32_t>(kept.y)) << i;
    }
}

// A kept spin is handed back only for the very same degrees: a changed spin, even by its last bit
// or the sign of a zero, is worked out again.
TEST(SpinMemo, AnswersAsEulerWould) {
    steering::SpinMemo memo;
    const eng::Vec3 spins[] = {
        {0, 0, 2}, {0, 0, 2}, {0, 0, 1}, {0, -0.0f, 1}, {0, 0, std::nextafter(1.0f, 2.0f)},
        {0, 0, 1}, {3, 4, 5}};
    for (const eng::Vec3& s : spins) {
        const eng::Quat got = memo.Of(s), want = eng::Quat::Euler(s.x, s.y, s.z);
        for (auto [g, w] : {std::pair{got.x, want.x}, {got.y, want.y}, {got.z, want.z}, {got.w, want.w}})
            EXPECT_EQ(std::bit_cast<uint32_t>(g), std::bit_cast<uint32_t>(w))
                << s.x << " " << s.y << " " << s.z;
    }
}

} // namespace
