#include "engine/render/Renderer.hpp"

#include <algorithm>

#include "engine/core/Scene.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/GlyphCache.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextureAtlas.hpp"
#include "engine/ui/Canvas.hpp"

namespace eng {

Renderer::Renderer(Scene& scene, RenderDevice& device, TextureAtlas& atlas, TextRasterizer* text)
    : mScene(scene), mDevice(device), mAtlas(atlas), mBatch(device, &atlas) {
    if (text) mGlyphs = std::make_unique<GlyphCache>(atlas, *text);
    mBatch.SetGlyphs(mGlyphs.get());
    mWorld.reserve(1024);
    mCanvases.reserve(16);
    sRenderers.push_back(this);
    TakeScreenSize();
}

// The scene is shown on the device's output: its screen is that size, from the start and after
// every change of the window.
void Renderer::TakeScreenSize() {
    const int w = mDevice.width(), h = mDevice.height();
    if (w > 0 && h > 0) mScene.SetScreenSize(w, h);
}

Renderer::~Renderer() {
    sRenderers.erase(std::find(sRenderers.begin(), sRenderers.end(), this));
}

Renderer* Renderer::Of(const Scene& scene) {
    for (Renderer* r : sRenderers)
        if (&r->mScene == &scene) return r;
    return nullptr;
}

Camera* Renderer::camera() const {
    if (mCamera && mCamera->isActiveAndEnabled()) return mCamera;
    return Camera::FirstOf(mScene);
}

void Renderer::Render() {
    TakeScreenSize();
    mDevice.stats() = {};
    mFrame = {};
    mAtlas.Upload();
    Camera* cam = camera();
    mDevice.Clear(cam ? cam->backgroundColor : Color::Black());

    const int w = mDevice.width(), h = mDevice.height();
    mBatch.Begin(w, h);
    // Screen pixels (origin bottom-left, in Input's units) to output pixels (origin top-left).
    const Vec2 screen = Camera::ScreenSize();
    const Affine2 screenToOutput{static_cast<float>(w) / screen.x,  0, 0,
                                 -static_cast<float>(h) / screen.y, 0, static_cast<float>(h)};

    if (cam) {
        mWorld.clear();
        for (SpriteRenderer* s : SpriteRenderer::Registered())
            if (&s->scene() == &mScene && s->sprite.valid())
                mWorld.push_back({s->sortingOrder, 0, s->registrationOrder(), s});
        Canvas::CollectRoots(mScene, CanvasRenderMode::WorldSpace, mCanvases);
        for (Canvas* c : mCanvases) mWorld.push_back({c->sortingOrder, 1, c->registrationOrder(), c});
        std::sort(mWorld.begin(), mWorld.end(), [](const WorldItem& a, const WorldItem& b) {
            if (a.order != b.order) return a.order < b.order;
            if (a.kind != b.kind) return a.kind < b.kind;
            return a.seq < b.seq;
        });
        const Affine2 worldToOutput = screenToOutput * cam->WorldToScreen();
        for (const WorldItem& it : mWorld) {
            if (it.kind == 0) {
                DrawSprite(*static_cast<SpriteRenderer*>(it.item), worldToOutput);
            } else {
                auto* c = static_cast<Canvas*>(it.item);
                c->Draw(mBatch, worldToOutput * c->CanvasToWorld());
                ++mFrame.canvases;
            }
        }
    }

    Canvas::CollectRoots(mScene, CanvasRenderMode::ScreenSpaceOverlay, mCanvases);
    for (Canvas* c : mCanvases) {
        Affine2 toScreen;
        c->CanvasToScreen(nullptr, toScreen);
        c->Draw(mBatch, screenToOutput * toScreen);
        ++mFrame.canvases;
    }
    mBatch.End();
}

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
