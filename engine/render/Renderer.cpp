/*
 * Draws a frame in two passes into one MeshBatch: world items through the camera, then
 * screen-space drawables on top. Each pass copies what it needs from the RenderWorld lists into a
 * vector of its own and sorts that, leaving the shared lists alone. The geometry goes to the
 * device at the batch's End, so the order of adding decides what covers what.
 */
#include "engine/render/Renderer.hpp"

#include <algorithm>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Drawable.hpp"
#include "engine/render/GlyphCache.hpp"
#include "engine/render/RenderWorld.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextureAtlas.hpp"

namespace eng {

Renderer::Renderer(Scene& scene, RenderDevice& device, TextureAtlas& atlas, TextRasterizer* text)
    : mScene(scene), mWorldLists(RenderWorld::Of(scene)), mDevice(device), mAtlas(atlas),
      mBatch(device, &atlas) {
    if (text) mGlyphs = std::make_unique<GlyphCache>(atlas, *text);
    mBatch.SetGlyphs(mGlyphs.get());
    mWorld.reserve(1024);
    mOverlay.reserve(16);
    mWorldLists.renderer = this;
    TakeScreenSize();
}

Renderer::~Renderer() {
    // A newer renderer of the same scene may have taken the place, and must stay registered.
    if (mWorldLists.renderer == this) mWorldLists.renderer = nullptr;
}

// The scene is shown on the device's output: its screen is that size, from the start and after
// every change of the window.
void Renderer::TakeScreenSize() {
    const int w = mDevice.width(), h = mDevice.height();
    if (w > 0 && h > 0) mScene.SetScreenSize(w, h);
}

Renderer* Renderer::Of(const Scene& scene) {
    const RenderWorld* world = RenderWorld::Find(scene);
    return world ? world->renderer : nullptr;
}

Camera* Renderer::camera() const {
    // A chosen camera that is disabled gives way to the scene's first one, and takes over again
    // once enabled.
    if (mCamera && mCamera->isActiveAndEnabled()) return mCamera;
    return Camera::FirstOf(mScene);
}

void Renderer::Render() {
    TakeScreenSize();
    mDevice.stats() = {};
    mFrame = {};
    mAtlas.Upload();
    Camera* cam = camera();
    const int w = mDevice.width(), h = mDevice.height();
    // The batch clears the output when it sends the frame, to a colour the frame may change.
    mBatch.Begin(w, h, cam ? cam->backgroundColor : Color::Black());
    // Screen pixels (origin bottom-left, in Input's units) to output pixels (origin top-left).
    const Vec2 screen = Camera::ScreenSizeOf(mScene);
    // Scales and turns y over: with a 960×540 screen on a 1920×1080 output, (0, 0) lands on (0,
    // 1080) and (960, 540) on (1920, 0).
    const Affine2 screenToOutput{static_cast<float>(w) / screen.x,  0, 0,
                                 -static_cast<float>(h) / screen.y, 0, static_cast<float>(h)};

    if (cam) {
        mWorld.clear();
        for (SpriteRenderer* s : mWorldLists.sprites())
            if (s->sprite.valid()) mWorld.push_back({s->sortingOrder, 0, s->registrationOrder(), s});
        for (Drawable* d : mWorldLists.drawables())
            if (d->drawSpace() == Drawable::Space::World && d->drawsItself())
                mWorld.push_back({d->drawOrder(), 1, d->drawSequence(), d});
        // RemoveSprite shuffles the sprite list, so ties must go by sequence number and not by
        // place in the list. Kind is compared before it: at equal order a sprite with sequence 9
        // still comes before a drawable with sequence 3.
        std::sort(mWorld.begin(), mWorld.end(), [](const WorldItem& a, const WorldItem& b) {
            if (a.order != b.order) return a.order < b.order;
            if (a.kind != b.kind) return a.kind < b.kind;
            return a.seq < b.seq;
        });
        const Affine2 worldToOutput = screenToOutput * cam->WorldToScreen();
        for (const WorldItem& it : mWorld) {
            // kind also tells which pointer type went into the void*; it must be cast back to that
            // same type.
            if (it.kind == 0) {
                DrawSprite(*static_cast<SpriteRenderer*>(it.item), worldToOutput);
            } else {
                static_cast<Drawable*>(it.item)->DrawTo(mBatch, worldToOutput);
                ++mFrame.canvases;
            }
        }
    }

    mOverlay.clear();
    for (Drawable* d : mWorldLists.drawables())
        if (d->drawSpace() == Drawable::Space::Screen && d->drawsItself()) mOverlay.push_back(d);
    std::sort(mOverlay.begin(), mOverlay.end(), [](const Drawable* a, const Drawable* b) {
        return a->drawOrder() != b->drawOrder() ? a->drawOrder() < b->drawOrder()
                                                : a->drawSequence() < b->drawSequence();
    });
    for (Drawable* d : mOverlay) {
        d->DrawTo(mBatch, screenToOutput);
        ++mFrame.canvases;
    }
    mBatch.End();
}

// The flips stand rightmost, so they act on local units before the transform and mirror about the
// pivot, which is the local origin. A sprite 4 units wide with pivot x 0.25 spans -1..3, and flipX
// makes that -3..1.
void Renderer::DrawSprite(SpriteRenderer& s, const Affine2& worldToOutput) {
    Affine2 m = worldToOutput * Affine2::FromTransform(s.transform());
    if (s.flipX) m = m * Affine2::Scale({-1, 1});
    if (s.flipY) m = m * Affine2::Scale({1, -1});
    mBatch.SetTransform(m);
    const Sprite& sp = s.sprite;
    if (mBatch.AddRect(sp.texture, s.localBounds(), sp.u0, sp.v0, sp.u1, sp.v1, s.color.ToRgba8()))
        ++mFrame.sprites;
    else
        ++mFrame.culled;
}

} // namespace eng
