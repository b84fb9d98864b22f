// Turns glyphs of UTF-8 text into coverage bitmaps at a pixel size, and measures them.
#pragma once

#include <cstdint>
#include <vector>

namespace eng {

struct GlyphBitmap {
    int width = 0, height = 0;      // bitmap size in pixels (0 for blanks)
    int bearingX = 0, bearingY = 0; // offset of the bitmap's top-left from the pen, y up from the baseline
    int advance = 0;                // pen advance in pixels
    std::vector<uint8_t> alpha;     // width*height coverage, rows top to bottom
};

struct FontMetrics {
    int ascent = 0, descent = 0, lineHeight = 0; // pixels; descent is positive below the baseline
};

class TextRasterizer {
public:
    virtual ~TextRasterizer() = default;
    virtual bool RasterizeGlyph(uint32_t codepoint, int pixelSize, GlyphBitmap& out) = 0;
    virtual FontMetrics Metrics(int pixelSize) = 0;
};

} // namespace eng
