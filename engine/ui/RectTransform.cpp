/*
 * Turns anchors, pivot and size into rectangles and matrices by walking from an object up to its
 * root canvas. RectIn and LocalToParent solve one level against a given parent rectangle; Layout
 * recurses to the top and applies them on the way back down, multiplying the matrices. The public
 * queries are views of that one walk. Nothing is cached, so a query costs a walk up the parents
 * and reflects the fields as they are now.
 */
#include "engine/ui/RectTransform.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"

namespace eng {

Rect RectTransform::RectIn(const Rect& p) const {
    const float w = p.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    const float h = p.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    return {-pivot.x * w, -pivot.y * h, w, h};
}

// The pivot picks the point inside the anchor box: anchors 0.2 and 0.6 with pivot 0.5 give ax =
// 0.4 of the parent's width.
Affine2 RectTransform::LocalToParent(const Rect& p) const {
    const float ax = math::Lerp(anchorMin.x, anchorMax.x, pivot.x);
    const float ay = math::Lerp(anchorMin.y, anchorMax.y, pivot.y);
    const Vec2 at{p.x + p.width * ax + anchoredPosition.x, p.y + p.height * ay + anchoredPosition.y};
    const Vec3 s = transform().localScale();
    return Affine2::Trs(at, transform().localRotation().EulerAngleZ(), {s.x, s.y});
}

const Canvas* RectTransform::RootCanvasHere() const {
    const Canvas* c = sceneObject().GetComponent<Canvas>();
    return c && c->isRootCanvas() ? c : nullptr;
}

// Objects without a RectTransform are stepped over, so their own transforms add nothing to the
// layout.
RectTransform* RectTransform::RectAbove() const {
    for (SceneObject* o = sceneObject().parent(); o; o = o->parent())
        if (auto* rt = o->GetComponent<RectTransform>()) return rt;
    return nullptr;
}

RectTransform* RectTransform::parentRect() const {
    return RootCanvasHere() ? nullptr : RectAbove();
}

Canvas* RectTransform::canvas() const {
    for (SceneObject* o = &sceneObject(); o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->isRootCanvas()) return c;
    return nullptr;
}

// One walk up the parents for both: asked one after the other, each level would look its parent's
// rectangle up again from the top, with two component lookups per level every time.
void RectTransform::Layout(Rect& rect, Affine2* toCanvas) const {
    if (const Canvas* c = RootCanvasHere()) {
        rect = c->rootRect();
        // Moves the canvas rectangle's bottom-left corner to (0, 0): a rectangle starting at x =
        // -960 is shifted by +960.
        if (toCanvas) *toCanvas = Affine2::Translate({-rect.x, -rect.y});
        return;
    }
    const RectTransform* p = RectAbove();
    if (!p) {
        rect = RectIn(Rect{});
        if (toCanvas) *toCanvas = LocalToParent(Rect{});
        return;
    }
    Rect parent;
    Affine2 parentToCanvas;
    p->Layout(parent, toCanvas ? &parentToCanvas : nullptr);
    rect = RectIn(parent);
    if (toCanvas) *toCanvas = parentToCanvas * LocalToParent(parent);
}

Rect RectTransform::rect() const {
    Rect r;
    Layout(r, nullptr);
    return r;
}

Affine2 RectTransform::LocalToCanvas() const {
    Rect r;
    Affine2 m;
    Layout(r, &m);
    return m;
}

// All four corners are needed because m may rotate: a 2 by 2 square turned 45 degrees has bounds
// about 2.83 wide.
static Rect Bounds(const Affine2& m, const Rect& r) {
    const Vec2 q[4] = {m.Apply({r.x, r.y}), m.Apply({r.xMax(), r.y}), m.Apply({r.xMax(), r.yMax()}),
                       m.Apply({r.x, r.yMax()})};
    float x0 = q[0].x, x1 = q[0].x, y0 = q[0].y, y1 = q[0].y;
    for (const Vec2& v : q) {
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect RectTransform::CanvasRect() const {
    Rect r;
    Affine2 m;
    Layout(r, &m);
    return Bounds(m, r);
}

Rect RectTransform::ScreenRect(const Camera* camera) const {
    const Canvas* c = canvas();
    Affine2 toScreen;
    if (!c || !c->CanvasToScreen(camera ? camera : Camera::main(), toScreen)) return {};
    Rect r;
    Affine2 m;
    Layout(r, &m);
    return Bounds(toScreen * m, r);
}

} // namespace eng
