#include "engine/render/MeshBatch.hpp"

#include "engine/render/TextureAtlas.hpp"

namespace eng {

MeshBatch::MeshBatch(RenderDevice& device, TextureAtlas* atlas) : mDevice(device), mAtlas(atlas) {
    if (atlas) {
        mWhiteTexture = atlas->whiteTexture();
        mWhiteUV = atlas->whiteUV();
    }
    mVertices.reserve(4096);
    mIndices.reserve(6144);
}

void MeshBatch::Begin(int width, int height) {
    mWidth = width;
    mHeight = height;
    mCulled = 0;
    mVertices.clear();
    mIndices.clear();
    mTransform = Affine2::Identity();
}

void MeshBatch::Use(TextureId texture, int vertices) {
    // Indices are 32-bit, but devices like runs of modest size; a run is also cut at a texture change.
    if (texture != mTexture || mVertices.size() + vertices > 65536) Flush();
    mTexture = texture;
}

void MeshBatch::Flush() {
    if (mIndices.empty()) return;
    // Glyphs met while building this run may have been packed just now.
    if (mAtlas) mAtlas->Upload();
    mDevice.DrawTriangles(mTexture, mVertices.data(), static_cast<int>(mVertices.size()), mIndices.data(),
                          static_cast<int>(mIndices.size()));
    mVertices.clear();
    mIndices.clear();
}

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
    Use(texture, 4);
    const auto base = static_cast<uint32_t>(mVertices.size());
    mVertices.push_back({p[0].x, p[0].y, u0, v1, color});
    mVertices.push_back({p[1].x, p[1].y, u1, v1, color});
    mVertices.push_back({p[2].x, p[2].y, u1, v0, color});
    mVertices.push_back({p[3].x, p[3].y, u0, v0, color});
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) mIndices.push_back(base + i);
    return true;
}

void MeshBatch::AddFan(TextureId texture, const Vec2* points, const Vec2* uvs, int count, uint32_t color) {
    if (count < 3) return;
    Use(texture, count);
    const auto base = static_cast<uint32_t>(mVertices.size());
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
    AddRect(mWhiteTexture, r, mWhiteUV.x, mWhiteUV.y, mWhiteUV.x, mWhiteUV.y, color);
}

} // namespace eng
