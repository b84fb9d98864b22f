// A render device without a screen: textures live in memory, every draw is counted, and when
// rasterising is switched on the triangles are filled on the CPU so tests can look at pixels.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/platform/RenderDevice.hpp"

namespace eng {

class HeadlessRenderDevice : public RenderDevice {
public:
    struct Texture {
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
    };
    // One DrawTriangles call of the current frame, as the engine sent it.
    struct DrawRecord {
        TextureId texture = 0;
        int firstVertex = 0, vertexCount = 0;
        int firstIndex = 0, indexCount = 0;
    };

    HeadlessRenderDevice(int width = 1920, int height = 1080) : mWidth(width), mHeight(height) {}

    TextureId CreateTexture(int width, int height) override;
    void UpdateTexture(TextureId id, int x, int y, int width, int height, const uint8_t* rgba,
                       int pitch) override;
    void DestroyTexture(TextureId id) override;
    // Starts a frame: forgets the recorded draws and zeroes the stats.
    void Clear(Color color) override;
    void SetClip(std::optional<RectInt> clip) override { mClip = clip; }
    void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const uint32_t* indices,
                       int indexCount) override;
    void Present() override { ++mPresented; }
    int width() const override { return mWidth; }
    int height() const override { return mHeight; }
    bool ReadPixels(std::vector<uint8_t>& rgba) override;

    void Resize(int width, int height);
    // CPU fill of every triangle (nearest texel, straight alpha blending). Off by default: slow.
    void SetRasterize(bool on) { mRasterize = on; }

    const Texture* FindTexture(TextureId id) const;
    size_t textureCount() const { return mTextures.size(); }
    int textureUploads() const { return mUploads; }
    // Texels sent by every upload so far.
    long long uploadedTexels() const { return mUploadedTexels; }
    int presentedFrames() const { return mPresented; }
    // This frame's draws and their vertex/index data (indices relative to each draw's vertices).
    const std::vector<DrawRecord>& draws() const { return mDraws; }
    const std::vector<Vertex>& vertices() const { return mVertices; }
    const std::vector<uint32_t>& indices() const { return mIndices; }

private:
    void FillTriangle(const Texture* tex, const Vertex& a, const Vertex& b, const Vertex& c);

    int mWidth, mHeight;
    std::unordered_map<TextureId, Texture> mTextures;
    TextureId mNextId = 1;
    long long mUploadedTexels = 0;
    int mUploads = 0, mPresented = 0;
    std::optional<RectInt> mClip;
    bool mRasterize = false;
    std::vector<uint8_t> mFrame; // rgba8, rows top to bottom, only while rasterising
    std::vector<DrawRecord> mDraws;
    std::vector<Vertex> mVertices;
    std::vector<uint32_t> mIndices;
};

} // namespace eng
