#include "game/input/JoystickController.hpp"

#include <algorithm>

#include "engine/input/Input.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UIEventSystem.hpp"
#include "game/core/GameManager.hpp"
#include "game/ui/UIWindowManager.hpp"

eng::Vec2 JoystickController::BaseCentre() const {
    return mBaseRect ? mBaseRect->CanvasRect().center() : eng::Vec2{};
}

void JoystickController::OnPointerDown(const eng::PointerEvent& e) {
    // A second finger landing on the zone while one steers changes nothing.
    if (isPressed) return;
    eng::Selectable::OnPointerDown(e);
    isPressed = true;
    m_currentTouchId = e.touchId;
    mFinger = e.canvasPosition;
    if (mIsFloating && mBaseRect) {
        if (!mHomeKnown) {
            mBaseHome = mBaseRect->anchoredPosition;
            mHomeKnown = true;
        }
        // Move the base so that its centre lands under the thumb.
        mBaseRect->anchoredPosition += e.canvasPosition - BaseCentre();
    }
}

void JoystickController::OnPointerUp(const eng::PointerEvent& e) {
    if (!isPressed || e.touchId != m_currentTouchId) return;
    eng::Selectable::OnPointerUp(e);
    isPressed = false;
    m_currentTouchId = -1;
    mCurrentDirection = {};
    if (mIsFloating && mBaseRect && mHomeKnown) mBaseRect->anchoredPosition = mBaseHome;
}

void JoystickController::OnDrag(const eng::PointerEvent& e) {
    if (isPressed && e.touchId == m_currentTouchId) mFinger = e.canvasPosition;
}

void JoystickController::OnDisable() {
    eng::Selectable::OnDisable();
    isPressed = false;
    m_currentTouchId = -1;
    mCurrentDirection = {};
    if (joystickImageRectTransform) joystickImageRectTransform->anchoredPosition = {};
    if (mBaseRect && mHomeKnown) mBaseRect->anchoredPosition = mBaseHome;
}

eng::Vec2 JoystickController::KeyDirection() {
    using eng::Input;
    using eng::Key;
    eng::Vec2 d{};
    if (Input::GetKey(Key::Left) || Input::GetKey(Key::A)) d.x -= 1;
    if (Input::GetKey(Key::Right) || Input::GetKey(Key::D)) d.x += 1;
    if (Input::GetKey(Key::Up) || Input::GetKey(Key::W)) d.y += 1;
    if (Input::GetKey(Key::Down) || Input::GetKey(Key::S)) d.y -= 1;
    return d;
}

bool JoystickController::KeysHeard() const {
    // Keys steer like a thumb on the zone: not while a window lies over it (the give-up question,
    // the continue offer, the result), and not once the aircraft is out of the player's hands.
    if (!GameManager::mUse_Joystick) return false;
    const UIWindow* own = sceneObject().GetComponentInParent<UIWindow>();
    return !own || own == UIWindowManager::TopWindow();
}

void JoystickController::Update() {
    eng::Selectable::LateUpdate(); // keep the pressed tint in step
    if (!joystickImageRectTransform) return;
    eng::RectTransform& knob = *joystickImageRectTransform;
    const float dt = GameManager::mGameDeltaTime();
    // A steering finger that vanished without an end (input reset, app sent to the background),
    // or whose id a new finger took in the same frame, sends no up: let go, or the joystick would
    // hold its last direction, refuse new thumbs, or belong to a finger pressing something else.
    const eng::UIEventSystem* events = eng::UIEventSystem::Of(scene());
    if (isPressed && (!eng::Input::FindTouch(m_currentTouchId) ||
                      (events && events->PressedHandler(m_currentTouchId) != this))) {
        isPressed = false;
        m_currentTouchId = -1;
        mCurrentDirection = {};
        if (mIsFloating && mBaseRect && mHomeKnown) mBaseRect->anchoredPosition = mBaseHome;
    }
    if (isPressed) {
        eng::Vec2 d = mFinger - BaseCentre();
        float len = d.Length();
        if (len > mKnobTravel) d = d * (mKnobTravel / len);
        float t = std::min(dt * 30.0f, 1.0f);
        knob.anchoredPosition = eng::Vec2::Lerp(knob.anchoredPosition, d, t);
        mCurrentDirection = knob.anchoredPosition.Normalized();
    } else if (eng::Vec2 keys = KeysHeard() ? KeyDirection() : eng::Vec2{}; keys.SqrLength() > 0) {
        // Desktop: WASD or the arrow keys push the knob like a thumb at the rim would.
        float t = std::min(dt * 30.0f, 1.0f);
        knob.anchoredPosition = eng::Vec2::Lerp(knob.anchoredPosition, keys.Normalized() * mKnobTravel, t);
        mCurrentDirection = knob.anchoredPosition.Normalized();
    } else {
        float t = std::min(dt * 50.0f, 1.0f);
        knob.anchoredPosition = eng::Vec2::Lerp(knob.anchoredPosition, {}, t);
        mCurrentDirection = {};
    }
}
