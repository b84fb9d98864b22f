// Draws one scene from its RenderWorld: the world through the camera (sprite renderers and
// world-space drawables such as canvases, by sortingOrder, then by enabling order; sprites outside
// the view are skipped), then the screen-space drawables by their order. Geometry is batched by texture, so
// with one atlas a frame is one or two draw calls. Works without UI (world only) and without a camera
// (overlay canvases only). Buffers are reused: a steady frame allocates nothing.
//
//   TextureAtlas atlas(device);
//   Renderer renderer(scene, device, atlas, &textRasterizer);
//   scene.SetDrawHook([&] { renderer.Render(); device.Present(); });
//
// Render() resets the device's stats first, so after it they hold this frame's draw calls.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/MeshBatch.hpp"

namespace eng {

class Scene;
class Camera;
class Drawable;
class RenderWorld;
class SpriteRenderer;
class TextureAtlas;
class TextRasterizer;
class GlyphCache;
class RenderDevice;

class Renderer {
public:
    Renderer(Scene& scene, RenderDevice& device, TextureAtlas& atlas, TextRasterizer* text = nullptr);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // The renderer drawing `scene`, or nullptr.
    static Renderer* Of(const Scene& scene);

    // Clears to the camera's background (black without a camera) and draws the frame; the caller presents.
    void Render();

    // The camera to draw through; nullptr (the default) means the scene's first enabled camera.
    void SetCamera(Camera* camera) { mCamera = camera; }
    Camera* camera() const;

    GlyphCache* glyphs() const { return mGlyphs.get(); }
    TextureAtlas& atlas() const { return mAtlas; }
    Scene& scene() const { return mScene; }

    struct FrameStats {
        int sprites = 0; // drawn
        int culled = 0;  // outside the view
        int canvases = 0;
    };
    const FrameStats& lastFrame() const { return mFrame; }

private:
    struct WorldItem {
        int order;
        uint8_t kind; // 0 sprite, 1 drawable: drawables follow sprites of the same order
        uint64_t seq;
        void* item;
    };
    void DrawSprite(SpriteRenderer& s, const Affine2& worldToOutput);
    void TakeScreenSize();

    Scene& mScene;
    RenderWorld& mWorldLists;
    RenderDevice& mDevice;
    TextureAtlas& mAtlas;
    std::unique_ptr<GlyphCache> mGlyphs;
    MeshBatch mBatch;
    Camera* mCamera = nullptr;
    FrameStats mFrame;
    std::vector<WorldItem> mWorld;
    std::vector<Drawable*> mOverlay;
};

} // namespace eng
