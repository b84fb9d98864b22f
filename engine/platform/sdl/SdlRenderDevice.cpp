#include "engine/platform/sdl/SdlRenderDevice.hpp"

#include <SDL.h>

#include <algorithm>
#include <string>

#include "engine/core/Assert.hpp"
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
    SDL_RendererInfo info{};
    mSoftware =
        renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

void SdlRenderDevice::Detach() {
    mTextures.Clear([](SDL_Texture* t) { SDL_DestroyTexture(t); });
    mRenderer = nullptr;
}

size_t SdlRenderDevice::textureCount() const {
    return mTextures.count();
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
    return mTextures.Add(t);
}

void SdlRenderDevice::UpdateTexture(TextureId id, int x, int y, int width, int height, const uint8_t* rgba,
                                    int pitch) {
    SDL_Texture* t = mTextures.Get(id);
    if (!ENG_ASSERT(t, "bad texture id")) return;
    if (width <= 0 || height <= 0) return;
    const SDL_Rect r{x, y, width, height};
    if (SDL_UpdateTexture(t, &r, rgba, pitch) != 0)
        Log::Error(std::string("render: texture update failed: ") + SDL_GetError());
}

void SdlRenderDevice::DestroyTexture(TextureId id) {
    if (id == 0) return; // no texture: nothing to free
    SDL_Texture* t = mTextures.Remove(id);
    if (!ENG_ASSERT(t, "bad texture id")) return;
    SDL_DestroyTexture(t);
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

namespace {

// Vertices further than this outside the output get their triangles cut at its edge first:
// SDL's software renderer walks a triangle's whole box, so the arena floor (one quad thousands
// of pixels across) would cost it a frame's worth of time.
constexpr float kGuardBand = 256.0f;

Vertex Between(const Vertex& a, const Vertex& b, float t) {
    Vertex v;
    v.x = a.x + (b.x - a.x) * t;
    v.y = a.y + (b.y - a.y) * t;
    v.u = a.u + (b.u - a.u) * t;
    v.v = a.v + (b.v - a.v) * t;
    v.color = 0;
    for (int k = 0; k < 4; ++k) {
        const float ca = static_cast<float>((a.color >> (8 * k)) & 0xFF);
        const float cb = static_cast<float>((b.color >> (8 * k)) & 0xFF);
        v.color |= static_cast<uint32_t>(ca + (cb - ca) * t + 0.5f) << (8 * k);
    }
    return v;
}

// Cuts a convex polygon by one edge of the output: keeps the side where `inside(v) >= 0`.
template <class F> int ClipBy(const Vertex* in, int n, Vertex* out, F inside) {
    int m = 0;
    for (int i = 0; i < n; ++i) {
        const Vertex& a = in[i];
        const Vertex& b = in[(i + 1) % n];
        const float da = inside(a), db = inside(b);
        if (da >= 0) out[m++] = a;
        if ((da >= 0) != (db >= 0)) out[m++] = Between(a, b, da / (da - db));
    }
    return m;
}

// SDL's software renderer samples textures with too little precision across big triangles
// (a few texels stretched over the screen come out black or not at all), so there big
// triangles are drawn as pieces no wider or taller than this.
constexpr float kSoftwarePiece = 96.0f;

void Subdivide(const Vertex& a, const Vertex& b, const Vertex& c, std::vector<Vertex>& vs,
               std::vector<uint32_t>& is, int depth) {
    const float w = std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x});
    const float h = std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y});
    if (depth >= 8 || (w <= kSoftwarePiece && h <= kSoftwarePiece)) {
        const uint32_t base = static_cast<uint32_t>(vs.size());
        vs.insert(vs.end(), {a, b, c});
        is.insert(is.end(), {base, base + 1, base + 2});
        return;
    }
    const Vertex ab = Between(a, b, 0.5f), bc = Between(b, c, 0.5f), ca = Between(c, a, 0.5f);
    Subdivide(a, ab, ca, vs, is, depth + 1);
    Subdivide(ab, b, bc, vs, is, depth + 1);
    Subdivide(ca, bc, c, vs, is, depth + 1);
    Subdivide(ab, bc, ca, vs, is, depth + 1);
}

} // namespace

void SdlRenderDevice::DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                                    const uint32_t* indices, int indexCount) {
    if (!mRenderer || vertexCount <= 0 || indexCount < 3) return;
    SDL_Texture* t = mTextures.Get(texture);
    // A bad id draws plain colour in release builds.
    ENG_ASSERT(texture == 0 || t, "bad texture id");
    const float w = static_cast<float>(width()), h = static_cast<float>(height());
    const auto far = [&](const Vertex& v) {
        return v.x < -kGuardBand || v.y < -kGuardBand || v.x > w + kGuardBand || v.y > h + kGuardBand;
    };
    const auto big = [](const Vertex& a, const Vertex& b, const Vertex& c) {
        return std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x}) > kSoftwarePiece ||
               std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y}) > kSoftwarePiece;
    };
    // Most batches go straight through; only one with a far or (software) big triangle is rebuilt.
    bool rework = false;
    for (int i = 0; i < vertexCount && !rework; ++i) rework = far(vertices[i]);
    if (mSoftware && t)
        for (int i = 0; i + 2 < indexCount && !rework; i += 3)
            rework = big(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]);

    const Vertex* submitV = vertices;
    const uint32_t* submitI = indices;
    int submitVC = vertexCount, submitIC = indexCount;
    if (rework) {
        mClipVertices.clear();
        mClipIndices.clear();
        Vertex polyA[9], polyB[9];
        for (int i = 0; i + 2 < indexCount; i += 3) {
            const Vertex& a = vertices[indices[i]];
            const Vertex& b = vertices[indices[i + 1]];
            const Vertex& c = vertices[indices[i + 2]];
            const uint32_t base = static_cast<uint32_t>(mClipVertices.size());
            if (!far(a) && !far(b) && !far(c)) {
                if (mSoftware && t && big(a, b, c)) {
                    Subdivide(a, b, c, mClipVertices, mClipIndices, 0);
                    continue;
                }
                mClipVertices.insert(mClipVertices.end(), {a, b, c});
                mClipIndices.insert(mClipIndices.end(), {base, base + 1, base + 2});
                continue;
            }
            // A pixel past each edge, so that cut edges never show against the frame's border.
            polyA[0] = a, polyA[1] = b, polyA[2] = c;
            int n = ClipBy(polyA, 3, polyB, [](const Vertex& v) { return v.x + 1.0f; });
            n = ClipBy(polyB, n, polyA, [w](const Vertex& v) { return w + 1.0f - v.x; });
            n = ClipBy(polyA, n, polyB, [](const Vertex& v) { return v.y + 1.0f; });
            n = ClipBy(polyB, n, polyA, [h](const Vertex& v) { return h + 1.0f - v.y; });
            if (n < 3) continue;
            if (mSoftware && t) {
                for (int k = 1; k + 1 < n; ++k)
                    Subdivide(polyA[0], polyA[k], polyA[k + 1], mClipVertices, mClipIndices, 0);
                continue;
            }
            mClipVertices.insert(mClipVertices.end(), polyA, polyA + n);
            for (int k = 1; k + 1 < n; ++k)
                mClipIndices.insert(mClipIndices.end(), {base, base + static_cast<uint32_t>(k),
                                                         base + static_cast<uint32_t>(k + 1)});
        }
        submitV = mClipVertices.data();
        submitI = mClipIndices.data();
        submitVC = static_cast<int>(mClipVertices.size());
        submitIC = static_cast<int>(mClipIndices.size());
    }
    // Counted as the engine sent them, so the figures match every backend's.
    ++mStats.drawCalls;
    mStats.triangles += indexCount / 3;
    if (submitIC < 3) return;

    static_assert(sizeof(SDL_Color) == sizeof(uint32_t), "our rgba8 colour is read as SDL_Color in place");
    constexpr int stride = sizeof(Vertex);
    const int rc = SDL_RenderGeometryRaw(mRenderer, t, &submitV[0].x, stride,
                                         reinterpret_cast<const SDL_Color*>(&submitV[0].color), stride,
                                         &submitV[0].u, stride, submitVC, submitI, submitIC, 4);
    if (rc != 0 && !mReportedGeometryError) {
        mReportedGeometryError = true;
        Log::Error(std::string("render: geometry refused: ") + SDL_GetError());
    }
}

void SdlRenderDevice::Present() {
    if (!mRenderer) return;
    // Every few frames, so the driver may still work on one frame while the next is built.
    if (mWaitEachFrame && ++mFramesSinceWait >= 4) {
        mFramesSinceWait = 0;
        // Reading one pixel back waits until the driver has finished the frame.
        uint8_t pixel[4];
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(mRenderer, &one, SDL_PIXELFORMAT_RGBA32, pixel, 4);
    }
    SDL_RenderPresent(mRenderer);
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
