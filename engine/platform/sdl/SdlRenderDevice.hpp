// The render device of the desktop: an SDL2 renderer drawing the engine's textured coloured
// triangles with SDL_RenderGeometryRaw straight from our vertex layout (no copy per frame).
#pragma once

#include <vector>

#include "engine/platform/RenderDevice.hpp"
#include "engine/platform/TextureSlots.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace eng {

class SdlRenderDevice : public RenderDevice {
public:
    SdlRenderDevice() = default;
    ~SdlRenderDevice() override;
    SdlRenderDevice(const SdlRenderDevice&) = delete;
    SdlRenderDevice& operator=(const SdlRenderDevice&) = delete;

    // Takes over drawing to `renderer` (owned by the caller, which outlives this device's use of it).
    void Attach(SDL_Renderer* renderer);
    // Frees every texture; the renderer itself is left to its owner.
    void Detach();

    TextureId CreateTexture(int width, int height) override;
    void UpdateTexture(TextureId id, int x, int y, int width, int height, const uint8_t* rgba,
                       int pitch) override;
    void DestroyTexture(TextureId id) override;
    void Clear(Color color) override;
    void SetClip(std::optional<RectInt> clip) override;
    void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const uint32_t* indices,
                       int indexCount) override;
    void Present() override;
    int width() const override;
    int height() const override;
    // The frame drawn since the last Clear, before it is presented.
    bool ReadPixels(std::vector<uint8_t>& rgba) override;

    // Off-screen nothing paces the frames: a GL driver would queue frame after frame of work in
    // memory (hundreds of megabytes a minute). Waiting for the driver every few frames keeps it flat.
    void SetWaitEachFrame(bool on) { mWaitEachFrame = on; }

    SDL_Renderer* renderer() const { return mRenderer; }
    size_t textureCount() const;

private:
    SDL_Renderer* mRenderer = nullptr;
    TextureSlots<SDL_Texture*> mTextures;
    // Triangles cut at the output's edge (see DrawTriangles); kept between frames.
    std::vector<Vertex> mClipVertices;
    std::vector<uint32_t> mClipIndices;
    bool mReportedGeometryError = false;
    bool mSoftware = false; // SDL's software renderer, which needs big textured triangles cut up
    bool mWaitEachFrame = false;
    int mFramesSinceWait = 0;
};

} // namespace eng
