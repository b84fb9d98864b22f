// Layout of a UI object inside its parent's rectangle, in canvas units:
//   anchorMin/anchorMax  corners of the anchor box, as fractions of the parent's rectangle;
//   pivot                the point of this rectangle (0..1) that anchoredPosition places;
//   anchoredPosition     offset of the pivot from the pivot-weighted point of the anchor box;
//   sizeDelta            size added to the anchor box (the whole size when both anchors meet).
// The object's local scale and z rotation apply about the pivot. Its Transform's localPosition
// plays no part in UI layout: move UI objects through anchoredPosition.
#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/Affine2.hpp"

namespace eng {

class Canvas;
class Camera;

class RectTransform : public Component {
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{};
    Vec2 sizeDelta{100, 100};

    // Shorthands for the usual layouts.
    void SetAnchors(Vec2 min, Vec2 max) {
        anchorMin = min;
        anchorMax = max;
    }
    // Anchors and pivot at one point of the parent, with a fixed size.
    void SetFixed(Vec2 anchorAndPivot, Vec2 size, Vec2 position = {}) {
        anchorMin = anchorMax = pivot = anchorAndPivot;
        sizeDelta = size;
        anchoredPosition = position;
    }
    // Fills the parent, inset by the given margins.
    void SetStretch(float left = 0, float bottom = 0, float right = 0, float top = 0) {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {-(left + right), -(bottom + top)};
        anchoredPosition = {left - (left + right) * pivot.x, bottom - (bottom + top) * pivot.y};
    }

    // This rectangle in its own space (origin at the pivot), inside a parent rectangle given in the parent's
    // space.
    Rect RectIn(const Rect& parentRect) const;
    // Own space to the parent's space.
    Affine2 LocalToParent(const Rect& parentRect) const;

    // The same, looked up through the parents. A root canvas object takes the canvas size.
    Rect rect() const;
    Vec2 size() const {
        const Rect r = rect();
        return {r.width, r.height};
    }
    // Own space to canvas units (origin at the canvas's bottom-left).
    Affine2 LocalToCanvas() const;
    // Axis-aligned rectangle in canvas units.
    Rect CanvasRect() const;
    // Axis-aligned rectangle in screen pixels (origin bottom-left), where a touch would hit it;
    // world-space canvases go through `camera` (the main camera when null). Empty without a canvas.
    Rect ScreenRect(const Camera* camera = nullptr) const;
    // The root canvas above (or on) this object, or nullptr.
    Canvas* canvas() const;
    // The nearest RectTransform above this one, or nullptr at a root.
    RectTransform* parentRect() const;

private:
    // The canvas on this object when it is a root canvas, or nullptr.
    const Canvas* RootCanvasHere() const;
    // The nearest RectTransform on an object above, whatever this object is.
    RectTransform* RectAbove() const;
    // rect() and, when asked, LocalToCanvas().
    void Layout(Rect& rect, Affine2* toCanvas) const;
};

} // namespace eng
