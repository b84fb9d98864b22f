/*
 * Derives glyph sizes by arithmetic alone: the code point picks a width class, the pixel size
 * scales it, and the rounded advance and ascent become the box filled with the coverage value.
 */
#include "engine/platform/headless/HeadlessTextRasterizer.hpp"

#include <cmath>

namespace eng {

bool HeadlessTextRasterizer::IsWide(uint32_t cp) {
    return (cp >= 0x1100 && cp <= 0x11FF) || // Hangul jamo
           (cp >= 0x2E80 && cp <= 0x9FFF) || // CJK radicals, kana, ideographs
           (cp >= 0xAC00 && cp <= 0xD7A3) || // Hangul syllables
           (cp >= 0xF900 && cp <= 0xFAFF) || // CJK compatibility ideographs
           (cp >= 0xFF00 && cp <= 0xFF60);   // full-width forms
}

// At size 20 a wide glyph advances 20 pixels and a narrow one 11.
int HeadlessTextRasterizer::Advance(uint32_t cp, int pixelSize) {
    const float em = IsWide(cp) ? 1.0f : 0.55f;
    return static_cast<int>(std::lround(em * pixelSize));
}

FontMetrics HeadlessTextRasterizer::Metrics(int pixelSize) {
    FontMetrics m;
    m.ascent = static_cast<int>(std::lround(0.8f * pixelSize));
    m.descent = static_cast<int>(std::lround(0.2f * pixelSize));
    m.lineHeight = static_cast<int>(std::lround(1.2f * pixelSize));
    return m;
}

bool HeadlessTextRasterizer::RasterizeGlyph(uint32_t cp, int pixelSize, GlyphBitmap& out) {
    // A refused size leaves both the output and the counter untouched.
    if (pixelSize <= 0) return false;
    ++mRasterized;
    out.advance = Advance(cp, pixelSize);
    // Blanks get an empty bitmap but keep their advance, so a space still moves the pen.
    const bool blank = cp == ' ' || cp == '\t' || cp == 0x3000 || cp < 0x20;
    const FontMetrics m = Metrics(pixelSize);
    out.width = blank ? 0 : out.advance;
    out.height = blank ? 0 : m.ascent;
    out.bearingX = 0;
    out.bearingY = blank ? 0 : m.ascent;
    out.alpha.assign(static_cast<size_t>(out.width) * out.height, mCoverage);
    return true;
}

} // namespace eng
