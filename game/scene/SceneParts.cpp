/*
 * Small helpers that attach a component to a scene object, give it starting values and return it
 * for further changes. Child creates the object, and the others then dress it. Apart from Rect,
 * calling a helper twice on one object adds a second component instead of reusing the first.
 */
#include "game/scene/SceneParts.hpp"

#include "engine/core/Scene.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"

namespace parts {

eng::SceneObject* Child(eng::SceneObject& parent, const std::string& name, eng::Vec3 localPosition) {
    eng::SceneObject* o = parent.scene().CreateObject(name, &parent);
    o->transform().SetLocalPosition(localPosition);
    return o;
}

eng::SpriteRenderer* Sprite(eng::SceneObject& o, const eng::Sprite* s, int order, eng::Color c) {
    auto* r = o.AddComponent<eng::SpriteRenderer>();
    // A null sprite is allowed and leaves the renderer's default in place.
    if (s) r->sprite = *s;
    r->sortingOrder = order;
    r->color = c;
    return r;
}

eng::Collider2D* Circle(eng::SceneObject& o, float radius, int layer, const char* tag) {
    o.SetLayer(layer);
    // With a null tag the object keeps the tag it had, while the layer is set either way.
    if (tag) o.SetTag(tag);
    return o.AddComponent<eng::Collider2D>(
        eng::Collider2DDef{.shape = eng::ColliderShape::Circle, .radius = radius});
}

eng::Collider2D* Box(eng::SceneObject& o, eng::Vec2 size, int layer, const char* tag) {
    o.SetLayer(layer);
    if (tag) o.SetTag(tag);
    return o.AddComponent<eng::Collider2D>(
        eng::Collider2DDef{.shape = eng::ColliderShape::Box, .size = size});
}

eng::RectTransform* Rect(eng::SceneObject& o, eng::Vec2 anchor, eng::Vec2 size, eng::Vec2 position) {
    // An existing rectangle is reused, so Rect can be called again to lay the same object out
    // afresh.
    auto* rt = o.GetComponent<eng::RectTransform>();
    if (!rt) rt = o.AddComponent<eng::RectTransform>();
    rt->SetFixed(anchor, size, position);
    return rt;
}

eng::Image* Image(eng::SceneObject& o, const eng::Sprite* s, eng::Color c, bool raycast) {
    auto* img = o.AddComponent<eng::Image>();
    if (s) img->sprite = *s;
    // Pictures made to stretch (panels, buttons, bars) keep their corners.
    if (s && !s->border.empty()) img->type = eng::Image::Type::Sliced;
    img->color = c;
    img->raycastTarget = raycast;
    return img;
}

eng::Image* Picture(eng::SceneObject& o) {
    // Passing no sprite also skips the sliced check in Image, so the type stays at its default
    // whatever picture is set later.
    eng::Image* img = Image(o, nullptr);
    img->preserveAspect = true;
    img->SetEnabled(false);
    return img;
}

eng::TextLabel* Text(eng::SceneObject& o, const std::string& text, float size, eng::Color c) {
    auto* t = o.AddComponent<eng::TextLabel>(text, size);
    t->color = c;
    t->raycastTarget = false;
    t->alignment = eng::TextAlignment::MiddleCenter;
    t->wrap = false;
    return t;
}

} // namespace parts
