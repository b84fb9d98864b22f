// Something the Renderer draws besides sprites, implemented above the render folder (UI canvases),
// so that the renderer draws them without knowing what they are. While it is enabled it is on its
// scene's RenderWorld list.
#pragma once

#include <cstdint>

namespace eng {

struct Affine2;
class MeshBatch;

class Drawable {
public:
    // With the world through the camera (sorted among the sprites), or over it on the screen.
    enum class Space : uint8_t { World, Screen };
    virtual Space drawSpace() const = 0;
    // Lower first; world drawables after sprites of the same order.
    virtual int drawOrder() const = 0;
    // Among equal orders, the one enabled first is drawn first.
    virtual uint64_t drawSequence() const = 0;
    // False while something else draws it (a canvas under another canvas).
    virtual bool drawsItself() const = 0;
    // `spaceToOutput` maps world units (World) or screen pixels, origin bottom-left (Screen), to
    // output pixels.
    virtual void DrawTo(MeshBatch& batch, const Affine2& spaceToOutput) = 0;

protected:
    ~Drawable() = default;
};

} // namespace eng
