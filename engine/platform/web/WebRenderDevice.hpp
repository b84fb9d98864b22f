// The render device of the browser: WebGL 2 on the page's canvas. The engine's batches of textured
// coloured triangles are gathered over the frame and sent at its end in one upload of vertices and
// one of indices, then drawn batch by batch (each call into WebGL costs far more than on the
// desktop); straight-alpha blending as on the desktop; plain-colour triangles sample a white texel.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/platform/RenderDevice.hpp"
#include "engine/platform/TextureSlots.hpp"

namespace eng {

class WebRenderDevice : public RenderDevice {
public:
    WebRenderDevice() = default;
    ~WebRenderDevice() override;
    WebRenderDevice(const WebRenderDevice&) = delete;
    WebRenderDevice& operator=(const WebRenderDevice&) = delete;

    // Makes a WebGL 2 context on the canvas (a CSS selector) and the shader, buffers and white
    // texture; false, with one log line, where the browser offers no WebGL 2.
    bool Open(const char* canvasSelector);
    void Close();
    bool isOpen() const { return mContext != 0; }
    // The canvas's drawing-buffer size in pixels (the page changes it on resizes).
    void SetOutputSize(int width, int height);

    TextureId CreateTexture(int width, int height) override;
    void UpdateTexture(TextureId id, int x, int y, int width, int height, const uint8_t* rgba,
                       int pitch) override;
    void DestroyTexture(TextureId id) override;
    void Clear(Color color) override;
    void SetClip(std::optional<RectInt> clip) override;
    void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount, const uint32_t* indices,
                       int indexCount) override;
    // Sends the frame's batches; the browser shows the frame when the frame's callback returns.
    void Present() override { Flush(); }
    int width() const override { return mWidth; }
    int height() const override { return mHeight; }
    // The frame drawn since the last Clear (read before the browser shows it).
    bool ReadPixels(std::vector<uint8_t>& rgba) override;

    size_t textureCount() const;

private:
    struct Batch {
        uint32_t texture; // GL name
        RectInt clip;     // in output pixels, top-left origin
        bool clipped;
        uint32_t firstIndex, indexCount;
    };
    void MakeCurrent() const;
    // Uploads and draws the batches gathered since the last flush.
    void Flush();

    intptr_t mContext = 0; // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    uint32_t mProgram = 0, mVertexArray = 0, mVertexBuffer = 0, mIndexBuffer = 0, mWhite = 0;
    int mScreenUniform = -1;
    size_t mVertexCapacity = 0, mIndexCapacity = 0; // bytes in the streaming buffers
    TextureSlots<uint32_t> mTextures;               // GL texture names
    int mWidth = 0, mHeight = 0;
    uint32_t mBoundTexture = 0;
    // The frame so far, kept between frames so that a steady frame allocates nothing.
    std::vector<Vertex> mVertices;
    std::vector<uint32_t> mIndices;
    std::vector<Batch> mBatches;
    RectInt mClip{};
    bool mClipped = false;
};

} // namespace eng
