/*
 * Turns platform events into touch and key state that can be polled during a frame. Events change
 * the slots, the working record of each finger, and Publish copies them to the touches that
 * readers see. BeginFrame has to run before a frame's events, since it drops finished touches and
 * clears the key presses and text of the previous frame. The state belongs to the current scene,
 * or to the thread while no scene is current.
 */
#include "engine/input/Input.hpp"

#include "engine/core/Scene.hpp"

namespace eng {
namespace {
// What Input reaches while no scene is current on the thread.
struct Unbound {
    InputState state;
    int screenWidth = Scene::kDefaultScreenWidth, screenHeight = Scene::kDefaultScreenHeight;
};
Unbound& UnboundInput() {
    thread_local Unbound u;
    return u;
}
} // namespace

InputState& Input::State() {
    Scene* s = Scene::Current();
    return s ? s->Service<InputState>() : UnboundInput().state;
}

void Input::SetScreenSize(int width, int height) {
    if (Scene* s = Scene::Current()) {
        s->SetScreenSize(width, height);
        return;
    }
    UnboundInput().screenWidth = width;
    UnboundInput().screenHeight = height;
}
int Input::screenWidth() {
    const Scene* s = Scene::Current();
    return s ? s->screenWidth() : UnboundInput().screenWidth;
}
int Input::screenHeight() {
    const Scene* s = Scene::Current();
    return s ? s->screenHeight() : UnboundInput().screenHeight;
}

Input::Slot* Input::FindSlot(int id) {
    InputState& st = State();
    for (int i = 0; i < st.slotCount; ++i)
        if (st.slots[i].touch.fingerId == id) return &st.slots[i];
    return nullptr;
}

const Touch* Input::FindTouch(int fingerId) {
    const InputState& st = State();
    for (int i = 0; i < st.count; ++i)
        if (st.touches[i].fingerId == fingerId) return &st.touches[i];
    return nullptr;
}

void Input::BeginFrame() {
    InputState& st = State();
    int w = 0;
    for (int i = 0; i < st.slotCount; ++i) {
        Slot s = st.slots[i];
        // An ended touch has been visible for its frame by now, so its slot is dropped.
        if (s.touch.phase == TouchPhase::Ended || s.touch.phase == TouchPhase::Canceled) continue;
        // A tap that began and ended within one frame reads Began in that frame, Ended in the
        // next, and is gone in the one after.
        if (s.endPending) {
            s.touch.phase = TouchPhase::Ended;
            s.endPending = false;
        } else {
            s.touch.phase = TouchPhase::Stationary;
        }
        s.touch.deltaPosition = {};
        // Closing the gaps keeps the order but can change a touch's index, so follow a finger by
        // its id.
        st.slots[w++] = s;
    }
    st.slotCount = w;
    st.keysDown.fill(false);
    st.inputString.clear();
    Publish();
}

void Input::Publish() {
    InputState& st = State();
    st.count = st.slotCount;
    for (int i = 0; i < st.slotCount; ++i) st.touches[i] = st.slots[i].touch;
}

void Input::TouchDown(int id, Vec2 p) {
    InputState& st = State();
    Slot* s = FindSlot(id);
    if (s && s->touch.phase != TouchPhase::Ended && s->touch.phase != TouchPhase::Canceled) {
        // A down for a finger we think is still down: the platform lost its up. Treat as a move.
        TouchMove(id, p);
        return;
    }
    // A slot that already ended this frame is taken over by the same id, so no id holds two slots.
    if (!s) {
        if (st.slotCount >= kMaxTouches) return; // more fingers than we track: ignore the extra ones
        s = &st.slots[st.slotCount++];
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
    // Several moves in a frame add up: x going 10, 14, 20 gives a delta of 10.
    s->touch.deltaPosition += p - s->touch.position;
    s->touch.position = p;
    // Began outlasts moves in the same frame, otherwise readers would miss the start of the touch.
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
    InputState& st = State();
    auto i = static_cast<size_t>(k);
    // Repeated downs of a held key do not count as new presses. KeyUp leaves keysDown set, so a
    // press and release within one frame is still seen.
    if (!st.keys[i]) st.keysDown[i] = true;
    st.keys[i] = true;
}

void Input::KeyUp(Key k) {
    State().keys[static_cast<size_t>(k)] = false;
}

void Input::Apply(const PlatformEvent& e) {
    using T = PlatformEvent::Type;
    // Event y runs down from the top: on a screen 720 high, 100 becomes 620.
    Vec2 p{e.x, static_cast<float>(screenHeight()) - e.y};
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
    InputState& st = State();
    // Slot contents may stay, as nothing reads past the counts. The screen size is kept.
    st.slotCount = st.count = 0;
    st.keys.fill(false);
    st.keysDown.fill(false);
    st.inputString.clear();
}

} // namespace eng
