/*
 * Lays UTF-8 text out as pens, lines and placed glyph boxes, then emits them as quads into a mesh
 * batch. Populate compares the text, rectangle, raster size and style with those of the last
 * layout and runs Layout when one differs; best fit repeats it at smaller sizes. The selection
 * band, shadow, outline, text and caret are then drawn from the stored results. CaretBefore reads
 * those results too, so a Layout must come first. PreferredSize measures separately and leaves the
 * stored layout alone.
 */
#include "engine/ui/TextLabel.hpp"

#include <algorithm>

#include "engine/core/SceneObject.hpp"
#include "engine/render/GlyphCache.hpp"
#include "engine/render/MeshBatch.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/Utf8.hpp"

namespace eng {

namespace {

// Where a line may break. 0x3000 is the full-width ideographic space; a no-break space is not
// listed, so it holds its words together.
bool IsSpace(uint32_t cp) {
    return cp == ' ' || cp == '\t' || cp == 0x3000;
}

// Depends on the enum running in rows of three from UpperLeft: MiddleRight is 5, so x = 2 * 0.5 =
// 1 and y = 1 - 1 * 0.5 = 0.5. Reordering TextAlignment breaks this.
Vec2 AlignmentFactors(TextAlignment a) {
    const int i = static_cast<int>(a);
    return {(i % 3) * 0.5f, 1.0f - (i / 3) * 0.5f}; // x: 0 left .. 1 right; y: 1 top .. 0 bottom
}

} // namespace

TextLabel::TextLabel() {
    raycastTarget = false;
}

// Works in two passes: the first places pens from the start of their line and finds the breaks,
// the second aligns the lines, which needs the finished widths and line count.
bool TextLabel::Layout(GlyphCache& glyphs, float size, float density, const Rect& rect) {
    const int raster = GlyphCache::QuantizeSize(size * density);
    mPens.clear();
    mLines.clear();
    mPlaced.clear();
    const float k = size / static_cast<float>(raster); // canvas units per raster pixel
    const FontMetrics& m = glyphs.Metrics(raster);
    const float maxWidth = wrap && rect.width > 0 ? rect.width : 0;

    int lineStart = 0, lastSpace = -1;
    float penX = 0;
    const auto endLine = [&](int end) { mLines.push_back({lineStart, end, 0}); };
    size_t pos = 0;
    while (pos < mText.size()) {
        const uint32_t cp = Utf8::Decode(mText, pos);
        // Dropped without a pen, so "\r\n" makes one line break.
        if (cp == '\r') continue;
        if (cp == '\n') {
            endLine(static_cast<int>(mPens.size()));
            lineStart = static_cast<int>(mPens.size());
            lastSpace = -1;
            penX = 0;
            continue;
        }
        const Glyph& g = glyphs.Get(cp, raster);
        const float adv = g.advance * k;
        const int here = static_cast<int>(mPens.size());
        // A space never causes a break; it may hang over the edge. Requiring here > lineStart
        // leaves at least one character on a line, so a glyph wider than the rectangle makes no
        // empty lines. The small tolerance absorbs rounding.
        if (maxWidth > 0 && !IsSpace(cp) && here > lineStart && penX + adv > maxWidth + 1e-3f) {
            // Break after the last space of the line if there is one, else before this character.
            const int next = lastSpace >= lineStart ? lastSpace + 1 : here;
            endLine(next);
            lineStart = next;
            lastSpace = -1;
            // Characters after the break already have pens on the old line and must be rebased.
            // With advances of 10 and a width of 45, "ab cd" breaks at d: next = 3, shift = 30, c
            // moves from 30 to 0 and penX from 40 to 10. Without a space next equals here and penX
            // becomes 0.
            const float shift = next < here ? mPens[next].x : penX;
            for (int i = next; i < here; ++i) mPens[i].x -= shift;
            penX -= shift;
        }
        if (IsSpace(cp)) lastSpace = here;
        mPens.push_back({&g, cp, penX});
        penX += adv;
    }
    // Runs even for empty text, so mLines always has an entry; the line count minus one below and
    // back() in CaretBefore rely on that.
    endLine(static_cast<int>(mPens.size()));

    // Widths leave out trailing spaces, so alignment looks at the ink.
    for (Line& line : mLines) {
        line.width = 0;
        for (int i = line.start; i < line.end; ++i)
            if (!IsSpace(mPens[i].codepoint))
                line.width = std::max(line.width, mPens[i].x + mPens[i].glyph->advance * k);
    }

    const float lh = m.lineHeight * k * lineSpacing, asc = m.ascent * k, desc = m.descent * k;
    const float blockH = asc + desc + lh * static_cast<float>(mLines.size() - 1);
    const Vec2 f = AlignmentFactors(alignment);
    // Spare height is shared out by f.y: a block 136 high in a rectangle of 200, centred, has its
    // top at 136 + 64 * 0.5 = 168, leaving 32 above and below. A block that is too tall makes the
    // spare height negative and overflows by the same rule.
    const float top = rect.y + blockH + (rect.height - blockH) * f.y;
    mLaidAscent = asc;
    mLaidDescent = desc;
    mLaidK = k;
    for (size_t li = 0; li < mLines.size(); ++li) {
        Line& line = mLines[li];
        const float baseline = top - asc - lh * static_cast<float>(li);
        const float x0 = rect.x + (rect.width - line.width) * f.x;
        line.x0 = x0;
        line.baseline = baseline;
        for (int i = line.start; i < line.end; ++i) {
            const Glyph& g = *mPens[i].glyph;
            // A glyph without a sprite still advanced the pen but gets no quad, so mPlaced can be
            // shorter than mPens and their indices don't match.
            if (!g.sprite.valid()) continue;
            const float gx = x0 + mPens[i].x + g.bearingX * k, gy = baseline + g.bearingY * k;
            mPlaced.push_back({{gx, gy - g.height * k, g.width * k, g.height * k},
                               g.sprite.texture,
                               g.sprite.u0,
                               g.sprite.v0,
                               g.sprite.u1,
                               g.sprite.v1});
        }
    }
    mLineCount = static_cast<int>(mLines.size());
    mLaidSize = size;
    float widest = 0;
    for (const Line& line : mLines) widest = std::max(widest, line.width);
    // Whether the text fits its rectangle (with a hair of slack for rounding).
    return blockH <= rect.height + 0.01f && (widest <= rect.width + 0.01f);
}

// Line ranges exclude their end, so an index at a wrap point belongs to the next line and the
// caret shows at that line's start. An empty line puts it at x0. The width is 6 % of the drawn
// size but at least 2: size 20 would give 1.2 and gets 2.
Rect TextLabel::CaretBefore(int index) const {
    const int pens = static_cast<int>(mPens.size());
    if (index < 0 || index > pens) index = pens;
    // The line holding the pen, or the last one for the end (after trailing spaces too).
    const Line* line = &mLines.back();
    for (const Line& l : mLines)
        if (index < l.end) {
            line = &l;
            break;
        }
    float x = 0;
    if (index < line->end && index >= line->start)
        x = mPens[index].x;
    else if (line->end > line->start)
        x = mPens[line->end - 1].x + mPens[line->end - 1].glyph->advance * mLaidK;
    return {line->x0 + x, line->baseline - mLaidDescent, std::max(2.0f, mLaidSize * 0.06f),
            mLaidAscent + mLaidDescent};
}

void TextLabel::Populate(MeshBatch& batch, const Rect& rect, Color drawColor) {
    GlyphCache* glyphs = batch.glyphs();
    // Empty text goes on when the caret is shown, so that an empty field still has a cursor.
    if ((mText.empty() && !showCaret) || !glyphs || fontSize <= 0) return;
    const float density = batch.transform().UniformScale();
    const int raster = GlyphCache::QuantizeSize(fontSize * density);
    // mLaidFontSize starts at 0 and fontSize is above 0 here, so the first draw always lays out.
    // Scaling the canvas matters only once it changes the quantized raster size.
    if (raster != mLaidRaster || !(rect == mLaidRect) || mText != mLaidText || fontSize != mLaidFontSize ||
        lineSpacing != mLaidSpacing || alignment != mLaidAlignment || wrap != mLaidWrap ||
        bestFit != mLaidBestFit || minFontSize != mLaidMinSize) {
        // Best fit steps the size down by about 6 % until the text fits or reaches the minimum.
        float size = fontSize;
        // From 36 with a minimum of 20 the sizes run 36, 33, 31, 29 and so on down to 20, which is
        // kept even if the text still overflows. Rounding down makes each step at least shrink the
        // size.
        while (!Layout(*glyphs, size, density, rect) && bestFit && size > minFontSize)
            size = std::max(minFontSize, std::floor(size * 0.94f));
        mLaidBestFit = bestFit;
        mLaidMinSize = minFontSize;
        mLaidText = mText;
        mLaidRaster = raster;
        mLaidRect = rect;
        // Keeps the requested size, not the shrunk one, which Layout puts in mLaidSize; comparing
        // against the shrunk size would redo the layout on every draw.
        mLaidFontSize = fontSize;
        mLaidSpacing = lineSpacing;
        mLaidAlignment = alignment;
        mLaidWrap = wrap;
    }
    if (showSelection)
        for (const Line& line : mLines) {
            if (line.end <= line.start) continue;
            const Rect from = CaretBefore(line.start);
            // Measured from the pens rather than line.width, so selected trailing spaces are
            // covered too.
            const float width =
                mPens[line.end - 1].x + mPens[line.end - 1].glyph->advance * mLaidK - mPens[line.start].x;
            batch.AddSolidRect({from.x, from.y, width, from.height},
                               selectionColor.WithAlpha(selectionColor.a * drawColor.a).ToRgba8());
        }
    const auto emit = [&](Vec2 offset, Color c) {
        const uint32_t rgba = c.ToRgba8();
        for (const PlacedGlyph& g : mPlaced) {
            Rect box = g.box;
            box.x += offset.x;
            box.y += offset.y;
            batch.AddRect(g.texture, box, g.u0, g.v0, g.u1, g.v1, rgba);
        }
    };
    // Multiplying by the text's alpha makes the shadow, and the outline below, fade together with
    // it.
    if (shadow) emit(shadowOffset, shadowColor.WithAlpha(shadowColor.a * drawColor.a));
    if (outline) {
        const float d = outlineDistance;
        const Color oc = outlineColor.WithAlpha(outlineColor.a * drawColor.a);
        for (Vec2 o : {Vec2{d, d}, Vec2{-d, d}, Vec2{d, -d}, Vec2{-d, -d}}) emit(o, oc);
    }
    emit({}, drawColor);
    if (showCaret) {
        // Updated only while the caret is shown, so caretRect() keeps the last place during the
        // hidden half of a blink.
        mCaret = CaretBefore(caretIndex);
        batch.AddSolidRect(mCaret, drawColor.ToRgba8());
    }
}

Vec2 TextLabel::PreferredSize(GlyphCache* glyphs) const {
    if (!glyphs)
        if (Renderer* r = Renderer::Of(scene())) glyphs = r->glyphs();
    const int raster = GlyphCache::QuantizeSize(fontSize);
    const float k = fontSize / static_cast<float>(raster);
    float width = 0, line = 0;
    int lines = 1;
    size_t pos = 0;
    while (pos < mText.size()) {
        const uint32_t cp = Utf8::Decode(mText, pos);
        if (cp == '\n') {
            width = std::max(width, line);
            line = 0;
            ++lines;
            continue;
        }
        // Without a cache, code points from 0x1100 (Hangul Jamo) up count as a full em and lower
        // ones as 0.55: at size 20 that is 20 and 11 units.
        line += glyphs ? glyphs->Get(cp, raster).advance * k : fontSize * (cp >= 0x1100 ? 1.0f : 0.55f);
    }
    width = std::max(width, line);
    // At size 20 and spacing 1, one line is 20 high and two are 20 * 2.2 = 44.
    if (!glyphs) return {width, fontSize * (1.0f + 1.2f * lineSpacing * static_cast<float>(lines - 1))};
    const FontMetrics& m = glyphs->Metrics(raster);
    return {width, (m.ascent + m.descent + m.lineHeight * lineSpacing * static_cast<float>(lines - 1)) * k};
}

} // namespace eng
