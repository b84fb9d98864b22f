/*
 * Drives the UI event system with injected touches and checks which object hears them, and in what
 * order. Probes placed on images append what they hear to one log held by the fixture, so a test
 * can compare a sequence that spans several targets. No test updates the event system directly:
 * Frame injects the input and ticks the scene, and the log is read once it returns. The base
 * fixture supplies the scene and canvas and resets the global input state around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/TextLabel.hpp"
#include "engine/ui/UIEventSystem.hpp"

namespace {

// Records every pointer event it hears as "<name>.<event>#<touch>".
class Probe : public eng::Component, public eng::PointerHandler {
public:
    Probe(std::vector<std::string>& log, std::string name) : mLog(log), mName(std::move(name)) {}
    void OnPointerDown(const eng::PointerEvent& e) override { Add("down", e); }
    void OnPointerUp(const eng::PointerEvent& e) override { Add("up", e); }
    void OnPointerClick(const eng::PointerEvent& e) override { Add("click", e); }
    void OnDrag(const eng::PointerEvent& e) override { Add("drag", e); }
    // Overwritten by whichever event came last, so after a completed Tap it holds the click.
    eng::PointerEvent last;

private:
    void Add(const char* what, const eng::PointerEvent& e) {
        mLog.push_back(mName + "." + what + "#" + std::to_string(e.touchId));
        last = e;
    }
    // Refers to the fixture's log, which is destroyed before the base fixture's scene; a probe
    // must not write here during teardown.
    std::vector<std::string>& mLog;
    std::string mName;
};

class UIEventSystemTest : public uitest::UiFixture {
protected:
    // The image gives the touch something to hit and the probe on the same object hears the
    // result. Tests reach the image again through the probe's sceneObject().
    Probe* MakeTarget(const std::string& name, eng::SceneObject* parent, eng::Rect r) {
        eng::Image* img = MakeImage(name, parent, r);
        return img->sceneObject().AddComponent<Probe>(log, name);
    }
    // Bound to the base fixture's scene, which is already constructed, with its canvas, when this
    // member is initialised.
    eng::UIEventSystem events{scene};
    std::vector<std::string> log;
};

using Log = std::vector<std::string>;

} // namespace

TEST_F(UIEventSystemTest, RaycastPicksTheTopMostTargetAndSkipsWhatDoesNotCatchTouches) {
    MakeTarget("Back", canvas, {0, 0, 400, 400});
    Probe* front = MakeTarget("Front", canvas, {100, 100, 100, 100});
    Tap(1, {150, 150});
    EXPECT_EQ(log, (Log{"Front.down#1", "Front.up#1", "Front.click#1"})) << "later sibling is drawn on top";
    // 150 rather than 50: the position counts from the canvas corner, not from Front's own corner
    // at 100.
    EXPECT_NEAR(front->last.canvasPosition.x, 150, 1e-3f);

    log.clear();
    front->sceneObject().GetComponent<eng::Image>()->raycastTarget = false;
    Tap(1, {150, 150});
    EXPECT_EQ(log.front(), "Back.down#1") << "a graphic that is no raycast target lets the touch through";

    log.clear();
    // Switched back on so that the group added next is the sole reason for Front to be passed
    // over.
    front->sceneObject().GetComponent<eng::Image>()->raycastTarget = true;
    front->sceneObject().AddComponent<eng::CanvasGroup>()->blocksRaycasts = false;
    Tap(1, {150, 150});
    EXPECT_EQ(log.front(), "Back.down#1") << "a canvas group with blocksRaycasts off lets touches through";

    log.clear();
    front->sceneObject().GetComponent<eng::CanvasGroup>()->blocksRaycasts = true;
    front->sceneObject().SetActive(false);
    Tap(1, {150, 150});
    EXPECT_EQ(log.front(), "Back.down#1") << "inactive objects are not hit";

    log.clear();
    Tap(1, {1000, 1000});
    EXPECT_TRUE(log.empty()) << "nothing under the touch";
}

TEST_F(UIEventSystemTest, HigherCanvasOrderWinsAndScaledCanvasesMapScreenPixels) {
    eng::SceneObject* top = MakeCanvas("Top", 5); // enabled after the fixture's canvas, drawn above it anyway
    eng::SceneObject* low = MakeCanvas("Low", -1);
    MakeTarget("OnTop", top, {0, 0, 200, 200});
    MakeTarget("OnLow", low, {0, 0, 200, 200});
    MakeTarget("OnMiddle", canvas, {0, 0, 200, 200});
    // (50, 50) lies inside all three targets. OnMiddle was created last but sits on order 0, so
    // order 5 must beat creation order.
    Tap(2, {50, 50});
    EXPECT_EQ(log.front(), "OnTop.down#2");

    // At 1280 × 720 the canvas keeps 1920 × 1080 units: canvas (300, 300) is screen (200, 200).
    log.clear();
    top->SetActive(false);
    eng::Input::SetScreenSize(1280, 720);
    Probe* far = MakeTarget("Far", canvas, {300, 300, 30, 30});
    // The scale is 1280 / 1920 = 2/3, so x = 300 becomes 200 and the width of 30 becomes 20.
    const eng::Rect onScreen = far->sceneObject().GetComponent<eng::RectTransform>()->ScreenRect();
    EXPECT_NEAR(onScreen.x, 200, 1e-3f);
    EXPECT_NEAR(onScreen.width, 20, 1e-3f);
    Tap(3, onScreen.center());
    EXPECT_EQ(log.front(), "Far.down#3");
    // Screen 190 is canvas 285, short of Far's edge at 300 and beyond the 200-unit targets. Were
    // pixels taken for units, OnMiddle would be hit here.
    EXPECT_EQ(events.ObjectUnder({190, 190}), nullptr);
}

TEST_F(UIEventSystemTest, ClickOnlyWhenTheTouchEndsOverThePressedTarget) {
    MakeTarget("A", canvas, {0, 0, 100, 100});
    MakeTarget("B", canvas, {200, 0, 100, 100});
    Frame([] { eng::Input::TouchDown(0, {50, 50}); });
    EXPECT_TRUE(events.IsPointerOverUI(0));
    // x = 250 is over B, yet the drag belongs to A, because the press fixed the receiver.
    Frame([] { eng::Input::TouchMove(0, {250, 50}); });
    Frame([] { eng::Input::TouchUp(0, {250, 50}); });
    EXPECT_EQ(log, (Log{"A.down#0", "A.drag#0", "A.up#0"}))
        << "up goes to the pressed target, no click, B hears nothing";

    log.clear();
    Frame([] { eng::Input::TouchDown(0, {50, 50}); });
    Frame([] { eng::Input::TouchMove(0, {250, 50}); });
    Frame([] { eng::Input::TouchMove(0, {60, 60}); });
    Frame([] { eng::Input::TouchUp(0, {60, 60}); });
    EXPECT_EQ(log, (Log{"A.down#0", "A.drag#0", "A.drag#0", "A.up#0", "A.click#0"})) << "back over it: click";
}

TEST_F(UIEventSystemTest, TwoTouchesAreIndependent) {
    MakeTarget("A", canvas, {0, 0, 100, 100});
    MakeTarget("B", canvas, {200, 0, 100, 100});
    Frame([] { eng::Input::TouchDown(1, {50, 50}); });
    // Touch 1 stays down without being injected again, and since it does not move it logs no drag.
    Frame([] { eng::Input::TouchDown(2, {250, 50}); });
    Frame([] { eng::Input::TouchUp(2, {250, 50}); });
    Frame([] { eng::Input::TouchUp(1, {50, 50}); });
    EXPECT_EQ(log, (Log{"A.down#1", "B.down#2", "B.up#2", "B.click#2", "A.up#1", "A.click#1"}));
    EXPECT_TRUE(events.IsPointerOverUI(1)) << "the touch is still reported in the frame it ends";
    Frame();
    EXPECT_FALSE(events.IsPointerOverUI(1)) << "and gone after it";
}

TEST_F(UIEventSystemTest, TouchesOnAChildLabelReachTheButtonAndGroupsGateInteraction) {
    eng::Image* img = MakeImage("Btn", canvas, {0, 0, 300, 120});
    auto* button = img->sceneObject().AddComponent<eng::Button>();
    int clicks = 0, downs = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->onDown.AddListener([&] { ++downs; });
    auto* label = MakeRect("Label", &img->sceneObject(), {0, 0, 300, 120})
                      ->sceneObject()
                      .AddComponent<eng::TextLabel>();
    // Makes the label, which covers the whole button, catch the touch itself; the press then has
    // to find its handler on the parent.
    label->raycastTarget = true;
    label->SetText("Start");
    Frame([] { eng::Input::TouchDown(0, {150, 60}); });
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(button->isPressed());
    EXPECT_EQ(img->tint, button->pressedColor);
    EXPECT_EQ(events.PressedHandler(0), button);
    Frame([] { eng::Input::TouchUp(0, {150, 60}); });
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(button->isPressed());

    // A group that is not interactable still catches the touch (nothing below gets it) but the button stays
    // quiet.
    MakeTarget("Under", canvas, {0, 0, 10, 10});
    img->sceneObject().SetParent(nullptr);
    img->sceneObject().SetParent(canvas); // back on top of "Under"
    // The group sits on the canvas, so it reaches the button as an ancestor. (5, 5) is inside both
    // the button and "Under", so an empty log shows the touch did not fall through.
    canvas->AddComponent<eng::CanvasGroup>()->interactable = false;
    Tap(0, {5, 5});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(downs, 1);
    EXPECT_TRUE(log.empty());
    Frame();
    EXPECT_EQ(img->tint, button->disabledColor);
}

TEST_F(UIEventSystemTest, WorldSpaceCanvasesAreHitThroughTheCamera) {
    eng::SceneObject* camObj = scene.CreateObject("Main Camera");
    camObj->transform().SetPosition({5, 0, -10});
    // Size 5 is half the view height: 10 units over 1080 px gives 108 px per unit.
    camObj->AddComponent<eng::Camera>()->orthographicSize = 5; // 108 px per unit
    eng::SceneObject* world = MakeCanvas("Gauge", 0, eng::CanvasRenderMode::WorldSpace);
    world->GetComponent<eng::RectTransform>()->sizeDelta = {200, 100}; // centred pivot
    world->transform().SetPosition({6, 1, 0});
    world->transform().SetLocalScale({0.01f, 0.01f, 1}); // 2 × 1 world units
    // Fills the canvas: the rectangle is placed from the parent's bottom-left corner, although the
    // canvas pivot is centred.
    MakeTarget("Bar", world, {0, 0, 200, 100});
    // World (6, 1) is screen (960 + 108, 540 + 108); the canvas spans ±1 × ±0.5 units around it.
    EXPECT_NE(events.ObjectUnder({960 + 108 + 100, 540 + 108 + 50}), nullptr);
    // Half the canvas height is 0.5 × 108 = 54 px, so 50 px above the centre hits and 60 misses.
    // Half the width is 108 px, so the offset of 100 is inside in both checks.
    EXPECT_EQ(events.ObjectUnder({960 + 108 + 100, 540 + 108 + 60}), nullptr);
    Tap(4, {960 + 108 - 100, 540 + 108 - 50});
    EXPECT_EQ(log, (Log{"Bar.down#4", "Bar.up#4", "Bar.click#4"}));
}
