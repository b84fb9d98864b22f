// What a UI component implements to hear touches the UI event system delivers to it. A touch
// that lands on a raycast target goes to the first enabled handler on that object or above it.
#pragma once

#include "engine/core/Math.hpp"

namespace eng {

class Canvas;

struct PointerEvent {
    int touchId = 0;
    Vec2 screenPosition{}; // pixels, origin bottom-left
    Vec2 canvasPosition{}; // canvas units of the canvas the touch went down on
    Vec2 delta{};          // screen pixels moved this frame (drag)
    Canvas* canvas = nullptr;
};

class PointerHandler {
public:
    virtual ~PointerHandler() = default;
    virtual void OnPointerDown(const PointerEvent&) {}
    // To the handler the touch went down on, wherever the touch ends.
    virtual void OnPointerUp(const PointerEvent&) {}
    // After the up, when the touch ends over the same handler.
    virtual void OnPointerClick(const PointerEvent&) {}
    // Each frame the pressing touch moves.
    virtual void OnDrag(const PointerEvent&) {}
};

} // namespace eng
