/*
 * Answers glyph and metrics requests from two maps and asks the rasteriser only on a miss. A new
 * glyph goes through the reused bitmap and RGBA buffers into the atlas. Entries are not erased
 * here, and an unordered_map keeps its elements in place, so returned references outlive later
 * insertions.
 */
#include "engine/render/GlyphCache.hpp"

#include <cmath>

#include "engine/render/TextureAtlas.hpp"

namespace eng {

int GlyphCache::QuantizeSize(float pixels) {
    if (!(pixels >= 1.0f)) return 1; // also catches NaN
    if (pixels <= 32.0f) return static_cast<int>(std::lround(pixels));
    if (pixels >= 512.0f) return 512;
    // Steps of 2^(1/12) above 32 px.
    const float step = std::round(std::log2(pixels / 32.0f) * 12.0f);
    // For 50 px the step is round(7.73) = 8, and 32 * 2^(8/12) rounds to 51.
    return static_cast<int>(std::lround(32.0f * std::exp2(step / 12.0f)));
}

const FontMetrics& GlyphCache::Metrics(int pixelSize) {
    auto it = mMetrics.find(pixelSize);
    if (it != mMetrics.end()) return it->second;
    return mMetrics.emplace(pixelSize, mRasterizer.Metrics(pixelSize)).first->second;
}

const Glyph& GlyphCache::Get(uint32_t codepoint, int pixelSize) {
    // Size in the high 32 bits, code point in the low, so no two pairs share a key.
    const uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | codepoint;
    auto it = mGlyphs.find(key);
    if (it != mGlyphs.end()) return it->second;

    Glyph g;
    mBitmap.width = mBitmap.height = 0;
    if (!mRasterizer.RasterizeGlyph(codepoint, pixelSize, mBitmap)) {
        // The failure is cached as well, so the rasteriser is not asked again.
        g.advance = pixelSize * 0.5f;
        return mGlyphs.emplace(key, g).first->second;
    }
    g.advance = static_cast<float>(mBitmap.advance);
    g.bearingX = static_cast<float>(mBitmap.bearingX);
    g.bearingY = static_cast<float>(mBitmap.bearingY);
    g.width = static_cast<float>(mBitmap.width);
    g.height = static_cast<float>(mBitmap.height);
    const size_t n = static_cast<size_t>(mBitmap.width) * mBitmap.height;
    // Guards the reads below; without pixels the glyph keeps its advance and an invalid sprite.
    if (n > 0 && mBitmap.alpha.size() >= n) {
        // White with the coverage as alpha, so the vertex colour tints it.
        mRgba.resize(n * 4);
        for (size_t i = 0; i < n; ++i) {
            mRgba[i * 4 + 0] = mRgba[i * 4 + 1] = mRgba[i * 4 + 2] = 255;
            mRgba[i * 4 + 3] = mBitmap.alpha[i];
        }
        g.sprite = mAtlas.Add("", mBitmap.width, mBitmap.height, mRgba.data());
    }
    return mGlyphs.emplace(key, g).first->second;
}

} // namespace eng
