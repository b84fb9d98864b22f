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

Affine2 RectTransform::LocalToParent(const Rect& p) const {
    const float ax = math::Lerp(anchorMin.x, anchorMax.x, pivot.x);
    const float ay = math::Lerp(anchorMin.y, anchorMax.y, pivot.y);
    const Vec2 at{p.x + p.width * ax + anchoredPosition.x, p.y + p.height * ay + anchoredPosition.y};
    const Vec3 s = transform().localScale();
    return Affine2::Trs(at, transform().localEulerAngles().z, {s.x, s.y});
}

bool RectTransform::IsCanvasRoot() const {
    const Canvas* c = sceneObject().GetComponent<Canvas>();
    return c && c->isRootCanvas();
}

RectTransform* RectTransform::parentRect() const {
    if (IsCanvasRoot()) return nullptr;
    for (SceneObject* o = sceneObject().parent(); o; o = o->parent())
        if (auto* rt = o->GetComponent<RectTransform>()) return rt;
    return nullptr;
}

Canvas* RectTransform::canvas() const {
    for (SceneObject* o = &sceneObject(); o; o = o->parent())
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->isRootCanvas()) return c;
    return nullptr;
}

Rect RectTransform::rect() const {
    if (IsCanvasRoot()) return sceneObject().GetComponent<Canvas>()->rootRect();
    const RectTransform* p = parentRect();
    return RectIn(p ? p->rect() : Rect{});
}

Affine2 RectTransform::LocalToCanvas() const {
    if (IsCanvasRoot()) {
        const Rect r = rect();
        return Affine2::Translate({-r.x, -r.y});
    }
    const RectTransform* p = parentRect();
    if (!p) return LocalToParent(Rect{});
    return p->LocalToCanvas() * LocalToParent(p->rect());
}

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
    return Bounds(LocalToCanvas(), rect());
}

Rect RectTransform::ScreenRect(const Camera* camera) const {
    const Canvas* c = canvas();
    Affine2 toScreen;
    if (!c || !c->CanvasToScreen(camera ? camera : Camera::main(), toScreen)) return {};
    return Bounds(toScreen * LocalToCanvas(), rect());
}

} // namespace eng
