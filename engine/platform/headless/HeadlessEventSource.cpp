/*
 * Holds hand-made events in push order until a poll moves them to the caller's list. The
 * shorthands set only the fields their event type uses, leave the others at their defaults and
 * queue the result through Push.
 */
#include "engine/platform/headless/HeadlessEventSource.hpp"

namespace eng {

void HeadlessEventSource::Poll(std::vector<PlatformEvent>& out) {
    // Appended, so events already in `out` stay in front; clearing afterwards keeps an event from
    // being delivered twice.
    out.insert(out.end(), mQueue.begin(), mQueue.end());
    mQueue.clear();
}

static PlatformEvent TouchEvent(PlatformEvent::Type type, int id, float x, float y) {
    PlatformEvent e;
    e.type = type;
    e.id = id;
    e.x = x;
    e.y = y;
    return e;
}

void HeadlessEventSource::PushTouchDown(int id, float x, float y) {
    Push(TouchEvent(PlatformEvent::Type::TouchDown, id, x, y));
}
void HeadlessEventSource::PushTouchMove(int id, float x, float y) {
    Push(TouchEvent(PlatformEvent::Type::TouchMove, id, x, y));
}
void HeadlessEventSource::PushTouchUp(int id, float x, float y) {
    Push(TouchEvent(PlatformEvent::Type::TouchUp, id, x, y));
}

void HeadlessEventSource::PushKey(Key key, bool down) {
    PlatformEvent e;
    e.type = down ? PlatformEvent::Type::KeyDown : PlatformEvent::Type::KeyUp;
    e.key = key;
    Push(e);
}

void HeadlessEventSource::PushText(std::string utf8) {
    PlatformEvent e;
    e.type = PlatformEvent::Type::Text;
    e.text = std::move(utf8);
    Push(e);
}

} // namespace eng
