// Base of every screen panel: open/close life cycle with hooks, an optional open/close animation.
#pragma once

#include "engine/core/RoutineHandle.hpp"
#include "game/aircraft/ObjectBase.hpp"

namespace eng {
class AnimationPlayer;
class CanvasGroup;
} // namespace eng

class UIWindow : public ObjectBase {
public:
    enum class OpenState { Unset, Open, Closed };

    bool mIsOnEnable = false;
    bool mIsCanCloseESC = true;
    OpenState mIsOpen = OpenState::Unset;
    eng::RoutineHandle m_WaitForCloseRoutine;

    virtual void InitWindow() {}
    virtual void Open(bool tForce = false);
    virtual void Close(bool tForce = false);
    virtual void NonCloseBack() {}
    virtual void OnBeforeOpen() {}
    virtual void OnBeforeClose() {}
    virtual void OnAfterOpen() {}
    virtual void OnAfterClose() {}

    bool IsOpen() const { return mIsOpen == OpenState::Open; }
    // Open, fully in view and there for a moment: a button that spends or ends something asks
    // this, so that a tap meant for what was on screen before cannot land on an offer not yet seen.
    bool HasEntered();
    // Plays the "Open" clip and starts the wait before such buttons answer again (also when a
    // window held out of sight comes into view).
    void PlayEntrance();
    // How long after its entrance begins a window's spending and ending buttons wait.
    static constexpr float kEntranceSeconds = 0.45f;
    // The registry key: the window class's own name.
    virtual const char* WindowTypeName() const = 0;

protected:
    void StopCloseWait();
    eng::Routine WaitForClose();
    eng::AnimationPlayer* Animation();

private:
    // A closing window still shows while its clip plays, but takes no more taps: its buttons are
    // off and touches fall through to what lies under it.
    void SetTouchable(bool on);

    eng::Ref<eng::AnimationPlayer> mAnimation;
    eng::Ref<eng::CanvasGroup> mGroup;
    double mEntranceAt = -1e9; // unscaled time the entrance began
};
