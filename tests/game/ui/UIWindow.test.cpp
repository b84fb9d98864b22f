// The window life cycle on small probe windows in a bare scene: the start-up pass, the hooks and
// their order, the open list and the back key, closing clips, and touches on a closing window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/anim/AnimationPlayer.hpp"
#include "engine/core/Scene.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/core/CachedManager.hpp"
#include "game/ui/FadeUI.hpp"
#include "game/ui/UIWindowManager.hpp"

namespace {

// Probe windows append the name of each hook they run to this shared log, and the tests compare it
// with the exact sequence they expect. The fixture builds the windows, the cover and the cached
// manager first; creating the window manager then runs the start-up pass over them. From there
// tests open and close windows directly or press the back key through Frame, and check the log
// against the manager's open list. The log is global, so it is emptied before each test and again
// wherever a test wants to see just what follows.
std::vector<std::string> gLog;

// Each probe passes itself as Self, which gives every class its own instance() and its own name in
// the log. kTypeName is read inside the method bodies, which are instantiated once Self is
// complete, so a probe can declare it in its own body.
template <class Self> class Probe : public UIWindowOf<Self> {
public:
    void NonCloseBack() override { gLog.push_back(std::string(Self::kTypeName) + ".back"); }
    void OnBeforeOpen() override { gLog.push_back(std::string(Self::kTypeName) + ".beforeOpen"); }
    void OnAfterOpen() override { gLog.push_back(std::string(Self::kTypeName) + ".afterOpen"); }
    void OnBeforeClose() override { gLog.push_back(std::string(Self::kTypeName) + ".beforeClose"); }
    void OnAfterClose() override { gLog.push_back(std::string(Self::kTypeName) + ".afterClose"); }
};
struct WindowA : Probe<WindowA> {
    static constexpr const char* kTypeName = "WindowA";
};
struct WindowB : Probe<WindowB> {
    static constexpr const char* kTypeName = "WindowB";
};
// The opposite of the plain probes in two ways: the start-up pass opens it instead of closing it,
// and the back key leaves it open and calls NonCloseBack.
struct Sticky : Probe<Sticky> {
    static constexpr const char* kTypeName = "Sticky";
    Sticky() {
        mIsCanCloseESC = false;
        mIsOnEnable = true;
    }
};

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        gLog.clear();
        eng::Input::Reset();
        // Statics outlive a test's scene, so they are reset before any window is created;
        // otherwise entries from an earlier test could still be registered.
        UIWindowManager::ResetStatics();
        CachedManager::ResetStatics();
        cover = scene.CreateObject("Cover")->AddComponent<FadeUI>();
        cover->sceneObject().AddComponent<eng::CanvasGroup>();
        cover->sceneObject().SetActive(false);
        scene.CreateObject("Cached")->AddComponent<CachedManager>()->AllCoveredFadeUI = cover;
        a = scene.CreateObject("A")->AddComponent<WindowA>();
        b = scene.CreateObject("B")->AddComponent<WindowB>();
        sticky = scene.CreateObject("Sticky")->AddComponent<Sticky>();
        // A second window of a registered class is refused; the first stays.
        scene.CreateObject("A2")->AddComponent<WindowA>();
    }
    // Runs before the fixture's members are destroyed, so the statics drop their window pointers
    // while the scene still exists.
    void TearDown() override {
        UIWindowManager::ResetStatics();
        CachedManager::ResetStatics();
    }
    // Adding the manager runs the start-up pass at once, without a tick. The hooks it fires are
    // then wiped from the log, so a test sees its own. Anything a window needs from the start,
    // such as clips, is added before this call.
    void StartUp() {
        scene.CreateObject("Windows")->AddComponent<UIWindowManager>();
        gLog.clear();
    }
    // The key goes down after BeginFrame and comes up after the tick, so the tick sees it pressed
    // and each Frame(true) counts as a new press.
    void Frame(bool back = false) {
        eng::Input::BeginFrame();
        if (back) eng::Input::KeyDown(eng::Key::Escape);
        scene.Tick(1.0f / 60);
        if (back) eng::Input::KeyUp(eng::Key::Escape);
    }
    // Gives `w` the game's closing clip of `seconds` and a canvas group.
    eng::AnimationPlayer* WithClips(UIWindow& w, float seconds = 0.2f) {
        auto* p = w.sceneObject().AddComponent<eng::AnimationPlayer>();
        p->AddClip("Open", eng::AnimationClip(0.1f, false));
        p->AddClip("Close", eng::AnimationClip(seconds, false));
        w.sceneObject().AddComponent<eng::CanvasGroup>();
        return p;
    }
    // A copy in opening order, newest last.
    std::vector<UIWindow*> Opened() { return UIWindowManager::mTotalOpenWindowList; }

    eng::Scene scene;
    FadeUI* cover = nullptr;
    WindowA* a = nullptr;
    WindowB* b = nullptr;
    Sticky* sticky = nullptr;
};

// StartUp is deliberately not called: without the pass, both calls leave the state Unset and no
// hook runs.
TEST_F(WindowTest, BeforeStartUpNothingOpensOrCloses) {
    a->Open();
    a->Close();
    EXPECT_TRUE(gLog.empty());
    EXPECT_EQ(a->mIsOpen, UIWindow::OpenState::Unset);
}

TEST_F(WindowTest, StartUpForcesEveryWindowOnceAndRegistersOnePerClass) {
    scene.CreateObject("Windows")->AddComponent<UIWindowManager>();
    // Four windows were created, but the second WindowA is refused, which leaves three.
    EXPECT_EQ(UIWindowManager::m_TotalUIWindowList.size(), 3u);
    EXPECT_EQ(WindowA::instance(), a);
    // A and B are closed by force although they were never opened, which is how they end up
    // hidden; Sticky is opened. The order is that of their creation.
    EXPECT_EQ(gLog,
              (std::vector<std::string>{"WindowA.beforeClose", "WindowA.afterClose", "WindowB.beforeClose",
                                        "WindowB.afterClose", "Sticky.beforeOpen", "Sticky.afterOpen"}));
    EXPECT_FALSE(a->sceneObject().activeSelf());
    EXPECT_TRUE(sticky->IsOpen());
    EXPECT_EQ(Opened(), (std::vector<UIWindow*>{sticky}));
}

TEST_F(WindowTest, OpeningAnOpenWindowRunsNoHookAndKeepsItsPlace) {
    StartUp();
    a->Open();
    b->Open();
    gLog.clear();
    a->Open();
    EXPECT_TRUE(gLog.empty());
    EXPECT_EQ(Opened(), (std::vector<UIWindow*>{sticky, a, b}));
    // A forced open runs the hooks again on a window that is already open, but must not add it to
    // the list twice or move it behind b.
    a->Open(true);
    EXPECT_EQ(gLog, (std::vector<std::string>{"WindowA.beforeOpen", "WindowA.afterOpen"}));
    EXPECT_EQ(Opened(), (std::vector<UIWindow*>{sticky, a, b})) << "forced, still no second entry";
}

TEST_F(WindowTest, TheBackKeyAddressesTheNewestWindowOnly) {
    StartUp();
    a->Open();
    b->Open();
    Frame(true);
    EXPECT_FALSE(b->IsOpen());
    EXPECT_TRUE(a->IsOpen());
    Frame(true);
    EXPECT_FALSE(a->IsOpen());
    // The window the back key may not close hears NonCloseBack instead, as often as it is pressed.
    gLog.clear();
    for (int i = 0; i < 3; ++i) Frame(true);
    EXPECT_TRUE(sticky->IsOpen());
    EXPECT_EQ(gLog, (std::vector<std::string>(3, "Sticky.back")));
    // A key held down is one press.
    eng::Input::BeginFrame();
    // Pressed by hand because Frame would release it. The key stays down over three ticks and adds
    // one entry to the three already logged, giving 4; the next test's Input::Reset clears it.
    eng::Input::KeyDown(eng::Key::Escape);
    scene.Tick(1.0f / 60);
    Frame();
    Frame();
    EXPECT_EQ(gLog.size(), 4u);
}

TEST_F(WindowTest, TheBackKeyIsIgnoredWhileTheCoverHidesAChangeOfScreen) {
    StartUp();
    a->Open();
    cover->FadeIn({}, 2.0f);
    Frame(true);
    EXPECT_TRUE(a->IsOpen()) << "a window closed now would be gone from the screen being left";
    // Both fades get 40 frames, about 0.67 s, to finish. The cover must be inactive again before
    // the same key press is tried once more.
    for (int i = 0; i < 40; ++i) Frame();
    cover->FadeOut({}, 2.0f);
    for (int i = 0; i < 40; ++i) Frame();
    ASSERT_FALSE(cover->sceneObject().activeSelf());
    Frame(true);
    EXPECT_FALSE(a->IsOpen());
}

TEST_F(WindowTest, AClosingClipLeavesTheListAtOnceAndTheScreenAtItsEnd) {
    eng::AnimationPlayer* clips = WithClips(*a, 0.2f);
    StartUp();
    a->Open();
    Frame();
    gLog.clear();
    a->Close();
    // The list and the object part ways here: the window no longer counts as open, yet it stays
    // active so that its clip can be seen.
    EXPECT_EQ(Opened(), (std::vector<UIWindow*>{sticky}));
    EXPECT_TRUE(a->sceneObject().activeSelf());
    EXPECT_TRUE(clips->IsPlaying("Close"));
    auto* group = a->sceneObject().GetComponent<eng::CanvasGroup>();
    EXPECT_FALSE(group->interactable) << "a closing window takes no taps";
    EXPECT_FALSE(group->blocksRaycasts);
    // Twenty frames are about 0.33 s, past the end of the 0.2 s clip.
    for (int i = 0; i < 20; ++i) Frame();
    EXPECT_FALSE(a->sceneObject().activeSelf());
    EXPECT_EQ(gLog, (std::vector<std::string>{"WindowA.beforeClose", "WindowA.afterClose"}));

    // Forced: no clip, gone at once.
    a->Open();
    a->Close(true);
    EXPECT_FALSE(a->sceneObject().activeSelf());
    EXPECT_FALSE(clips->IsPlaying("Close"));
}

TEST_F(WindowTest, ReopenedDuringItsClosingClipItStaysAndTakesTapsAgain) {
    WithClips(*a, 0.2f);
    StartUp();
    a->Open();
    Frame();
    a->Close();
    // One frame into the 0.2 s clip, so its wait is still pending when the window opens again.
    Frame();
    a->Open();
    // Half a second, well past the moment the first close would have finished. The log has not
    // been cleared since start-up, so the count of zero below covers the whole close and reopen.
    for (int i = 0; i < 30; ++i) Frame();
    EXPECT_TRUE(a->IsOpen());
    EXPECT_TRUE(a->sceneObject().activeSelf()) << "the old close wait must not switch it off";
    EXPECT_TRUE(a->sceneObject().GetComponent<eng::CanvasGroup>()->interactable);
    EXPECT_EQ(std::count(gLog.begin(), gLog.end(), "WindowA.afterClose"), 0);
}

TEST_F(WindowTest, AChangeOfScreenClosesWhatIsLeftOpen) {
    StartUp();
    a->Open();
    b->Open();
    // Sticky goes too, since refusing the back key does not protect it here. No frame is ticked
    // before the checks, so windows without clips must be gone by the time the call returns.
    UIWindowManager::CloseOpenWindowsExcept({a});
    EXPECT_EQ(Opened(), (std::vector<UIWindow*>{a}));
    EXPECT_FALSE(b->sceneObject().activeSelf());
    EXPECT_FALSE(sticky->sceneObject().activeSelf());
}

} // namespace
