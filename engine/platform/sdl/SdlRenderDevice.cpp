#include "engine/platform/sdl/SdlRenderDevice.hpp"

#include <SDL.h>

#include <string>

#include "engine/core/Log.hpp"

namespace eng {

SdlRenderDevice::~SdlRenderDevice() {
    Detach();
}

void SdlRenderDevice::Attach(SDL_Renderer* renderer) {
    Detach();
    mRenderer = renderer;
    // Untextured triangles blend with straight alpha, like the textured ones.
    SDL_SetRenderDrawBlendMode(mRenderer, SDL_BLENDMODE_BLEND);
}

void SdlRenderDevice::Detach() {
    for (SDL_Texture* t : mTextures)
        if (t) SDL_DestroyTexture(t);
    mTextures.clear();
    mFreeIds.clear();
    mRenderer = nullptr;
}

size_t SdlRenderDevice::textureCount() const {
    size_t n = 0;
    for (SDL_Texture* t : mTextures) n += t != nullptr;
    return n;
}

TextureId SdlRenderDevice::CreateTexture(int width, int height) {
    if (!mRenderer) return 0;
    // RGBA32 names the byte order r, g, b, a in memory on every endianness: our pixel layout.
    SDL_Texture* t =
        SDL_CreateTexture(mRenderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width, height);
    if (!t) {
        Log::Error("render: cannot create a " + std::to_string(width) + "x" + std::to_string(height) +
                   " texture: " + SDL_GetError());
        return 0;
    }
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    TextureId id;
    if (!mFreeIds.empty()) {
        id = mFreeIds.back();
        mFreeIds.pop_back();
        mTextures[id - 1] = t;
    } else {
        mTextures.push_back(t);
        id = static_cast<TextureId>(mTextures.size());
    }
    return id;
}

void SdlRenderDevice::UpdateTexture(TextureId id, int x, int y, int width, int height, const uint8_t* rgba,
                                    int pitch) {
    if (id == 0 || id > mTextures.size() || !mTextures[id - 1] || width <= 0 || height <= 0) return;
    const SDL_Rect r{x, y, width, height};
    if (SDL_UpdateTexture(mTextures[id - 1], &r, rgba, pitch) != 0)
        Log::Error(std::string("render: texture update failed: ") + SDL_GetError());
}

void SdlRenderDevice::DestroyTexture(TextureId id) {
    if (id == 0 || id > mTextures.size() || !mTextures[id - 1]) return;
    SDL_DestroyTexture(mTextures[id - 1]);
    mTextures[id - 1] = nullptr;
    mFreeIds.push_back(id);
}

void SdlRenderDevice::Clear(Color color) {
    if (!mRenderer) return;
    const uint32_t c = color.ToRgba8();
    SDL_SetRenderDrawColor(mRenderer, c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF, c >> 24);
    // SDL clears the whole target whatever the clip; the clip is dropped so a frame starts clean.
    SDL_RenderSetClipRect(mRenderer, nullptr);
    SDL_RenderClear(mRenderer);
}

void SdlRenderDevice::SetClip(std::optional<RectInt> clip) {
    if (!mRenderer) return;
    if (!clip) {
        SDL_RenderSetClipRect(mRenderer, nullptr);
        return;
    }
    // An empty clip still has to clip everything; SDL reads a 0-size rect as "no clip".
    const SDL_Rect r{clip->x, clip->y, clip->width > 0 ? clip->width : 0,
                     clip->height > 0 ? clip->height : 0};
    if (r.w == 0 || r.h == 0) {
        const SDL_Rect nowhere{-2, -2, 1, 1};
        SDL_RenderSetClipRect(mRenderer, &nowhere);
        return;
    }
    SDL_RenderSetClipRect(mRenderer, &r);
}

void SdlRenderDevice::DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                                    const uint32_t* indices, int indexCount) {
    if (!mRenderer || vertexCount <= 0 || indexCount < 3) return;
    SDL_Texture* t = (texture != 0 && texture <= mTextures.size()) ? mTextures[texture - 1] : nullptr;
    static_assert(sizeof(SDL_Color) == sizeof(uint32_t), "our rgba8 colour is read as SDL_Color in place");
    constexpr int stride = sizeof(Vertex);
    const int rc = SDL_RenderGeometryRaw(mRenderer, t, &vertices[0].x, stride,
                                         reinterpret_cast<const SDL_Color*>(&vertices[0].color), stride,
                                         &vertices[0].u, stride, vertexCount, indices, indexCount, 4);
    if (rc != 0) {
        static bool reported = false;
        if (!reported) Log::Error(std::string("render: geometry refused: ") + SDL_GetError());
        reported = true;
        return;
    }
    ++mStats.drawCalls;
    mStats.triangles += indexCount / 3;
}

void SdlRenderDevice::Present() {
    if (mRenderer) SDL_RenderPresent(mRenderer);
}

int SdlRenderDevice::width() const {
    int w = 0, h = 0;
    if (mRenderer) SDL_GetRendererOutputSize(mRenderer, &w, &h);
    return w;
}

int SdlRenderDevice::height() const {
    int w = 0, h = 0;
    if (mRenderer) SDL_GetRendererOutputSize(mRenderer, &w, &h);
    return h;
}

bool SdlRenderDevice::ReadPixels(std::vector<uint8_t>& rgba) {
    if (!mRenderer) return false;
    const int w = width(), h = height();
    if (w <= 0 || h <= 0) return false;
    rgba.resize(static_cast<size_t>(w) * h * 4);
    // The clip would limit the read to its rectangle.
    SDL_Rect clip;
    SDL_RenderGetClipRect(mRenderer, &clip);
    const bool clipped = SDL_RenderIsClipEnabled(mRenderer);
    SDL_RenderSetClipRect(mRenderer, nullptr);
    const bool ok = SDL_RenderReadPixels(mRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
    if (clipped) SDL_RenderSetClipRect(mRenderer, &clip);
    if (!ok) Log::Error(std::string("render: cannot read pixels: ") + SDL_GetError());
    return ok;
}

} // namespace eng
