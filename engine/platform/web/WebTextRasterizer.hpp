// Glyph bitmaps and font metrics from the browser's 2D canvas: the page's own font (loaded before
// the game starts) first, then whatever fonts the browser falls back to, so any glyph a player
// types draws. Glyphs are drawn white and their coverage read back as alpha.
#pragma once

#include <string>

#include "engine/platform/TextRasterizer.hpp"

namespace eng {

class WebTextRasterizer : public TextRasterizer {
public:
    // `fontFamilies` as CSS writes them, first choice first.
    void Open(std::string fontFamilies);
    const std::string& fontFamilies() const { return mFamilies; }

    // False only for control characters; blanks succeed with no bitmap.
    bool RasterizeGlyph(uint32_t codepoint, int pixelSize, GlyphBitmap& out) override;
    FontMetrics Metrics(int pixelSize) override;

private:
    std::string mFamilies = "sans-serif";
};

} // namespace eng
