// Collects textured, coloured triangles in output pixels and hands them to the render device at
// the end of the frame, one DrawTriangles call per run of geometry on the same texture. Geometry
// is given in local units and carried through the current transform. Buffers are kept between
// frames.
//
// The frame is held until End so that later geometry can save pixels under it (what a software
// renderer pays for): a plain opaque quad over the whole output drops everything before it and
// becomes the clear colour; a big plain opaque rectangle drops the earlier triangles it hides and
// cuts an earlier one it crosses from side to side down to what sticks out; and ShadeBelow
// darkens what is already there in place of a translucent layer over all of it.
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

    // Starts a frame in an output of `width` × `height` pixels, cleared to `clear`.
    void Begin(int width, int height, Color clear = Color::Black());
    // Clears the output and sends the frame. Begin and End bracket a frame.
    void End();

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
    // What a rectangle of `shade` over the whole output would make of what is drawn so far,
    // without drawing it: earlier geometry is darkened by the shade's alpha and the clear colour
    // is blended with it. (Earlier geometry loses the shade's own small colour where it covers
    // the clear; a dark shade's is a few levels.)
    void ShadeBelow(Color shade);
    // Whether the current transform maps `r` over every pixel of the output.
    bool CoversOutput(const Rect& r) const;

    TextureId whiteTexture() const { return mWhiteTexture; }
    Vec2 whiteUV() const { return mWhiteUV; }
    GlyphCache* glyphs() const { return mGlyphs; }
    void SetGlyphs(GlyphCache* g) { mGlyphs = g; }
    int outputWidth() const { return mWidth; }
    int outputHeight() const { return mHeight; }
    int culledQuads() const { return mCulled; }
    // Triangles of this frame dropped under a later opaque cover.
    int hiddenTriangles() const { return mHidden; }
    Color clearColor() const { return mClear; }

private:
    struct Run {
        TextureId texture;
        uint32_t firstVertex, firstIndex; // indices count from the run's first vertex
    };
    // A big plain opaque upright quad of this frame: its run and the place of its six indices.
    struct Cover {
        uint32_t run, index;
    };
    void Use(TextureId texture, int vertices);
    bool IsPlainCover(TextureId texture, float u0, float v0, float u1, float v1, uint32_t color) const;
    void HideUnder(float x0, float y0, float x1, float y1);
    void TrimCovers(float x0, float y0, float x1, float y1);

    RenderDevice& mDevice;
    TextureAtlas* mAtlas;
    GlyphCache* mGlyphs = nullptr;
    TextureId mWhiteTexture = 0;
    Vec2 mWhiteUV{};
    Affine2 mTransform;
    Color mClear = Color::Black();
    int mWidth = 0, mHeight = 0, mCulled = 0, mHidden = 0;
    std::vector<Vertex> mVertices;
    std::vector<uint32_t> mIndices;
    std::vector<Run> mRuns;
    std::vector<Cover> mCovers;
    std::vector<uint32_t> mSubmit; // a run's indices with the hidden triangles left out
};

} // namespace eng
