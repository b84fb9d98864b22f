// The joystick driven by injected fingers through the real UI event system, in a running battle.
#include "engine/ui/UIEventSystem.hpp"
#include "game/core/GameManager.hpp"
#include "game/support/PlayerFixture.hpp"

namespace {

class JoystickTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        StartBattle(0);
        Shelter();
    }
    eng::Vec2 Knob() { return Joy().joystickImageRectTransform->anchoredPosition; }
};

TEST_F(JoystickTest, DragSteersTheAircraftTowardsTheFinger) {
    const float start = HeadingDeg();
    // Steer to the side the aircraft is not facing: its heading must swing round to the finger.
    const float target = AngleBetween(start, 0) > 90 ? 0.0f : 180.0f;
    const eng::Vec2 dir = target == 0 ? eng::Vec2{1, 0} : eng::Vec2{-1, 0};

    Down(3, kJoyCentre + eng::Vec2{5, 0});
    ASSERT_TRUE(Joy().isPressed);
    EXPECT_EQ(Joy().m_currentTouchId, 3);
    for (int i = 1; i <= 10; ++i) Move(3, kJoyCentre + dir * (30.0f * static_cast<float>(i)));
    // The finger is 300 units out; the knob stops at its travel, on the finger's side.
    Frames(20);
    EXPECT_NEAR(Knob().Length(), Joy().mKnobTravel, 0.5f);
    EXPECT_NEAR(Joy().currentDirection().x, dir.x, 1e-3f);
    EXPECT_NEAR(Joy().currentDirection().y, 0, 1e-3f);

    Seconds(2.0f);
    EXPECT_LT(AngleBetween(HeadingDeg(), target), 3.0f) << "started at " << start;

    // Released: the direction drops at once, the knob glides home, the aircraft keeps its course.
    Up(3, kJoyCentre + dir * 300.0f);
    EXPECT_FALSE(Joy().isPressed);
    EXPECT_EQ(Joy().currentDirection().x, 0);
    EXPECT_GT(Knob().Length(), 0.0f);
    Frames(30);
    EXPECT_LT(Knob().Length(), 0.01f);
    EXPECT_LT(AngleBetween(HeadingDeg(), target), 3.0f);
}

TEST_F(JoystickTest, KnobCoversHalfTheWayPerFrameAndStandsStillWithTimeStopped) {
    Down(1, kJoyCentre + eng::Vec2{0, 100});
    // The down itself already moved the knob half way (60 fps, factor 0.5).
    EXPECT_NEAR(Knob().y, 50, 0.5f);
    Frames(1);
    EXPECT_NEAR(Knob().y, 75, 0.5f);
    const float scale = GameManager::mTimeScale;
    GameManager::mTimeScale = 0;
    Move(1, kJoyCentre + eng::Vec2{100, 0});
    Frames(5);
    EXPECT_NEAR(Knob().y, 75, 0.5f);
    EXPECT_NEAR(Joy().currentDirection().y, 1, 1e-3f) << "the direction keeps pointing at the knob";
    GameManager::mTimeScale = scale;
    Up(1, kJoyCentre);
}

TEST_F(JoystickTest, SecondFingerOnTheSkillButtonNeverSteers) {
    Down(0, kJoyCentre);
    Move(0, kJoyCentre + eng::Vec2{0, 200});
    Frames(10);
    ASSERT_NEAR(Joy().currentDirection().y, 1, 1e-3f);

    // Another finger presses the skill button and wanders over the screen while held.
    const int usesBefore = GameManager::mActor_UseSpecialCount;
    Down(1, kSkillButton);
    EXPECT_EQ(GameManager::mActor_UseSpecialCount, usesBefore + 1) << "the skill button fired";
    for (eng::Vec2 p : {eng::Vec2{1500, 300}, kJoyCentre + eng::Vec2{-200, 0}, eng::Vec2{100, 100}}) {
        Move(1, p);
        EXPECT_EQ(Joy().m_currentTouchId, 0);
        EXPECT_NEAR(Joy().currentDirection().y, 1, 1e-3f);
    }
    // The first finger lifts while the second stays down: steering stops, the second takes nothing over.
    Up(0, kJoyCentre + eng::Vec2{0, 200});
    EXPECT_FALSE(Joy().isPressed);
    Move(1, kJoyCentre + eng::Vec2{150, 0});
    Frames(5);
    EXPECT_EQ(Joy().currentDirection().x, 0);
    EXPECT_EQ(Joy().currentDirection().y, 0);
    Up(1, kJoyCentre + eng::Vec2{150, 0});
    EXPECT_FALSE(Joy().isPressed);
}

TEST_F(JoystickTest, SecondFingerOnTheJoystickZoneIsIgnored) {
    Down(0, kJoyCentre + eng::Vec2{200, 0});
    Frames(10);
    Down(1, kJoyCentre + eng::Vec2{-200, 0});
    Move(1, kJoyCentre + eng::Vec2{0, -200});
    Frames(10);
    EXPECT_EQ(Joy().m_currentTouchId, 0);
    EXPECT_NEAR(Joy().currentDirection().x, 1, 1e-3f);
    // The ignored finger's end does not release the joystick either.
    Up(1, kJoyCentre);
    EXPECT_TRUE(Joy().isPressed);
    Up(0, kJoyCentre);
    EXPECT_FALSE(Joy().isPressed);
}

TEST_F(JoystickTest, BadInputNeverSteers) {
    const eng::Vec3 before = Player().mLastDirectionVector;
    // A touch outside the joystick, dragged across it.
    Down(0, kScreenMiddle);
    Move(0, kJoyCentre + eng::Vec2{100, 0});
    Frames(3);
    Up(0, kJoyCentre);
    EXPECT_FALSE(Joy().isPressed);
    // Ends and moves without a start.
    Up(5, kJoyCentre);
    Move(6, kJoyCentre + eng::Vec2{80, 80});
    Up(6, kJoyCentre + eng::Vec2{80, 80});
    EXPECT_FALSE(Joy().isPressed);
    // Off-screen and non-finite positions.
    Frame([] {
        eng::Input::TouchDown(7, {-500, -500});
        eng::Input::TouchDown(8, {5000, 5000});
    });
    Frame([] {
        eng::Input::TouchUp(7, {-500, -500});
        eng::Input::TouchUp(8, {5000, 5000});
    });
    Frames(10);
    EXPECT_FALSE(Joy().isPressed);
    EXPECT_EQ(Joy().currentDirection().x, 0);
    EXPECT_EQ(Joy().currentDirection().y, 0);
    EXPECT_FLOAT_EQ(Player().mLastDirectionVector.x, before.x);
    EXPECT_FLOAT_EQ(Player().mLastDirectionVector.y, before.y);
}

TEST_F(JoystickTest, MoreFingersThanTrackedAtOnce) {
    // Twelve fingers land in one frame, the first on the joystick; the rest everywhere else.
    Frame([] {
        eng::Input::TouchDown(100, kJoyCentre + eng::Vec2{0, -150});
        for (int i = 1; i < 12; ++i)
            eng::Input::TouchDown(
                100 + i, {400.0f + 130.0f * static_cast<float>(i), 200.0f + 60.0f * static_cast<float>(i)});
    });
    ASSERT_TRUE(Joy().isPressed);
    EXPECT_EQ(Joy().m_currentTouchId, 100);
    // All of them move, several into the joystick zone.
    for (int f = 0; f < 10; ++f)
        Frame([f] {
            eng::Input::TouchMove(100, kJoyCentre + eng::Vec2{0, -150.0f - static_cast<float>(f)});
            for (int i = 1; i < 12; ++i)
                eng::Input::TouchMove(100 + i, kJoyCentre + eng::Vec2{120.0f, 10.0f * i});
        });
    EXPECT_NEAR(Joy().currentDirection().y, -1, 1e-3f);
    EXPECT_NEAR(Joy().currentDirection().x, 0, 1e-3f);
    // The others lift first: the steering finger keeps steering.
    Frame([] {
        for (int i = 1; i < 12; ++i) eng::Input::TouchUp(100 + i, kJoyCentre);
    });
    Frames(2);
    EXPECT_TRUE(Joy().isPressed);
    EXPECT_NEAR(Joy().currentDirection().y, -1, 1e-3f);
    Up(100, kJoyCentre);
    EXPECT_FALSE(Joy().isPressed);
    // And a fresh finger works again afterwards.
    Down(1, kJoyCentre + eng::Vec2{100, 0});
    Frames(3);
    EXPECT_NEAR(Joy().currentDirection().x, 1, 1e-3f);
    Up(1, kJoyCentre);
}

TEST_F(JoystickTest, FloatingBaseJumpsUnderTheThumbAndGoesHome) {
    JoystickController::mIsFloating = true;
    eng::RectTransform& base = *Joy().mBaseRect;
    const eng::Vec2 home = base.anchoredPosition;
    const eng::Vec2 thumb = kJoyCentre + eng::Vec2{-150, 120};
    Down(2, thumb);
    EXPECT_NEAR(base.CanvasRect().center().x, thumb.x, 0.5f);
    EXPECT_NEAR(base.CanvasRect().center().y, thumb.y, 0.5f);
    EXPECT_LT(Knob().Length(), 0.5f) << "a thumb on the new centre does not steer yet";
    Move(2, thumb + eng::Vec2{0, 60});
    Frames(5);
    EXPECT_NEAR(Joy().currentDirection().y, 1, 1e-3f);
    Up(2, thumb);
    EXPECT_FLOAT_EQ(base.anchoredPosition.x, home.x);
    EXPECT_FLOAT_EQ(base.anchoredPosition.y, home.y);
}

TEST_F(JoystickTest, KeysSteerOnDesktopAndAFingerWins) {
    Frame([] { eng::Input::KeyDown(eng::Key::A); });
    Frames(10);
    EXPECT_NEAR(Joy().currentDirection().x, -1, 1e-3f);
    Frame([] { eng::Input::KeyDown(eng::Key::Up); });
    Frames(20);
    EXPECT_NEAR(Joy().currentDirection().x, -0.7071f, 1e-2f);
    EXPECT_NEAR(Joy().currentDirection().y, 0.7071f, 1e-2f);
    Down(0, kJoyCentre + eng::Vec2{0, -200});
    Frames(20);
    EXPECT_NEAR(Joy().currentDirection().y, -1, 1e-2f);
    Up(0, kJoyCentre);
    Frame([] {
        eng::Input::KeyUp(eng::Key::A);
        eng::Input::KeyUp(eng::Key::Up);
    });
    Frames(2);
    EXPECT_EQ(Joy().currentDirection().x, 0);
}

TEST_F(JoystickTest, JoystickHiddenWhileHeldLetsGo) {
    Down(0, kJoyCentre + eng::Vec2{0, 200});
    Frames(5);
    ASSERT_TRUE(Joy().isPressed);
    Joy().sceneObject().SetActive(false);
    EXPECT_FALSE(Joy().isPressed);
    EXPECT_EQ(Joy().currentDirection().y, 0);
    Joy().sceneObject().SetActive(true);
    // The old finger's move and end reach nothing; a new press works.
    Move(0, kJoyCentre + eng::Vec2{200, 0});
    Up(0, kJoyCentre);
    EXPECT_FALSE(Joy().isPressed);
    Down(4, kJoyCentre + eng::Vec2{0, -100});
    Frames(3);
    EXPECT_NEAR(Joy().currentDirection().y, -1, 1e-3f);
    Up(4, kJoyCentre);
}

} // namespace

namespace {

class JoystickEdgeTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        StartBattle(0);
        Shelter();
    }
};

TEST_F(JoystickEdgeTest, AFingerLostWithoutItsEndLetsGo) {
    Down(0, kJoyCentre);
    Move(0, kJoyCentre + eng::Vec2{0, 200});
    Frames(5);
    ASSERT_TRUE(Joy().isPressed);
    eng::Input::Reset(); // the platform dropped every touch (the app went to the background)
    Frames(1);
    EXPECT_FALSE(Joy().isPressed);
    EXPECT_EQ(Joy().currentDirection().y, 0);
    Down(3, kJoyCentre + eng::Vec2{-200, 0});
    Frames(3);
    EXPECT_EQ(Joy().m_currentTouchId, 3);
    EXPECT_NEAR(Joy().currentDirection().x, -1, 1e-3f);
    Up(3, kJoyCentre);
}

TEST_F(JoystickEdgeTest, AtThirtyFramesPerSecondTheKnobJumps) {
    auto slow = [&](const std::function<void()>& inject) {
        eng::Input::BeginFrame();
        if (inject) inject();
        world->Tick(1.0f / 30.0f);
    };
    slow([] { eng::Input::TouchDown(0, kJoyCentre + eng::Vec2{60, 0}); });
    EXPECT_NEAR(Joy().joystickImageRectTransform->anchoredPosition.x, 60, 1e-3f);
    slow([] { eng::Input::TouchUp(0, kJoyCentre + eng::Vec2{60, 0}); });
    slow({});
    EXPECT_NEAR(Joy().joystickImageRectTransform->anchoredPosition.x, 0, 1e-3f);
}

} // namespace

namespace {

TEST_F(JoystickEdgeTest, ASteeringIdTakenByANewFingerInOneFrameLetsGo) {
    Down(0, kJoyCentre);
    Move(0, kJoyCentre + eng::Vec2{0, 200});
    Frames(5);
    ASSERT_TRUE(Joy().isPressed);
    // The mouse (touch 0) is released over the joystick and pressed on the skill button within a frame.
    Frame([] {
        eng::Input::TouchUp(0, kJoyCentre + eng::Vec2{0, 200});
        eng::Input::TouchDown(0, kSkillButton);
    });
    EXPECT_FALSE(Joy().isPressed);
    EXPECT_EQ(Joy().currentDirection().y, 0);
    Move(0, kSkillButton + eng::Vec2{-40, 0});
    EXPECT_FALSE(Joy().isPressed);
    Up(0, kSkillButton);
}

} // namespace

namespace {

TEST_F(JoystickEdgeTest, ALargerScreenScalesTheZoneButNotTheKnobTravel) {
    eng::Input::SetScreenSize(2400, 1350); // 16:9, a quarter larger: 1.25 px per canvas unit
    Frames(1);
    const eng::Vec2 centre = kJoyCentre * 1.25f;
    ASSERT_NEAR(Joy().mBaseRect->ScreenRect().center().x, centre.x, 1.0f);
    Down(0, centre);
    Move(0, centre + eng::Vec2{0, 400});
    Frames(20);
    EXPECT_NEAR(Joy().currentDirection().y, 1, 1e-3f);
    EXPECT_NEAR(Joy().joystickImageRectTransform->anchoredPosition.Length(), Joy().mKnobTravel, 0.5f);
    Up(0, centre);
    // A touch just outside the scaled zone misses it.
    Down(1, {560 * 1.25f + 20, 100});
    EXPECT_FALSE(Joy().isPressed);
    Up(1, {560 * 1.25f + 20, 100});
}

} // namespace
