/*
 * Maps canvas units to the world, the screen or an output, and walks the UI tree through
 * ForEachGraphic to draw it or find what lies under a point. Draw and Raycast share that walk, so
 * what is painted last is also what is hit first. The canvas is on its scene's draw list while
 * enabled, and CollectRoots picks the root canvases out of that list.
 */
#include "engine/ui/Canvas.hpp"

#include <algorithm>

#include "engine/render/Camera.hpp"
#include "engine/render/MeshBatch.hpp"
#include "engine/render/RenderWorld.hpp"
#include "engine/ui/CanvasScaler.hpp"

namespace eng {

void Canvas::OnEnable() {
    RenderWorld& world = RenderWorld::Of(scene());
    // Taken anew at each enabling and before registering, so drawSequence already reports the new
    // number when the canvas joins the list.
    mOrder = world.NextSequence();
    // Room for every canvas there is: switching gauges on in a battle must not allocate.
    world.AddDrawable(*this, sLive);
}

void Canvas::OnDisable() {
    if (RenderWorld* world = RenderWorld::Find(scene())) world->RemoveDrawable(*this);
}

void Canvas::DrawTo(MeshBatch& batch, const Affine2& spaceToOutput) {
    if (renderMode == CanvasRenderMode::WorldSpace) {
        Draw(batch, spaceToOutput * CanvasToWorld());
        return;
    }
    Affine2 toScreen;
    // The result can be ignored: the overlay branch needs no camera and returns true.
    CanvasToScreen(nullptr, toScreen);
    Draw(batch, spaceToOutput * toScreen);
}

bool Canvas::isRootCanvas() const {
    for (SceneObject* o = sceneObject().parent(); o; o = o->parent())
        if (o->GetComponent<Canvas>()) return false;
    return true;
}

float Canvas::scaleFactor() const {
    if (renderMode == CanvasRenderMode::WorldSpace) return 1;
    const auto* scaler = sceneObject().GetComponent<CanvasScaler>();
    if (!scaler || !scaler->enabled()) return 1;
    const float f = scaler->ScaleFactor(Camera::ScreenSizeOf(scene()));
    // size() divides by this factor, so it must stay above zero.
    return f > 0 ? f : 1;
}

Vec2 Canvas::size() const {
    if (renderMode == CanvasRenderMode::ScreenSpaceOverlay)
        return Camera::ScreenSizeOf(scene()) / scaleFactor();
    const auto* rt = sceneObject().GetComponent<RectTransform>();
    return rt ? rt->sizeDelta : Vec2{};
}

Rect Canvas::rootRect() const {
    const Vec2 s = size();
    const auto* rt = sceneObject().GetComponent<RectTransform>();
    // An overlay canvas is laid out from its bottom-left corner, so canvas units and its own space agree.
    const Vec2 pivot = renderMode == CanvasRenderMode::WorldSpace && rt ? rt->pivot : Vec2{0, 0};
    // A world canvas of 400 by 200 with its pivot at 0.5, 0.5 gives {-200, -100, 400, 200}.
    return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

Affine2 Canvas::CanvasToWorld() const {
    const Rect r = rootRect();
    // The right-hand step runs first: canvas point (0, 0), the bottom-left corner, moves to that
    // corner in the object's own space, and then the object's transform places it in the world.
    return Affine2::FromTransform(transform()) * Affine2::Translate({r.x, r.y});
}

bool Canvas::CanvasToScreen(const Camera* camera, Affine2& out) const {
    if (renderMode == CanvasRenderMode::ScreenSpaceOverlay) {
        const float f = scaleFactor();
        out = Affine2::Scale({f, f});
        return true;
    }
    if (!camera) return false;
    out = camera->WorldToScreen() * CanvasToWorld();
    return true;
}

bool Canvas::ScreenToCanvas(Vec2 screen, const Camera* camera, Vec2& out) const {
    Affine2 m;
    if (!CanvasToScreen(camera, m)) return false;
    // With an overlay factor of 2, screen point (300, 100) becomes canvas point (150, 50).
    out = m.Inverse().Apply(screen);
    return true;
}

void Canvas::Draw(MeshBatch& batch, const Affine2& canvasToOutput) {
    ForEachGraphic([&](Graphic& g, const UINode& node) {
        Color c = g.color * g.tint;
        c.a *= node.alpha;
        // Raycast has no such test, so a fully faded graphic can still take touches unless
        // raycastTarget or a group's blocksRaycasts is off.
        if (c.a <= 0) return;
        batch.SetTransform(canvasToOutput * node.localToCanvas);
        g.Populate(batch, node.rect, c);
    });
}

bool Canvas::Raycast(Vec2 canvasPoint, UIRaycastHit& hit) {
    bool found = false;
    ForEachGraphic([&](Graphic& g, const UINode& node) {
        if (!g.raycastTarget || !node.blocksRaycasts) return;
        const Vec2 local = node.localToCanvas.Inverse().Apply(canvasPoint);
        if (!g.HitTest(local, node.rect)) return;
        // Drawn later means on top: the last hit wins.
        hit.graphic = &g;
        hit.canvas = this;
        hit.canvasPosition = canvasPoint;
        found = true;
    });
    return found;
}

void Canvas::CollectRoots(const Scene& scene, CanvasRenderMode mode, std::vector<Canvas*>& out) {
    out.clear();
    const RenderWorld* world = RenderWorld::Find(scene);
    if (!world) return;
    for (Drawable* d : world->drawables())
        if (auto* c = dynamic_cast<Canvas*>(d); c && c->renderMode == mode && c->isRootCanvas())
            out.push_back(c);
    // std::sort does not keep equal elements in order, so mOrder settles ties in sortingOrder.
    std::sort(out.begin(), out.end(), [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->mOrder < b->mOrder;
    });
}

} // namespace eng
