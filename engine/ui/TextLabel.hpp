// UTF-8 text (Korean included) laid out in its rectangle: font size in canvas units, nine
// alignments, wrapping at spaces (or anywhere inside a word too long for the line) or
// overflowing, explicit line breaks, and an optional shadow and outline drawn beneath it.
// Glyphs come from the renderer's GlyphCache at the pixel size the text lands at on screen.
// Labels rarely catch touches, so raycastTarget is off by default.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/platform/RenderDevice.hpp"
#include "engine/ui/Graphic.hpp"

namespace eng {

class GlyphCache;
struct Glyph;

enum class TextAlignment : uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

class TextLabel : public Graphic {
public:
    TextLabel();
    explicit TextLabel(std::string text, float size = 36) : TextLabel() {
        mText = std::move(text);
        fontSize = size;
    }

    const std::string& text() const { return mText; }
    // Stores the text as given; broken UTF-8 shows as U+FFFD where it is broken.
    void SetText(std::string_view text) { mText.assign(text.data(), text.size()); }

    float fontSize = 36;   // canvas units
    float lineSpacing = 1; // multiple of the font's line height
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true; // false: lines overflow the rectangle sideways
    // Shrinks the text (not below minFontSize) until it fits the rectangle: long translations.
    bool bestFit = false;
    // A text cursor (input fields blink it), before the code point caretIndex counts to, or
    // after the last character when caretIndex is negative or past the end.
    bool showCaret = false;
    int caretIndex = -1;
    // The whole text marked as selected, on a band of selectionColor behind the glyphs.
    bool showSelection = false;
    Color selectionColor{0.25f, 0.5f, 1.0f, 0.45f};
    float minFontSize = 20;
    bool outline = false;
    Color outlineColor = Color::Black();
    float outlineDistance = 2; // canvas units
    bool shadow = false;
    Color shadowColor{0, 0, 0, 0.5f};
    Vec2 shadowOffset{2, -2};

    // Size of the text on one line per explicit break, in canvas units, without wrapping.
    // Uses the given cache, else the scene renderer's; falls back to an estimate without either.
    Vec2 PreferredSize(GlyphCache* glyphs = nullptr) const;

    void Populate(MeshBatch& batch, const Rect& rect, Color drawColor) override;

    // Laid-out glyph of the last draw, in own space; for tests and caret placement.
    struct PlacedGlyph {
        Rect box;
        TextureId texture;
        float u0, v0, u1, v1;
    };
    const std::vector<PlacedGlyph>& placedGlyphs() const { return mPlaced; }
    int lineCount() const { return mLineCount; }
    // The font size of the last draw (smaller than fontSize when best fit shrank it).
    float drawnFontSize() const { return mLaidSize; }
    // Where the caret is drawn, in own space.
    const Rect& caretRect() const { return mCaret; }

private:
    // Lays the text out at `size` canvas units; returns whether it fits the rectangle.
    bool Layout(GlyphCache& glyphs, float size, float density, const Rect& rect);
    // The caret's rectangle before pen `index` (the end when out of range), from the last layout.
    Rect CaretBefore(int index) const;

    std::string mText;
    // Layout cache: redone only when what it depends on changes.
    std::string mLaidText;
    int mLaidRaster = 0;
    Rect mLaidRect{};
    float mLaidFontSize = 0, mLaidSpacing = 0;
    TextAlignment mLaidAlignment = TextAlignment::UpperLeft;
    bool mLaidWrap = true, mLaidBestFit = false;
    float mLaidMinSize = 0, mLaidSize = 0;
    Rect mCaret{};
    std::vector<PlacedGlyph> mPlaced;
    struct Pen {
        const Glyph* glyph; // owned by the glyph cache, stable
        uint32_t codepoint;
        float x; // from the start of its line
    };
    struct Line {
        int start, end;
        float width;
        float x0 = 0, baseline = 0; // where the line's pens start, in own space
    };
    float mLaidAscent = 0, mLaidDescent = 0, mLaidK = 0;
    std::vector<Pen> mPens;
    std::vector<Line> mLines;
    int mLineCount = 0;
};

} // namespace eng
