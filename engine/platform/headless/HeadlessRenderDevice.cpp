/*
 * Keeps textures and the frame in ordinary memory and records each draw. Clear opens a frame: it
 * drops the last one's records and, with rasterising on, sizes and fills the pixel buffer that
 * DrawTriangles paints over and ReadPixels copies out. Rasterising has to be on before Clear,
 * since draws onto an empty buffer are only recorded. Filling walks a clipped box of pixels and
 * weighs the three corners at each one.
 */
#include "engine/platform/headless/HeadlessRenderDevice.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Assert.hpp"

namespace eng {

TextureId HeadlessRenderDevice::CreateTexture(int width, int height) {
    TextureId id = mNextId++;
    Texture& t = mTextures[id];
    t.width = width;
    t.height = height;
    t.rgba.assign(static_cast<size_t>(width) * height * 4, 0);
    return id;
}

void HeadlessRenderDevice::UpdateTexture(TextureId id, int x, int y, int width, int height,
                                         const uint8_t* rgba, int pitch) {
    auto it = mTextures.find(id);
    if (!ENG_ASSERT(it != mTextures.end(), "bad texture id")) return;
    Texture& t = it->second;
    ++mUploads;
    // Counts the size asked for, including texels that the clipping below drops.
    mUploadedTexels += static_cast<long long>(width) * height;
    for (int row = 0; row < height; ++row) {
        const int ty = y + row;
        if (ty < 0 || ty >= t.height) continue;
        const int x0 = std::max(0, x), x1 = std::min(t.width, x + width);
        if (x1 <= x0) continue;
        // The source skips the columns cut off on the left. With x = -2, width 5 and a texture 10
        // wide, x0 = 0 and x1 = 3: the copy starts 8 bytes into the row and takes 12.
        std::copy_n(rgba + static_cast<size_t>(row) * pitch + (x0 - x) * 4, (x1 - x0) * 4,
                    t.rgba.data() + (static_cast<size_t>(ty) * t.width + x0) * 4);
    }
}

void HeadlessRenderDevice::DestroyTexture(TextureId id) {
    if (id == 0) return; // no texture: nothing to free
    ENG_ASSERT(mTextures.erase(id) == 1, "bad texture id");
}

const HeadlessRenderDevice::Texture* HeadlessRenderDevice::FindTexture(TextureId id) const {
    auto it = mTextures.find(id);
    return it == mTextures.end() ? nullptr : &it->second;
}

void HeadlessRenderDevice::Resize(int width, int height) {
    mWidth = width;
    mHeight = height;
    // An empty frame makes draws skip filling and ReadPixels return false until the next Clear
    // allocates the new size.
    mFrame.clear();
}

void HeadlessRenderDevice::Clear(Color color) {
    mStats = {};
    mDraws.clear();
    mVertices.clear();
    mIndices.clear();
    if (!mRasterize) return;
    mFrame.resize(static_cast<size_t>(mWidth) * mHeight * 4);
    const uint32_t c = color.ToRgba8();
    // Unpacks the colour with r from the lowest byte. The whole frame is filled, whatever the
    // clip.
    for (size_t i = 0; i < mFrame.size(); i += 4)
        for (int k = 0; k < 4; ++k) mFrame[i + k] = static_cast<uint8_t>(c >> (8 * k));
}

void HeadlessRenderDevice::DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                                         const uint32_t* indices, int indexCount) {
    ++mStats.drawCalls;
    mStats.triangles += indexCount / 3;
    // Taken before the appends below, so the sizes are where this draw's vertices and indices will
    // start.
    mDraws.push_back({texture, static_cast<int>(mVertices.size()), vertexCount,
                      static_cast<int>(mIndices.size()), indexCount});
    mVertices.insert(mVertices.end(), vertices, vertices + vertexCount);
    mIndices.insert(mIndices.end(), indices, indices + indexCount);
    if (!mRasterize || mFrame.empty()) return;
    const Texture* tex = FindTexture(texture);
    for (int i = 0; i + 2 < indexCount; i += 3)
        FillTriangle(tex, vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]]);
}

void HeadlessRenderDevice::FillTriangle(const Texture* tex, const Vertex& a, const Vertex& b,
                                        const Vertex& c) {
    // Twice the signed area; its sign depends on the winding. Dividing the weights by it cancels
    // the sign, so both windings are filled.
    const float area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    // A triangle with next to no area covers nothing and would make the divisions below blow up.
    if (std::fabs(area) < 1e-8f) return;
    int x0 = static_cast<int>(std::floor(std::min({a.x, b.x, c.x})));
    int x1 = static_cast<int>(std::ceil(std::max({a.x, b.x, c.x})));
    int y0 = static_cast<int>(std::floor(std::min({a.y, b.y, c.y})));
    int y1 = static_cast<int>(std::ceil(std::max({a.y, b.y, c.y})));
    RectInt clip = mClip.value_or(RectInt{0, 0, mWidth, mHeight});
    // Keeps the box inside both the frame and the clip, so the writes below need no bounds test of
    // their own.
    x0 = std::max({x0, 0, clip.x});
    y0 = std::max({y0, 0, clip.y});
    x1 = std::min({x1, mWidth, clip.x + clip.width});
    y1 = std::min({y1, mHeight, clip.y + clip.height});
    const auto channel = [](uint32_t col, int k) { return static_cast<float>((col >> (8 * k)) & 0xFF); };
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Pixel centres decide coverage, as GPUs do.
            const float px = x + 0.5f, py = y + 0.5f;
            // Each weight is the share of the area facing its corner, and the three add up to 1.
            // For (0,0), (4,0), (0,4) the area is 16, and the centre (0.5, 0.5) gets 0.75, 0.125
            // and 0.125.
            const float w0 = ((b.x - px) * (c.y - py) - (b.y - py) * (c.x - px)) / area;
            const float w1 = ((c.x - px) * (a.y - py) - (c.y - py) * (a.x - px)) / area;
            const float w2 = 1.0f - w0 - w1;
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            float src[4];
            for (int k = 0; k < 4; ++k)
                src[k] =
                    (w0 * channel(a.color, k) + w1 * channel(b.color, k) + w2 * channel(c.color, k)) / 255.0f;
            if (tex && tex->width > 0) {
                const float u = w0 * a.u + w1 * b.u + w2 * c.u, v = w0 * a.v + w1 * b.v + w2 * c.v;
                // u = 1 would land one texel past the edge, so coordinates are clamped to the
                // border texels and do not wrap.
                const int tx = std::clamp(static_cast<int>(u * tex->width), 0, tex->width - 1);
                const int ty = std::clamp(static_cast<int>(v * tex->height), 0, tex->height - 1);
                const uint8_t* t = &tex->rgba[(static_cast<size_t>(ty) * tex->width + tx) * 4];
                for (int k = 0; k < 4; ++k) src[k] *= t[k] / 255.0f;
            }
            uint8_t* d = &mFrame[(static_cast<size_t>(y) * mWidth + x) * 4];
            const float sa = src[3];
            for (int k = 0; k < 3; ++k)
                d[k] = static_cast<uint8_t>(src[k] * 255.0f * sa + d[k] * (1 - sa) + 0.5f);
            d[3] = static_cast<uint8_t>(std::min(255.0f, sa * 255.0f + d[3] * (1 - sa) + 0.5f));
        }
}

bool HeadlessRenderDevice::ReadPixels(std::vector<uint8_t>& rgba) {
    if (!mRasterize || mFrame.empty()) return false;
    rgba = mFrame;
    return true;
}

} // namespace eng
