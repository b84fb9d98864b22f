/*
 * Draws one glyph at a time on a scratch canvas and brings its coverage into the engine's memory.
 * This takes two calls into JavaScript: the first measures the glyph and keeps its trimmed alpha
 * on Module.vantorGlyphs, the second copies that alpha once C++ has sized the buffer. No other
 * glyph may be drawn between the two, as the scratch state is shared by the whole module.
 */
#include "engine/platform/web/WebTextRasterizer.hpp"

#include <emscripten/emscripten.h>

namespace eng {

namespace {

// clang-format off
// The scratch canvas the glyphs are drawn on, read back often.
EM_JS(void, vantor_glyphs_open, (), {
    if (Module.vantorGlyphs) return;
    const canvas = typeof OffscreenCanvas !== "undefined" ? new OffscreenCanvas(8, 8) : document.createElement("canvas");
    Module.vantorGlyphs = { canvas: canvas, ctx: canvas.getContext("2d", { willReadFrequently: true }), alpha: null };
});

// Draws one glyph on a scratch canvas and keeps its inked box; writes width, height, bearing x,
// bearing y (up from the baseline) and advance into out[0..4].
EM_JS(void, vantor_glyph_draw, (uint32_t codepoint, int size, const char* families, int* out), {
    const t = Module.vantorGlyphs;
    const margin = Math.ceil(size * 0.5) + 2;
    const w = Math.ceil(size * 2) + 2 * margin, h = Math.ceil(size * 1.5) + 2 * margin;
    if (t.canvas.width < w || t.canvas.height < h) {
        // The canvas only grows. Setting its width or height wipes it and resets the context, so
        // font, alignment and fill are set again on every call. Size 10 has a margin of 7 and
        // needs 34 x 29.
        t.canvas.width = Math.max(t.canvas.width, w);
        t.canvas.height = Math.max(t.canvas.height, h);
    }
    const ctx = t.ctx;
    ctx.clearRect(0, 0, w, h);
    ctx.font = size + "px " + UTF8ToString(families);
    ctx.textBaseline = "alphabetic";
    ctx.textAlign = "left";
    ctx.fillStyle = "#fff";
    const text = String.fromCodePoint(codepoint);
    const penX = margin, baseline = margin + Math.ceil(size * 1.1);
    ctx.fillText(text, penX, baseline);
    const advance = Math.round(ctx.measureText(text).width);
    const pixels = ctx.getImageData(0, 0, w, h).data;
    let x0 = w, x1 = -1, y0 = h, y1 = -1;
    for (let y = 0; y < h; ++y)
        for (let x = 0; x < w; ++x)
            if (pixels[(y * w + x) * 4 + 3] !== 0) {
                // The box is inclusive. At size 10 the pen is at x 7 and the baseline at y 18, so
                // ink over x 8..12 and y 11..17 gives a 5 x 7 box with bearings 1 and 7.
                if (x < x0) x0 = x;
                if (x > x1) x1 = x;
                if (y < y0) y0 = y;
                if (y > y1) y1 = y;
            }
    t.alpha = null;
    HEAP32[(out >> 2) + 4] = advance;
    if (x1 < x0) {
        // No ink: the box is zeroed, while the advance written above stays, so a space still moves
        // the pen.
        for (let i = 0; i < 4; ++i) HEAP32[(out >> 2) + i] = 0;
        return;
    }
    const gw = x1 - x0 + 1, gh = y1 - y0 + 1;
    t.alpha = new Uint8Array(gw * gh);
    for (let y = 0; y < gh; ++y)
        for (let x = 0; x < gw; ++x) t.alpha[y * gw + x] = pixels[((y0 + y) * w + x0 + x) * 4 + 3];
    HEAP32[(out >> 2) + 0] = gw;
    HEAP32[(out >> 2) + 1] = gh;
    HEAP32[(out >> 2) + 2] = x0 - penX;
    HEAP32[(out >> 2) + 3] = baseline - y0;
});

// Copies width times height bytes as last measured; `to` must have room for them.
EM_JS(void, vantor_glyph_copy, (uint8_t* to), {
    const t = Module.vantorGlyphs;
    if (t && t.alpha) HEAPU8.set(t.alpha, to);
});

// ascent, descent and line height of the first family at `size`, into out[0..2].
EM_JS(void, vantor_font_metrics, (int size, const char* families, int* out), {
    const t = Module.vantorGlyphs;
    t.ctx.font = size + "px " + UTF8ToString(families);
    const m = t.ctx.measureText("Hg\uD55C");
    const ascent = Math.ceil(m.fontBoundingBoxAscent !== undefined ? m.fontBoundingBoxAscent : size * 0.8);
    const descent = Math.ceil(m.fontBoundingBoxDescent !== undefined ? m.fontBoundingBoxDescent : size * 0.2);
    HEAP32[(out >> 2) + 0] = ascent;
    HEAP32[(out >> 2) + 1] = descent;
    HEAP32[(out >> 2) + 2] = ascent + descent;
});
// clang-format on

} // namespace

void WebTextRasterizer::Open(std::string fontFamilies) {
    // An empty list keeps the families already set.
    if (!fontFamilies.empty()) mFamilies = std::move(fontFamilies);
    vantor_glyphs_open();
}

bool WebTextRasterizer::RasterizeGlyph(uint32_t codepoint, int pixelSize, GlyphBitmap& out) {
    // Does nothing once the canvas exists, so glyphs can be asked for before Open.
    vantor_glyphs_open();
    // Control codes, surrogates and values past the Unicode range are turned away with `out`
    // untouched; String.fromCodePoint would throw above 0x10FFFF.
    if (pixelSize <= 0 || codepoint < 0x20 || (codepoint >= 0x7F && codepoint < 0xA0) ||
        codepoint > 0x10FFFF || (codepoint >= 0xD800 && codepoint <= 0xDFFF))
        return false;
    int box[5] = {};
    vantor_glyph_draw(codepoint, pixelSize, mFamilies.c_str(), box);
    out.width = box[0];
    out.height = box[1];
    out.bearingX = box[2];
    out.bearingY = box[3];
    out.advance = box[4];
    out.alpha.resize(static_cast<size_t>(out.width) * out.height);
    // A blank has a 0 x 0 box and nothing to copy.
    if (!out.alpha.empty()) vantor_glyph_copy(out.alpha.data());
    return true;
}

FontMetrics WebTextRasterizer::Metrics(int pixelSize) {
    FontMetrics m;
    if (pixelSize <= 0) return m;
    vantor_glyphs_open();
    int v[3] = {};
    vantor_font_metrics(pixelSize, mFamilies.c_str(), v);
    m.ascent = v[0];
    m.descent = v[1];
    m.lineHeight = v[2];
    return m;
}

} // namespace eng
