/*
 * Runs a window's open and close cycle: state, registration with UIWindowManager, touch input,
 * clips and the hooks around them. Close marks the window closed at once, but the object stays
 * active until WaitForClose sees its clip end. A forced call skips the state check.
 */
#include "game/ui/UIWindow.hpp"

#include "engine/anim/AnimationPlayer.hpp"
#include "engine/core/Time.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "game/ui/UIWindowManager.hpp"

eng::AnimationPlayer* UIWindow::Animation() {
    return CachedLookup(mAnimation);
}

void UIWindow::SetTouchable(bool on) {
    if (eng::CanvasGroup* g = CachedLookup(mGroup)) g->interactable = g->blocksRaycasts = on;
}

void UIWindow::StopCloseWait() {
    if (m_WaitForCloseRoutine) {
        StopRoutine(m_WaitForCloseRoutine);
        m_WaitForCloseRoutine.Clear();
    }
}

void UIWindow::PlayEntrance() {
    mEntranceAt = eng::Time::unscaledTime;
    if (eng::AnimationPlayer* a = Animation(); a && a->HasClip("Open")) a->Play("Open");
}

bool UIWindow::HasEntered() {
    // A window held out of sight (the death moment holds the end-of-life windows) has not entered.
    const eng::CanvasGroup* g = CachedLookup(mGroup);
    return IsOpen() && (!g || g->interactable) && eng::Time::unscaledTime - mEntranceAt >= kEntranceSeconds;
}

void UIWindow::Open(bool tForce) {
    if (!tForce && mIsOpen != OpenState::Closed) return;
    // A window can reopen while its close clip still plays; without this, the pending WaitForClose
    // would later deactivate it.
    StopCloseWait();
    OnBeforeOpen();
    mIsOpen = OpenState::Open;
    UIWindowManager::AddOpendWindow(this);
    SetTouchable(true);
    sceneObject().SetActive(true);
    sceneObject().SetAsLastSibling();
    PlayEntrance();
    OnAfterOpen();
}

void UIWindow::Close(bool tForce) {
    if (!tForce && mIsOpen != OpenState::Open) return;
    StopCloseWait();
    OnBeforeClose();
    mIsOpen = OpenState::Closed;
    UIWindowManager::RemoveOpendWindow(this);
    SetTouchable(false);
    eng::AnimationPlayer* a = Animation();
    // With no clip to play, a forced close or an inactive parent, the window hides at once and
    // OnAfterClose runs within this call.
    if (!a || tForce || !a->HasClip("Close") || !sceneObject().activeInHierarchy()) {
        sceneObject().SetActive(false);
        OnAfterClose();
        return;
    }
    a->Play("Close");
    m_WaitForCloseRoutine = StartRoutine(WaitForClose());
}

eng::Routine UIWindow::WaitForClose() {
    while (Animation() && Animation()->IsPlaying()) co_await eng::NextFrame{};
    // The handle is cleared before the hook, so an Open called from OnAfterClose doesn't try to
    // stop the routine it is running in.
    m_WaitForCloseRoutine.Clear();
    sceneObject().SetActive(false);
    OnAfterClose();
}
