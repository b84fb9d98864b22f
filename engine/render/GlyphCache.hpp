// Glyphs of the text rasteriser packed into the texture atlas on first use and kept by
// code point and pixel size, so text costs a lookup per character once it has been seen.
// Pixel sizes are rounded to a ladder of steps (exact up to 32 px, ~6 % apart above), so text
// that zooms with the camera reuses a handful of sizes instead of filling the atlas.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "engine/platform/TextRasterizer.hpp"
#include "engine/render/Sprite.hpp"

namespace eng {

class TextureAtlas;

struct Glyph {
    Sprite sprite;      // invalid for blanks (space)
    float bearingX = 0; // pixels, of the raster size
    float bearingY = 0; // top of the bitmap above the baseline
    float width = 0, height = 0;
    float advance = 0;
};

class GlyphCache {
public:
    GlyphCache(TextureAtlas& atlas, TextRasterizer& rasterizer) : mAtlas(atlas), mRasterizer(rasterizer) {}

    // The raster size used for text wanted at `pixels` (at least 1, at most 512).
    static int QuantizeSize(float pixels);
    // The glyph at an already quantised size; a glyph the font lacks comes back blank with a
    // half-em advance, so layout never stalls on it.
    const Glyph& Get(uint32_t codepoint, int pixelSize);
    const FontMetrics& Metrics(int pixelSize);

    size_t glyphCount() const { return mGlyphs.size(); }
    TextureAtlas& atlas() const { return mAtlas; }

private:
    TextureAtlas& mAtlas;
    TextRasterizer& mRasterizer;
    std::unordered_map<uint64_t, Glyph> mGlyphs;
    std::unordered_map<int, FontMetrics> mMetrics;
    GlyphBitmap mBitmap; // reused between rasterisations
    std::vector<uint8_t> mRgba;
};

} // namespace eng
