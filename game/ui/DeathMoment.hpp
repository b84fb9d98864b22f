// The moment the player's aircraft is shot down, before the end-of-life window: side windows
// close, the HUD dims, the camera turns to whoever fired the shot, "SHOT DOWN BY" and the name
// show over the explosion, and for kHold seconds the continue offer or the result, which the
// aircraft's death has already opened, is held out of sight and out of reach; then it makes its
// entrance. The HUD stays dimmed behind it, and brightens again when a continue brings the
// aircraft back.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Ref.hpp"

namespace eng {
class CanvasGroup;
class SceneObject;
class TextLabel;
} // namespace eng
class Flight_User;
class UIWindow;

class DeathMoment : public eng::Component {
public:
    static constexpr float kHold = 1.5f;   // seconds from the fatal hit to the window's entrance
    static constexpr float kDimmed = 0.3f; // the HUD's alpha behind the end-of-life windows

    eng::CanvasGroup* mHud = nullptr;    // the HUD's own group (not the windows')
    eng::SceneObject* mBanner = nullptr; // "SHOT DOWN BY" and the name
    eng::TextLabel* mKillerName = nullptr;

    bool holding() const { return mState == State::Holding; }
    float elapsed() const { return mTime; }

    void LateUpdate() override;

private:
    enum class State { Flying, Holding, After };
    void Begin(Flight_User& player);
    void End();
    void Restore(Flight_User* player);
    static void HoldBack(UIWindow* w, bool hold);

    State mState = State::Flying;
    float mTime = 0;
    eng::Ref<Flight_User> mPlayer;
};
