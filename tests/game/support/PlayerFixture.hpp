// The whole game with helpers for the player's side: fingers put down, moved and lifted through
// the real input and UI event path, the HUD's places on a 1920×1080 screen, and the player's
// aircraft within reach.
#pragma once

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/SceneObject.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/aircraft/Flight_AI.hpp"
#include "game/aircraft/Flight_User.hpp"
#include "game/core/CachedManager.hpp"
#include "game/field/BulletManager.hpp"
#include "game/input/JoystickController.hpp"
#include "game/services/LocalAdNetwork.hpp"
#include "game/support/GameFixture.hpp"
#include "game/ui/UIWindow.hpp"

class PlayerFixture : public GameFixture {
protected:
    // The HUD's layout on a 1920×1080 screen (one canvas unit is one pixel there).
    static constexpr eng::Vec2 kJoyCentre{290, 280};
    static constexpr eng::Vec2 kSkillButton{1720, 190};
    static constexpr eng::Vec2 kScreenMiddle{960, 540};

    // One frame whose input arrives after the frame's start, as the platform delivers it.
    void Frame(const std::function<void()>& inject) {
        eng::Input::BeginFrame();
        if (inject) inject();
        world->Tick(kDt);
        if (afterFrame) afterFrame();
    }
    void Down(int id, eng::Vec2 p) {
        Frame([&] { eng::Input::TouchDown(id, p); });
    }
    void Move(int id, eng::Vec2 p) {
        Frame([&] { eng::Input::TouchMove(id, p); });
    }
    void Up(int id, eng::Vec2 p) {
        Frame([&] { eng::Input::TouchUp(id, p); });
    }
    // A press and release, a frame apart, at the centre of a UI element.
    void Tap(const eng::RectTransform& r, int id = 0) {
        eng::Vec2 c = r.ScreenRect().center();
        Down(id, c);
        Up(id, c);
    }
    void Tap(eng::SceneObject& o, int id = 0) {
        auto* r = o.GetComponent<eng::RectTransform>();
        ASSERT_TRUE(r) << o.name();
        Tap(*r, id);
    }

    // The first object named `name` under `root`, searched depth first; null when there is none.
    static eng::SceneObject* FindNamed(eng::SceneObject& root, const std::string& name) {
        for (eng::SceneObject* c : root.children()) {
            if (c->name() == name) return c;
            if (eng::SceneObject* f = FindNamed(*c, name)) return f;
        }
        return nullptr;
    }
    // A button of a window, by its object's name, wherever the window's layout put it.
    eng::SceneObject& ButtonOf(eng::SceneObject& root, const std::string& name) {
        eng::SceneObject* b = FindNamed(root, name);
        if (!b) {
            ADD_FAILURE() << "no button " << name << " on " << root.name();
            return root;
        }
        return *b;
    }
    eng::SceneObject& ButtonOf(const eng::Component& window, const std::string& name) {
        return ButtonOf(window.sceneObject(), name);
    }
    // Lowers the hull to 1 and sends an enemy shot into it; returns once the aircraft is destroyed.
    void DieByAShot() {
        Flight_User& p = Player();
        p.mIsAntiDamage = false;
        p.mIsShield = false;
        p.mCurrentHP = 1;
        Flight_AI& foe = *Enemies().front();
        foe.mCritical = -1;
        for (int i = 0; i < 120 && !p.mIsDestroy; ++i) {
            if (i % 10 == 0) {
                eng::Vec3 h = p.Heading();
                BulletManager::SpawnBullet(0, foe.mAllyNum, 30, 0, 18, {-h.x, -h.y},
                                           p.BodyPosition() + h * 2.5f, foe);
            }
            Frames(1);
        }
        ASSERT_TRUE(p.mIsDestroy);
    }
    void WaitFor(const std::function<bool()>& done, float seconds, const char* what) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) Frames(1);
        ASSERT_TRUE(done()) << what;
    }
    // Through the death moment and a window's entrance, until its spending and ending buttons answer.
    void Entered(UIWindow& w) {
        WaitFor([&w] { return w.HasEntered(); }, 3, "the window's entrance");
    }
    // An advert that covers the screen, or comes within `comes` seconds, is waited out and closed
    // with its button, as a player must.
    void DismissAdvert(float comes = 0.5f) {
        LocalAdNetwork* net = LocalAdNetwork::Current();
        if (!net) return;
        for (int i = 0; i < static_cast<int>(comes * 60) && !net->isShowing(); ++i) Frames(1);
        if (!net->isShowing()) return;
        WaitFor([net] { return net->canClose(); }, 10, "the advert may be closed");
        ASSERT_TRUE(net->mPanel.close);
        Tap(*net->mPanel.close);
        ASSERT_FALSE(net->isShowing());
    }
    // The back key pressed for one frame.
    void Back() {
        Frame([] { eng::Input::KeyDown(eng::Key::Escape); });
        Frame([] { eng::Input::KeyUp(eng::Key::Escape); });
    }

    Flight_User& Player() { return *GameManager::mPlayerData.Get(); }
    JoystickController& Joy() { return *CachedManager::instance()->mJoystickController; }
    // The player's heading as an angle in degrees, x axis 0, counter-clockwise.
    float HeadingDeg() {
        eng::Vec3 h = Player().Heading();
        return std::atan2(h.y, h.x) * 57.29578f;
    }
    static float AngleBetween(float a, float b) {
        float d = std::fmod(std::fabs(a - b), 360.0f);
        return d > 180 ? 360 - d : d;
    }
    // Keeps the player out of harm while a test looks at something else.
    void Shelter() {
        for (auto& r : GameManager::mUserList)
            if (FlightObjectControl* f = r.Get(); f && f != &Player()) f->sceneObject().SetActive(false);
    }
    std::vector<Flight_AI*> Enemies() {
        std::vector<Flight_AI*> out;
        for (auto& r : GameManager::mUserList)
            if (auto* a = dynamic_cast<Flight_AI*>(r.Get())) out.push_back(a);
        return out;
    }
};
