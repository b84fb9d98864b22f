// A root of UI. A screen-space overlay canvas covers the screen (its size in canvas units is the
// screen size divided by its CanvasScaler's factor) and is drawn after the world, in
// sortingOrder. A world-space canvas is sized by its RectTransform's sizeDelta, placed by its
// Transform (scale it down, e.g. 0.01, to turn canvas units into world units) and drawn with the
// world through the camera: after sprites of a lower or equal sortingOrder, before higher ones.
//
// Graphics below a canvas are drawn in hierarchy order (parents before children, siblings in
// order), so later ones cover earlier ones. A Canvas under another canvas is a plain UI node.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Component.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Affine2.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace eng {

class Camera;
class MeshBatch;

enum class CanvasRenderMode : uint8_t { ScreenSpaceOverlay, WorldSpace };

// Where a UI object is while its canvas is walked.
struct UINode {
    Affine2 localToCanvas;
    Rect rect;       // own space
    float alpha = 1; // product of the canvas groups above
    bool interactable = true;
    bool blocksRaycasts = true;
};

struct UIRaycastHit {
    Graphic* graphic = nullptr;
    Canvas* canvas = nullptr;
    Vec2 canvasPosition{};
};

class Canvas : public Component, public Drawable {
public:
    Canvas() { ++sLive; }
    ~Canvas() override { --sLive; }
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;

    bool isRootCanvas() const;
    // Canvas units per screen pixel's inverse: the CanvasScaler's factor (1 without one, and for world
    // canvases).
    float scaleFactor() const;
    // Size in canvas units.
    Vec2 size() const;
    // The root rectangle in the canvas object's own space (origin at its pivot).
    Rect rootRect() const;
    // Canvas units to world units (world-space canvases).
    Affine2 CanvasToWorld() const;
    // Canvas units to screen pixels (origin bottom-left). A world canvas needs a camera; false without.
    bool CanvasToScreen(const Camera* camera, Affine2& out) const;
    bool ScreenToCanvas(Vec2 screen, const Camera* camera, Vec2& out) const;

    // Visits every enabled graphic under active objects, in draw order: f(Graphic&, const UINode&).
    template <class F> void ForEachGraphic(F&& f) {
        UINode root;
        const Rect r = rootRect();
        root.rect = r;
        root.localToCanvas = Affine2::Translate({-r.x, -r.y});
        Walk(sceneObject(), root, f, true);
    }
    // Draws the canvas; `canvasToOutput` maps canvas units to output pixels.
    void Draw(MeshBatch& batch, const Affine2& canvasToOutput);
    // The top-most raycast target under a canvas point, honouring canvas groups.
    bool Raycast(Vec2 canvasPoint, UIRaycastHit& hit);

    uint64_t registrationOrder() const { return mOrder; }
    // Root canvases of `scene` with this mode, in draw order (sortingOrder, then enabling order).
    static void CollectRoots(const Scene& scene, CanvasRenderMode mode, std::vector<Canvas*>& out);

    void OnEnable() override;
    void OnDisable() override;

    // What the renderer sees of it.
    Space drawSpace() const override {
        return renderMode == CanvasRenderMode::WorldSpace ? Space::World : Space::Screen;
    }
    int drawOrder() const override { return sortingOrder; }
    uint64_t drawSequence() const override { return mOrder; }
    bool drawsItself() const override { return isRootCanvas(); }
    void DrawTo(MeshBatch& batch, const Affine2& spaceToOutput) override;

private:
    template <class F> static void Walk(SceneObject& o, const UINode& parent, F& f, bool isRoot) {
        if (!o.activeInHierarchy()) return;
        UINode node = parent;
        for (const auto& c : o.components()) {
            if (!isRoot)
                if (auto* rt = dynamic_cast<RectTransform*>(c.get())) {
                    node.localToCanvas = parent.localToCanvas * rt->LocalToParent(parent.rect);
                    node.rect = rt->RectIn(parent.rect);
                }
            if (auto* g = dynamic_cast<CanvasGroup*>(c.get()); g && g->enabled()) {
                node.alpha *= g->alpha;
                node.interactable = node.interactable && g->interactable;
                node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts;
            }
        }
        for (const auto& c : o.components())
            if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->enabled()) f(*g, node);
        for (size_t i = 0; i < o.childCount(); ++i) Walk(*o.child(i), node, f, false);
    }

    // Canvases in existence on this thread, enabled or not: room to keep on the draw list.
    static inline thread_local size_t sLive = 0;
    uint64_t mOrder = 0;
};

} // namespace eng
