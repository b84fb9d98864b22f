// Collects textured, coloured triangles in output pixels and hands them to the render device,
// one DrawTriangles call per run of geometry on the same texture. Geometry is given in local
// units and carried through the current transform. Buffers are kept between frames.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/RenderDevice.hpp"
#include "engine/render/Affine2.hpp"

namespace eng {

class TextureAtlas;
class GlyphCache;

class MeshBatch {
public:
    MeshBatch(RenderDevice& device, TextureAtlas* atlas);

    // Starts a frame in an output of `width` × `height` pixels.
    void Begin(int width, int height);
    // Sends what is left. Begin and End bracket a frame.
    void End() { Flush(); }

    // Local units to output pixels (origin top-left, y down).
    void SetTransform(const Affine2& m) { mTransform = m; }
    const Affine2& transform() const { return mTransform; }

    // A rectangle of local units (y up) showing texture coordinates u0..u1, v0 (top) .. v1 (bottom).
    // Quads that land wholly outside the output are dropped. Returns whether it was drawn.
    bool AddRect(TextureId texture, const Rect& r, float u0, float v0, float u1, float v1, uint32_t color);
    // A convex polygon as a fan from points[0]; uvs match the points.
    void AddFan(TextureId texture, const Vec2* points, const Vec2* uvs, int count, uint32_t color);
    // A plain colour rectangle through the atlas's white texel.
    void AddSolidRect(const Rect& r, uint32_t color);

    // Ends the current run of geometry with one draw call.
    void Flush();

    TextureId whiteTexture() const { return mWhiteTexture; }
    Vec2 whiteUV() const { return mWhiteUV; }
    GlyphCache* glyphs() const { return mGlyphs; }
    void SetGlyphs(GlyphCache* g) { mGlyphs = g; }
    int outputWidth() const { return mWidth; }
    int outputHeight() const { return mHeight; }
    int culledQuads() const { return mCulled; }

private:
    void Use(TextureId texture, int vertices);

    RenderDevice& mDevice;
    TextureAtlas* mAtlas;
    GlyphCache* mGlyphs = nullptr;
    TextureId mWhiteTexture = 0;
    Vec2 mWhiteUV{};
    Affine2 mTransform;
    TextureId mTexture = 0;
    int mWidth = 0, mHeight = 0, mCulled = 0;
    std::vector<Vertex> mVertices;
    std::vector<uint32_t> mIndices;
};

} // namespace eng
