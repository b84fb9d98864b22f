// What the engine needs of a screen: textures, batches of textured coloured triangles, a clip
// rectangle, clear and present. Backends implement it; nothing above sees the graphics API.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.hpp"

namespace eng {

using TextureId = uint32_t; // 0 is no texture (plain colour)

struct Vertex {
    float x, y;     // pixels, origin top-left of the output
    float u, v;     // texture coordinates 0..1
    uint32_t color; // rgba8, r in the lowest byte
};

struct RenderStats {
    int drawCalls = 0;
    int triangles = 0;
};

class RenderDevice {
public:
    virtual ~RenderDevice() = default;
    virtual TextureId CreateTexture(int width, int height) = 0;
    // Replaces a region with rgba8 pixels, rows top to bottom, `pitch` bytes per row.
    virtual void UpdateTexture(TextureId id, int x, int y, int width, int height, const uint8_t* rgba,
                               int pitch) = 0;
    virtual void DestroyTexture(TextureId id) = 0;
    virtual void Clear(Color color) = 0;
    // Pixels outside the rectangle are left alone; nullopt removes the clip.
    virtual void SetClip(std::optional<RectInt> clip) = 0;
    virtual void DrawTriangles(TextureId texture, const Vertex* vertices, int vertexCount,
                               const uint32_t* indices, int indexCount) = 0;
    virtual void Present() = 0;
    virtual int width() const = 0; // output size in pixels
    virtual int height() const = 0;
    // Reads the last presented (or current) frame as rgba8, for screenshots and render tests.
    virtual bool ReadPixels(std::vector<uint8_t>& /*rgba*/) { return false; }

    RenderStats& stats() { return mStats; }

protected:
    RenderStats mStats;
};

} // namespace eng
