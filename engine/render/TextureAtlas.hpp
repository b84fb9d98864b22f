// Packs many small pictures into a few big RGBA textures so a whole frame draws with one or two
// texture binds. Pixels are kept on the CPU side; Upload() sends what changed to the device.
//
//   TextureAtlas atlas(device);
//   Sprite s = atlas.Add("Aircraft/Player_0", w, h, rgba);   // rgba: w*h*4 bytes, rows top first
//   atlas.Upload();                                          // the renderer does this each frame
//
// An atlas made without a device packs on the CPU alone, so it can be filled on a worker thread
// while the device is being made; Attach then gives it the device, on the device's thread.
//
// Every rectangle keeps one pixel of padding filled with a copy of its edge, so bilinear
// filtering never picks up a neighbour. Page 0 holds a white block for untextured quads.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/Sprite.hpp"

namespace eng {

class RenderDevice;

class TextureAtlas {
public:
    explicit TextureAtlas(RenderDevice& device, int pageSize = 2048);
    // Without a device: pictures are packed and kept, nothing is sent until Attach.
    explicit TextureAtlas(int pageSize = 2048);
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Copies the picture into a page and returns its sprite (pivot centre, 100 pixels per unit).
    // An empty name adds an anonymous picture (glyphs). A name already present is replaced by a
    // new rectangle. A picture larger than a page is refused with a log line and draws white.
    Sprite Add(std::string_view name, int width, int height, const uint8_t* rgba);
    // The sprite added under this name, or nullptr.
    const Sprite* Find(std::string_view name) const;

    // Sends every page's changed regions to the device (nothing before it has one).
    void Upload();

    // Gives a device-less atlas its device (which must outlive it): creates the pages' textures, and the next
    // Upload sends every picture. The last page's texture is cut to the rows in use plus a quarter page.
    // Sprites kept by name follow; a sprite handed out before Attach names its page by number until passed
    // through Bound (only those: a bound sprite must not be bound again).
    void Attach(RenderDevice& device);
    Sprite Bound(Sprite s) const;
    bool attached() const { return mDevice != nullptr; }

    // A texel of solid white on page 0, for plain colour quads in the same batch as sprites.
    const Sprite& white() const { return mWhite; }
    Vec2 whiteUV() const { return {(mWhite.u0 + mWhite.u1) * 0.5f, (mWhite.v0 + mWhite.v1) * 0.5f}; }
    TextureId whiteTexture() const { return mWhite.texture; }
    // Whether texture coordinates u0..u1 × v0..v1 of `texture` sample only opaque white: the
    // white block, or inside a picture added all opaque white. A quad drawn from there is a plain
    // colour, which the batch may treat as a cover (see MeshBatch).
    bool IsPlainWhite(TextureId texture, float u0, float v0, float u1, float v1) const;

    int pageSize() const { return mPageSize; }
    size_t pageCount() const { return mPages.size(); }
    TextureId pageTexture(size_t i) const;
    // Rows of page i: pageSize, or fewer for the last page of an atlas packed before Attach.
    int pageHeight(size_t i) const;
    // The CPU copy of a page: pageSize × pageHeight rgba8, rows top first.
    std::span<const uint8_t> pagePixels(size_t i) const;
    // Fraction of page area handed out, over all pages.
    float occupancy() const;

private:
    struct SkylineSegment {
        int x, y, width;
    };
    struct Page;
    bool Place(Page& page, int w, int h, int& x, int& y);
    Page& NewPage();
    void AddWhite();
    size_t pageBytes() const { return static_cast<size_t>(mPageSize) * mPageSize * 4; }

    RenderDevice* mDevice = nullptr;
    int mPageSize;
    std::vector<TextureId> mPageTextures; // by page number, for Bound
    std::vector<std::unique_ptr<Page>> mPages;
    std::unordered_map<std::string, Sprite> mByName;
    std::vector<SkylineSegment> mScratch;
    Sprite mWhite;
    std::vector<Sprite> mPlainWhite; // pictures that are opaque white throughout
    long long mUsedArea = 0;
};

} // namespace eng
