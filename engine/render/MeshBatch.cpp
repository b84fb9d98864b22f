/*
 * Gathers a frame's quads and fans, transformed to output pixels, into runs of one texture each,
 * and submits them in End. Calls go Begin, then additions, then End. Indices count from their
 * run's first vertex, and a run ends where the next starts. Big opaque plain rectangles, the
 * covers, save overdraw: one over the whole output restarts the frame with its colour as the clear
 * colour, while a smaller upright one marks the triangles beneath it as hidden and trims earlier
 * covers.
 */
#include "engine/render/MeshBatch.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "engine/render/TextureAtlas.hpp"

namespace eng {

namespace {

// Replaces all three indices of a dropped triangle. Marking instead of erasing keeps later
// positions in mIndices, which runs and covers refer to, unchanged.
constexpr uint32_t kHidden = std::numeric_limits<uint32_t>::max();

// Whether `q` lies inside (or on) the convex quad p[0..3], whichever way round it winds. A point
// within a hundredth of a pixel of an edge counts as on it: a canvas scaled by a factor that floats
// cannot hold exactly (390/1080) puts a stretched rectangle's edge that far off the output's.
bool InsideQuad(const Vec2* p, Vec2 q) {
    // Side of the first edge that decides; 0 while every edge so far passed through the point.
    float sign = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % 4];
        const float c = (b.x - a.x) * (q.y - a.y) - (b.y - a.y) * (q.x - a.x);
        // The cross product is the distance from the edge times its length. On an edge 100 long,
        // 0.5 means 0.005 px away, within the limit of 1.
        if (std::fabs(c) <= 1e-2f * std::hypot(b.x - a.x, b.y - a.y)) continue;
        if (sign == 0)
            sign = c;
        else if ((c > 0) != (sign > 0))
            return false;
    }
    return true;
}

// Scales the three low bytes by keep256 / 256 and leaves the top one, alpha, alone. Adding 128
// rounds: 200 at 128 gives 25728 >> 8 = 100, and 256 changes nothing.
uint32_t Darker(uint32_t rgba, uint32_t keep256) {
    uint32_t out = rgba & 0xFF000000u;
    for (int k = 0; k < 3; ++k) {
        const uint32_t c = (rgba >> (8 * k)) & 0xFF;
        out |= ((c * keep256 + 128) >> 8) << (8 * k);
    }
    return out;
}

} // namespace

// Without an atlas IsPlainCover is false for everything, so no rectangle hides another.
MeshBatch::MeshBatch(RenderDevice& device, TextureAtlas* atlas) : mDevice(device), mAtlas(atlas) {
    if (atlas) {
        mWhiteTexture = atlas->whiteTexture();
        mWhiteUV = atlas->whiteUV();
    }
    mVertices.reserve(4096);
    mIndices.reserve(6144);
    mRuns.reserve(64);
}

void MeshBatch::Begin(int width, int height, Color clear) {
    mWidth = width;
    mHeight = height;
    mCulled = 0;
    mHidden = 0;
    mClear = clear;
    mVertices.clear();
    mIndices.clear();
    mRuns.clear();
    mCovers.clear();
    mTransform = Affine2::Identity();
}

// Call this before pushing the vertices, since a new run takes the current sizes as its start. The
// limit keeps the highest index of a run built from quads at 65535.
void MeshBatch::Use(TextureId texture, int vertices) {
    // Indices are 32-bit, but devices like runs of modest size; a run is also cut at a texture change.
    if (mRuns.empty() || mRuns.back().texture != texture ||
        mVertices.size() - mRuns.back().firstVertex + vertices > 65536)
        mRuns.push_back(
            {texture, static_cast<uint32_t>(mVertices.size()), static_cast<uint32_t>(mIndices.size())});
}

void MeshBatch::End() {
    // Glyphs met while building the frame may have been packed just now.
    if (mAtlas) mAtlas->Upload();
    // Cleared here and not in Begin, because a full cover or ShadeBelow may have changed the
    // colour during the frame.
    mDevice.Clear(mClear);
    for (size_t r = 0; r < mRuns.size(); ++r) {
        const Run& run = mRuns[r];
        const uint32_t vertexEnd =
            r + 1 < mRuns.size() ? mRuns[r + 1].firstVertex : static_cast<uint32_t>(mVertices.size());
        const uint32_t indexEnd =
            r + 1 < mRuns.size() ? mRuns[r + 1].firstIndex : static_cast<uint32_t>(mIndices.size());
        const uint32_t* indices = mIndices.data() + run.firstIndex;
        int indexCount = static_cast<int>(indexEnd - run.firstIndex);
        // Copies only the triangles still visible. Checking one index is enough, as HideUnder
        // marks all three. The vertices of hidden triangles are still passed along, so the indices
        // need no renumbering.
        if (mHidden > 0) {
            mSubmit.clear();
            for (int i = 0; i + 2 < indexCount; i += 3)
                if (indices[i] != kHidden) mSubmit.insert(mSubmit.end(), indices + i, indices + i + 3);
            indices = mSubmit.data();
            indexCount = static_cast<int>(mSubmit.size());
        }
        // Everything in this run was hidden.
        if (indexCount < 3) continue;
        mDevice.DrawTriangles(run.texture, mVertices.data() + run.firstVertex,
                              static_cast<int>(vertexEnd - run.firstVertex), indices, indexCount);
    }
    // mCulled and mHidden are left as they are, readable until the next Begin.
    mVertices.clear();
    mIndices.clear();
    mRuns.clear();
    mCovers.clear();
}

// Opaque vertex colour over white texels only: such a rectangle lets nothing through, and its
// colour is the same at every point.
bool MeshBatch::IsPlainCover(TextureId texture, float u0, float v0, float u1, float v1,
                             uint32_t color) const {
    return (color >> 24) == 0xFF && mAtlas && mAtlas->IsPlainWhite(texture, u0, v0, u1, v1);
}

// The transformed rectangle is convex, so holding the output's four corners means holding all of
// it, even when rotated.
bool MeshBatch::CoversOutput(const Rect& r) const {
    const Vec2 p[4] = {mTransform.Apply({r.x, r.y}), mTransform.Apply({r.xMax(), r.y}),
                       mTransform.Apply({r.xMax(), r.yMax()}), mTransform.Apply({r.x, r.yMax()})};
    const float w = static_cast<float>(mWidth), h = static_cast<float>(mHeight);
    return InsideQuad(p, {0, 0}) && InsideQuad(p, {w, 0}) && InsideQuad(p, {w, h}) && InsideQuad(p, {0, h});
}

// A triangle with all three corners inside the rectangle lies inside it entirely. This has to run
// before the new cover's own quad is added, or the cover would hide itself. Triangles already
// marked are skipped, so mHidden counts each once.
void MeshBatch::HideUnder(float x0, float y0, float x1, float y1) {
    const auto under = [&](uint32_t base, uint32_t i) {
        const Vertex& v = mVertices[base + i];
        return v.x >= x0 && v.x <= x1 && v.y >= y0 && v.y <= y1;
    };
    for (size_t r = 0; r < mRuns.size(); ++r) {
        const uint32_t base = mRuns[r].firstVertex;
        const size_t end = r + 1 < mRuns.size() ? mRuns[r + 1].firstIndex : mIndices.size();
        for (size_t i = mRuns[r].firstIndex; i + 2 < end; i += 3) {
            uint32_t* t = &mIndices[i];
            if (t[0] == kHidden || !under(base, t[0]) || !under(base, t[1]) || !under(base, t[2])) continue;
            t[0] = t[1] = t[2] = kHidden;
            ++mHidden;
        }
    }
}

// An earlier cover that the new one crosses from side to side keeps only what sticks out: one
// strip in place, or two (the second put in just after it, so the order of drawing holds).
void MeshBatch::TrimCovers(float x0, float y0, float x1, float y1) {
    for (size_t c = 0; c < mCovers.size(); ++c) {
        // A copy, because the insertion into mCovers below would invalidate a reference.
        const Cover e = mCovers[c];
        const uint32_t first = mIndices[e.index];
        // HideUnder has run already, so a marked cover lies wholly beneath the new one.
        if (first == kHidden) continue;
        Vertex* v = &mVertices[mRuns[e.run].firstVertex + first];
        float ex0 = v[0].x, ex1 = v[0].x, ey0 = v[0].y, ey1 = v[0].y;
        for (int k = 1; k < 4; ++k) {
            ex0 = std::min(ex0, v[k].x), ex1 = std::max(ex1, v[k].x);
            ey0 = std::min(ey0, v[k].y), ey1 = std::max(ey1, v[k].y);
        }
        // Cut along y (the new cover spans its width) or along x (its height).
        float Vertex::*axis = nullptr;
        float lo0 = 0, lo1 = 0, hi0 = 0, hi1 = 0;
        // For an old cover over y 0..200 and a new one over y 50..120 that spans its width, the
        // strips left are 0..50 and 120..200.
        if (x0 <= ex0 && x1 >= ex1 && y0 < ey1 && y1 > ey0) {
            axis = &Vertex::y;
            lo0 = ey0, lo1 = y0, hi0 = y1, hi1 = ey1;
        } else if (y0 <= ey0 && y1 >= ey1 && x0 < ex1 && x1 > ex0) {
            axis = &Vertex::x;
            lo0 = ex0, lo1 = x0, hi0 = x1, hi1 = ex1;
        } else {
            // No overlap, or the rest would not be one or two rectangles: the old cover stays
            // whole.
            continue;
        }
        const bool lo = lo1 > lo0, hi = hi1 > hi0;
        if (!lo && !hi) continue; // wholly under: hidden already
        Vertex strip[4];
        std::copy_n(v, 4, strip);
        for (int k = 0; k < 4; ++k) {
            // Corners at 0 and 200 clamp to 0 and 50 here, and to 120 and 200 in the copy. Texture
            // coordinates can stay as they are, since a cover samples only white. If just the high
            // strip remains, it takes over the original vertices.
            v[k].*axis = lo ? std::clamp(v[k].*axis, lo0, lo1) : std::clamp(v[k].*axis, hi0, hi1);
            strip[k].*axis = std::clamp(strip[k].*axis, hi0, hi1);
        }
        if (!lo || !hi) continue;
        // The second strip: four vertices after the cover's, six indices after its own; what
        // follows in its run counts four vertices further, later runs start further on.
        const uint32_t runBase = mRuns[e.run].firstVertex;
        const size_t runEnd = e.run + 1 < mRuns.size() ? mRuns[e.run + 1].firstIndex : mIndices.size();
        // Indices after the cover's own refer to vertices added after it, which are about to move
        // up by four. Hidden marks must be skipped, as adding 4 would wrap them round to a valid
        // index.
        for (size_t i = e.index + 6; i < runEnd; ++i)
            if (mIndices[i] != kHidden) mIndices[i] += 4;
        // This may reallocate, so `v` must not be used from here on.
        mVertices.insert(mVertices.begin() + runBase + first + 4, strip, strip + 4);
        const uint32_t b = first + 4;
        const uint32_t quad[6] = {b, b + 1, b + 2, b, b + 2, b + 3};
        mIndices.insert(mIndices.begin() + e.index + 6, quad, quad + 6);
        for (size_t r = e.run + 1; r < mRuns.size(); ++r) {
            mRuns[r].firstVertex += 4;
            mRuns[r].firstIndex += 6;
        }
        // The trimmed cover keeps its index, as the test is strict. The new strip is recorded
        // after this loop, so it is not shifted a second time.
        for (Cover& o : mCovers)
            if (o.index > e.index) o.index += 6;
        mCovers.insert(mCovers.begin() + static_cast<std::ptrdiff_t>(c) + 1, {e.run, e.index + 6});
        ++c; // the new strip is clear of this cover already
    }
}

// Returns false only when the rectangle is culled, that is, when all four corners lie beyond the
// same edge of the output. A rotated one that misses the output past a corner may still be added.
bool MeshBatch::AddRect(TextureId texture, const Rect& r, float u0, float v0, float u1, float v1,
                        uint32_t color) {
    const Vec2 p[4] = {mTransform.Apply({r.x, r.y}), mTransform.Apply({r.xMax(), r.y}),
                       mTransform.Apply({r.xMax(), r.yMax()}), mTransform.Apply({r.x, r.yMax()})};
    const auto allBeyond = [&](auto outside) {
        for (const Vec2& q : p)
            if (!outside(q)) return false;
        return true;
    };
    const float w = static_cast<float>(mWidth), h = static_cast<float>(mHeight);
    if (allBeyond([](Vec2 q) { return q.x < 0; }) || allBeyond([w](Vec2 q) { return q.x > w; }) ||
        allBeyond([](Vec2 q) { return q.y < 0; }) || allBeyond([h](Vec2 q) { return q.y > h; })) {
        ++mCulled;
        return false;
    }
    const float x0 = std::min({p[0].x, p[1].x, p[2].x, p[3].x}),
                x1 = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
    const float y0 = std::min({p[0].y, p[1].y, p[2].y, p[3].y}),
                y1 = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
    // Only big covers are worth the look back over the frame.
    if ((x1 - x0) * (y1 - y0) * 16 >= w * h && IsPlainCover(texture, u0, v0, u1, v1, color)) {
        if (CoversOutput(r)) {
            // Counts only triangles not yet marked, since HideUnder has counted the others.
            for (size_t i = 0; i + 2 < mIndices.size(); i += 3) mHidden += mIndices[i] != kHidden;
            mVertices.clear();
            mIndices.clear();
            mRuns.clear();
            mCovers.clear();
            // The rectangle itself is not stored; clearing to its colour draws it. Red is the
            // lowest byte, so 0xFF0000FF becomes a red clear.
            mClear = Color::Rgba8(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
            return true;
        }
        // Only then does the bounding box equal the rectangle, which hiding and trimming rely on.
        // A quarter turn fails the test and is drawn as an ordinary quad.
        const bool upright = std::fabs(p[0].y - p[1].y) < 1e-3f && std::fabs(p[1].x - p[2].x) < 1e-3f &&
                             std::fabs(p[2].y - p[3].y) < 1e-3f && std::fabs(p[3].x - p[0].x) < 1e-3f;
        if (upright) {
            // Hiding goes first, so that trimming can skip covers that are already gone.
            HideUnder(x0, y0, x1, y1);
            TrimCovers(x0, y0, x1, y1);
            // Opens the run the quad will go into, so that the cover records the right run and
            // index. The second Use below then finds that run fitting and adds none.
            Use(texture, 4);
            mCovers.push_back(
                {static_cast<uint32_t>(mRuns.size() - 1), static_cast<uint32_t>(mIndices.size())});
        }
    }
    Use(texture, 4);
    const auto base = static_cast<uint32_t>(mVertices.size() - mRuns.back().firstVertex);
    // v1 goes to the r.y edge and v0 to the yMax edge, so v runs against the rectangle's y.
    mVertices.push_back({p[0].x, p[0].y, u0, v1, color});
    mVertices.push_back({p[1].x, p[1].y, u1, v1, color});
    mVertices.push_back({p[2].x, p[2].y, u1, v0, color});
    mVertices.push_back({p[3].x, p[3].y, u0, v0, color});
    // TrimCovers relies on this layout: four consecutive vertices and six indices, beginning with
    // the first vertex.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mIndices.push_back(base + i);
    return true;
}

// Fans out from points[0], so the points should form a convex outline: five give triangles 0 1 2,
// 0 2 3 and 0 3 4. Fans are neither culled nor taken as covers, though a later cover can hide
// their triangles.
void MeshBatch::AddFan(TextureId texture, const Vec2* points, const Vec2* uvs, int count, uint32_t color) {
    if (count < 3) return;
    Use(texture, count);
    const auto base = static_cast<uint32_t>(mVertices.size() - mRuns.back().firstVertex);
    for (int i = 0; i < count; ++i) {
        const Vec2 q = mTransform.Apply(points[i]);
        mVertices.push_back({q.x, q.y, uvs[i].x, uvs[i].y, color});
    }
    for (int i = 1; i + 1 < count; ++i) {
        mIndices.push_back(base);
        mIndices.push_back(base + i);
        mIndices.push_back(base + i + 1);
    }
}

void MeshBatch::AddSolidRect(const Rect& r, uint32_t color) {
    // Both texture corners are the same white point, so the vertex colour alone shows.
    AddRect(mWhiteTexture, r, mWhiteUV.x, mWhiteUV.y, mWhiteUV.x, mWhiteUV.y, color);
}

// Dims what has been added so far without drawing a layer over it. Later additions keep their full
// colour, so the place of the call in the frame matters.
void MeshBatch::ShadeBelow(Color shade) {
    const float a = std::clamp(shade.a, 0.0f, 1.0f);
    if (a <= 0) return;
    // A shade alpha of 0.25 keeps 192 of 256; an alpha of 1 keeps 0 and turns the vertex colours
    // black.
    const auto keep = static_cast<uint32_t>(std::lround((1 - a) * 256));
    for (Vertex& v : mVertices) v.color = Darker(v.color, keep);
    // The background is not among the vertices, so it is blended separately, keeping its own
    // alpha.
    mClear = {mClear.r + (shade.r - mClear.r) * a, mClear.g + (shade.g - mClear.g) * a,
              mClear.b + (shade.b - mClear.b) * a, mClear.a};
}

} // namespace eng
