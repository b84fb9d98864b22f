// Text measured without a font: fixed advances (0.55 em for Latin, 1 em for Hangul, kana and
// CJK ideographs) and box-shaped bitmaps of uniform coverage (blank unless told otherwise).
#pragma once

#include "engine/platform/TextRasterizer.hpp"

namespace eng {

class HeadlessTextRasterizer : public TextRasterizer {
public:
    bool RasterizeGlyph(uint32_t codepoint, int pixelSize, GlyphBitmap& out) override;
    FontMetrics Metrics(int pixelSize) override;

    static bool IsWide(uint32_t codepoint);
    static int Advance(uint32_t codepoint, int pixelSize);
    // Coverage of every glyph box; 0 keeps them blank, 255 makes solid boxes for pixel tests.
    void SetCoverage(uint8_t coverage) { mCoverage = coverage; }
    int rasterizedGlyphs() const { return mRasterized; }

private:
    uint8_t mCoverage = 0;
    int mRasterized = 0;
};

} // namespace eng
