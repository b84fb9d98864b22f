/*
 * Checks how a TextLabel measures, wraps, aligns, shrinks and draws its text. The headless
 * rasteriser gives letters fixed advances, so the expected widths can be worked out by hand.
 * Rendering is what lays the label out: tests change its fields, draw, and then read placed
 * glyphs, line count, caret or drawn size from the label, or triangle counts from the device.
 * Measuring with PreferredSize needs no draw.
 */
#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "engine/platform/headless/HeadlessRenderDevice.hpp"
#include "engine/platform/headless/HeadlessTextRasterizer.hpp"
#include "engine/render/GlyphCache.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/TextureAtlas.hpp"
#include "engine/ui/TextLabel.hpp"

namespace {

// The headless rasteriser: Latin advances 0.55 em, Hangul 1 em; ascent 0.8, descent 0.2, line 1.2 em.
class TextLabelTest : public uitest::UiFixture {
protected:
    eng::TextLabel* MakeLabel(eng::Rect r, const std::string& s, float size = 40) {
        auto* l = MakeRect("Label", canvas, r)->sceneObject().AddComponent<eng::TextLabel>();
        l->SetText(s);
        l->fontSize = size;
        return l;
    }
    // The reference is to the label's own list, which a later render may change, so values to be
    // compared across draws are copied out first.
    const std::vector<eng::TextLabel::PlacedGlyph>& Draw(eng::TextLabel* l) {
        renderer.Render();
        return l->placedGlyphs();
    }
    eng::HeadlessRenderDevice device{1920, 1080};
    eng::HeadlessTextRasterizer text;
    eng::TextureAtlas atlas{device, 1024};
    eng::Renderer renderer{scene, device, atlas, &text};
};

} // namespace

TEST_F(TextLabelTest, KoreanAndLatinMeasureByTheirAdvances) {
    eng::TextLabel* l = MakeLabel({0, 0, 1000, 100}, "\xEB\xB9\x84\xED\x96\x89 Ace", 40); // 비행 Ace
    const eng::Vec2 size = l->PreferredSize();
    // Two Hangul syllables at 40 and four Latin characters, the space included, at 0.55 × 40 = 22
    // make 168.
    EXPECT_NEAR(size.x, 2 * 40 + 4 * 22, 1e-3f);
    EXPECT_NEAR(size.y, 40, 1e-3f) << "ascent + descent of one line";
    l->SetText("a\nbb\n");
    // The newline at the end opens a third, empty line: one line of 40 plus two steps of 1.2 × 40
    // = 48. The width is that of the widest line, "bb".
    EXPECT_NEAR(l->PreferredSize().y, 40 + 2 * 48, 1e-3f);
    EXPECT_NEAR(l->PreferredSize().x, 44, 1e-3f);
}

TEST_F(TextLabelTest, AlignmentPlacesTheInkInTheRectangle) {
    struct Case {
        eng::TextAlignment a;
        float left, top; // of the first glyph box, canvas units
    };
    // "AB" at 40 units is 44 wide; a glyph box is 22 wide and 32 (the ascent) tall; the line is 40 tall.
    const Case cases[] = {
        {eng::TextAlignment::UpperLeft, 100, 300},
        {eng::TextAlignment::MiddleCenter, 100 + (400 - 44) / 2.0f, 200 + 20},
        {eng::TextAlignment::LowerRight, 100 + 400 - 44, 100 + 40},
    };
    eng::TextLabel* l = MakeLabel({100, 100, 400, 200}, "AB");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.a));
        l->alignment = c.a;
        const auto& g = Draw(l);
        ASSERT_EQ(g.size(), 2u);
        // Own space has its origin at the rectangle's bottom-left pivot, (100, 100) on the canvas.
        EXPECT_NEAR(g[0].box.x + 100, c.left, 1e-3f);
        // The top of a letter's box is the top of its line, since the box is as tall as the
        // ascent. Centred, the 40-unit line reaches 20 above the middle at 200.
        EXPECT_NEAR(g[0].box.yMax() + 100, c.top, 1e-3f);
        EXPECT_NEAR(g[1].box.x - g[0].box.x, 22, 1e-3f);
    }
}

TEST_F(TextLabelTest, WrapsAtSpacesAndInsideLongWords) {
    // 10 units per Latin letter at size 18.18…: use size 20 → 11 units; the box holds 5 letters (55 of 60).
    eng::TextLabel* l = MakeLabel({0, 0, 60, 400}, "abc de fghijklm", 20);
    Draw(l);
    // "abc de" would be 66 wide, over the 60 available, so it breaks at the space; "fghijklm" at
    // 88 fits on no line whole and has to be cut inside.
    EXPECT_EQ(l->lineCount(), 4) << "abc de | fghij | klm, with the first line broken after the space";
    l->wrap = false;
    Draw(l);
    EXPECT_EQ(l->lineCount(), 1);
    l->wrap = true;
    l->SetText("\xED\x95\x9C\xEA\xB8\x80\xED\x95\x9C\xEA\xB8\x80"); // 한글한글 at 20 units each: 3 fit in 60
    Draw(l);
    // Four syllables are 80 wide with no space to break at, so the fourth goes to a second line.
    EXPECT_EQ(l->lineCount(), 2);
    EXPECT_EQ(l->placedGlyphs().size(), 4u);
}

TEST_F(TextLabelTest, CaretFollowsTheTextWithoutMovingIt) {
    eng::TextLabel* l = MakeLabel({0, 0, 400, 100}, "AB", 40);
    l->alignment = eng::TextAlignment::MiddleCenter;
    const float left = Draw(l)[0].box.x;
    l->showCaret = true;
    renderer.Render();
    // Glyphs, caret and selection band are one quad each, that is two triangles.
    EXPECT_EQ(device.stats().triangles, 3 * 2) << "two glyphs and the caret";
    EXPECT_FLOAT_EQ(l->placedGlyphs()[0].box.x, left) << "centred text does not shift for the caret";
    EXPECT_NEAR(l->caretRect().x, left + 44, 1e-3f);
    for (int at : {0, 1}) {
        l->caretIndex = at;
        renderer.Render();
        EXPECT_NEAR(l->caretRect().x, left + 22 * at, 1e-3f) << "before the letter at " << at;
    }
    l->showSelection = true;
    renderer.Render();
    // The label draws the caret and the band together if both flags are set; choosing between them
    // is left to the input field.
    EXPECT_EQ(device.stats().triangles, 4 * 2) << "and the selection band";
    l->showSelection = false;
    // The loop left the index at 1, which would lie past the end of the empty text set next.
    l->caretIndex = -1;
    l->SetText("");
    renderer.Render();
    EXPECT_EQ(device.stats().triangles, 2) << "an empty field still shows its caret";
}

TEST_F(TextLabelTest, BestFitShrinksLongTextToItsRectangle) {
    // "Continue" is 8 × 0.55 em: 176 units at 40, too wide for 120 without wrapping.
    eng::TextLabel* l = MakeLabel({0, 0, 120, 60}, "Continue", 40);
    l->wrap = false;
    Draw(l);
    // Without best fit the size is kept even though the text runs past the rectangle.
    EXPECT_FLOAT_EQ(l->drawnFontSize(), 40);
    l->bestFit = true;
    Draw(l);
    EXPECT_LE(l->drawnFontSize() * 0.55f * 8, 120.01f);
    // The largest size that fits is 120 / 4.4, about 27.3; the result may fall up to a tenth below
    // it, which leaves room for a stepwise search.
    EXPECT_GT(l->drawnFontSize(), 120 / (0.55f * 8) * 0.9f) << "not shrunk more than needed";
    l->minFontSize = 36;
    Draw(l);
    // At 36 the text is still about 158 wide, so the minimum wins over fitting into 120.
    EXPECT_FLOAT_EQ(l->drawnFontSize(), 36) << "never below the minimum";
}

TEST_F(TextLabelTest, GlyphsAreRasterisedAtTheScreenSizeAndCached) {
    eng::Input::SetScreenSize(960, 540); // canvas scale 0.5
    eng::TextLabel* l = MakeLabel({0, 0, 400, 100}, "AAA", 40);
    Draw(l);
    // At scale 0.5 the 40-unit letters are rasterised at 20 pixels, and the three equal letters
    // share one cached glyph.
    EXPECT_EQ(text.rasterizedGlyphs(), 1) << "one code point, once";
    Draw(l);
    EXPECT_EQ(text.rasterizedGlyphs(), 1);
    EXPECT_EQ(eng::GlyphCache::QuantizeSize(20), 20);
    EXPECT_NEAR(l->placedGlyphs()[0].box.width, 22, 0.5f)
        << "laid out in canvas units whatever the raster size";
    // Sizes above 32 px fall on a ladder, so a zooming label reuses glyphs.
    EXPECT_EQ(eng::GlyphCache::QuantizeSize(100.0f), eng::GlyphCache::QuantizeSize(101.0f));
    // A size of zero is raised to one, so a glyph is never requested at no size.
    EXPECT_EQ(eng::GlyphCache::QuantizeSize(0.0f), 1);
}
