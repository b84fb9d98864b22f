#include "engine/input/Input.hpp"

namespace eng {

thread_local std::array<Touch, Input::kMaxTouches> Input::sTouches{};
thread_local std::array<Input::Slot, Input::kMaxTouches> Input::sSlots{};
thread_local int Input::sSlotCount = 0;
thread_local int Input::sCount = 0;
thread_local std::array<bool, static_cast<size_t>(Key::Count)> Input::sKeys{};
thread_local std::array<bool, static_cast<size_t>(Key::Count)> Input::sKeysDown{};
thread_local int Input::sScreenWidth = 1920;
thread_local int Input::sScreenHeight = 1080;

Input::Slot* Input::FindSlot(int id) {
    for (int i = 0; i < sSlotCount; ++i)
        if (sSlots[i].touch.fingerId == id) return &sSlots[i];
    return nullptr;
}

const Touch* Input::FindTouch(int fingerId) {
    for (int i = 0; i < sCount; ++i)
        if (sTouches[i].fingerId == fingerId) return &sTouches[i];
    return nullptr;
}

void Input::BeginFrame() {
    int w = 0;
    for (int i = 0; i < sSlotCount; ++i) {
        Slot s = sSlots[i];
        if (s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled) continue;
        if (s.endPending) {
            s.touch.phase = TouchPhase::Ended;
            s.endPending = false;
        } else {
            s.touch.phase = TouchPhase::Stationary;
        }
        s.touch.deltaPosition = {};
        sSlots[w++] = s;
    }
    sSlotCount = w;
    sKeysDown.fill(false);
    sInputString.clear();
    Publish();
}

void Input::Publish() {
    sCount = sSlotCount;
    for (int i = 0; i < sSlotCount; ++i) sTouches[i] = sSlots[i].touch;
}

void Input::TouchDown(int id, Vec2 p) {
    Slot* s = FindSlot(id);
    if (s && s->touch.phase != TouchPhase::Ended && s->touch.phase != TouchPhase::Canceled) {
        // A down for a finger we think is still down: the platform lost its up. Treat as a move.
        TouchMove(id, p);
        return;
    }
    if (!s) {
        if (sSlotCount >= kMaxTouches) return; // more fingers than we track: ignore the extra ones
        s = &sSlots[sSlotCount++];
    }
    *s = Slot{};
    s->touch.fingerId = id;
    s->touch.position = p;
    s->touch.phase = TouchPhase::Began;
    Publish();
}

void Input::TouchMove(int id, Vec2 p) {
    Slot* s = FindSlot(id);
    if (!s || s->touch.phase == TouchPhase::Ended || s->touch.phase == TouchPhase::Canceled) return;
    s->touch.deltaPosition += p - s->touch.position;
    s->touch.position = p;
    if (s->touch.phase != TouchPhase::Began) s->touch.phase = TouchPhase::Moved;
    Publish();
}

void Input::TouchUp(int id, Vec2 p) {
    Slot* s = FindSlot(id);
    if (!s) return; // an up without a down: nothing to end
    s->touch.position = p;
    if (s->touch.phase == TouchPhase::Began)
        s->endPending = true;
    else
        s->touch.phase = TouchPhase::Ended;
    Publish();
}

void Input::KeyDown(Key k) {
    auto i = static_cast<size_t>(k);
    if (!sKeys[i]) sKeysDown[i] = true;
    sKeys[i] = true;
}

void Input::KeyUp(Key k) {
    sKeys[static_cast<size_t>(k)] = false;
}

void Input::Apply(const PlatformEvent& e) {
    using T = PlatformEvent::Type;
    Vec2 p{e.x, static_cast<float>(sScreenHeight) - e.y};
    switch (e.type) {
    case T::TouchDown:
        TouchDown(e.id, p);
        break;
    case T::TouchMove:
        TouchMove(e.id, p);
        break;
    case T::TouchUp:
        TouchUp(e.id, p);
        break;
    case T::TouchCancel:
        if (Slot* s = FindSlot(e.id)) {
            s->touch.phase = TouchPhase::Canceled;
            Publish();
        }
        break;
    case T::KeyDown:
        KeyDown(e.key);
        break;
    case T::KeyUp:
        KeyUp(e.key);
        break;
    case T::Text:
        AddText(e.text);
        break;
    case T::Resize:
        SetScreenSize(static_cast<int>(e.x), static_cast<int>(e.y));
        break;
    default:
        break;
    }
}

void Input::Reset() {
    sSlotCount = sCount = 0;
    sKeys.fill(false);
    sKeysDown.fill(false);
    sInputString.clear();
}

} // namespace eng
