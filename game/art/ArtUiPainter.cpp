/*
 * Paints interface pictures from vector shapes and appends them to a list as named images. DrawAll
 * is the one entry point: it walks a fixed sequence of pictures, asks the share about each, and
 * gives those it takes a new canvas and a drawing function. White glyphs are laid out on a 96-unit
 * square and reach the canvas through Shadowed, while round controls and minimap parts measure
 * themselves from the canvas width. The order of the sequence matters, because a picture's place
 * in it decides which part paints it.
 */
#include "game/art/ArtUiPainter.hpp"

#include <cmath>
#include <functional>
#include <string>

#include "game/art/ArtFieldPainter.hpp"
#include "game/art/ArtPalette.hpp"

namespace {

using eng::Color;
using V = eng::Vec2;

const Color kWhite = Color::White();
const Color kInk = ArtHex(0x0A1A30);

// A picture drawn in a 96-unit design square, scaled to the canvas, with a soft shadow under it.
void Shadowed(ArtCanvas& out, float design, const std::function<void(ArtCanvas&)>& draw,
              float shadow = 0.45f) {
    // The drawing goes on a canvas of its own first, so that the shadow can be made from its
    // finished silhouette and laid down before the picture itself.
    ArtCanvas k(out.width(), out.height());
    // The scale comes from the width alone, so the canvas is expected to be square: 64 pixels for
    // a 96-unit design gives 0.667.
    float s = out.width() / design;
    k.Scale(s, s);
    draw(k);
    // The integer division gives 2 at 96 pixels, 1 at 64 and 0 at 32, where the lower limit keeps
    // it at 1. A shadow of 0 skips this step.
    if (shadow > 0)
        out.DrawBlurredSilhouette(k, Color{0, 0, 0.05f, shadow}, 0, std::max(1, out.width() / 48),
                                  out.width() / 40.0f);
    out.DrawCanvas(k);
}

// Strokes one open line through the points in the order given. It begins a path of its own, so a
// path the caller has under construction must be painted before this is called.
void Line(ArtCanvas& k, std::initializer_list<V> pts, Color c, float w) {
    k.BeginPath();
    bool first = true;
    for (V p : pts) {
        if (first)
            k.MoveTo(p.x, p.y);
        else
            k.LineTo(p.x, p.y);
        first = false;
    }
    k.Stroke(c, w);
}

// Adds a five-pointed star to the current path without beginning or painting one, so the caller
// does both. Ten corners, 36 degrees apart, lie in turn at r and r * inner: a radius of 38 with
// 0.45 puts the inner corners at 17.1. Since y grows downwards, the default of -90 degrees points
// the first tip up.
void Star(ArtCanvas& k, V c, float r, float inner, float rotDeg = -90) {
    std::vector<V> pts;
    for (int i = 0; i < 10; ++i) {
        float a = (rotDeg + 36.0f * i) * eng::kDeg2Rad;
        float rr = (i % 2 == 0) ? r : r * inner;
        pts.push_back({c.x + rr * std::cos(a), c.y + rr * std::sin(a)});
    }
    k.Polygon(pts);
}

// ---- glyphs, drawn in white on a 96-unit square ----

void Speaker(ArtCanvas& k) {
    k.BeginPath();
    k.Polygon({{16, 38}, {30, 38}, {48, 22}, {48, 74}, {30, 58}, {16, 58}});
    k.Fill(kWhite);
    // Stroking the filled shape in its own colour makes it 2 units fatter on each side.
    k.Stroke(kWhite, 4);
}

void GlyphSoundOn(ArtCanvas& k) {
    Speaker(k);
    // Two arcs about one centre just right of the speaker, each spanning a quarter turn that opens
    // to the right.
    for (float r : {14.0f, 26.0f}) {
        k.BeginPath();
        k.Arc(50, 48, r, -45, 45);
        k.Stroke(kWhite, 6);
    }
}

void GlyphSoundOff(ArtCanvas& k) {
    Speaker(k);
    Line(k, {{60, 36}, {82, 60}}, kWhite, 7);
    Line(k, {{82, 36}, {60, 60}}, kWhite, 7);
}

void GlyphBack(ArtCanvas& k) {
    Line(k, {{52, 22}, {26, 48}, {52, 74}}, kWhite, 11);
    Line(k, {{30, 48}, {74, 48}}, kWhite, 11);
}

void GlyphClose(ArtCanvas& k) {
    Line(k, {{28, 28}, {68, 68}}, kWhite, 11);
    Line(k, {{68, 28}, {28, 68}}, kWhite, 11);
}

void GlyphCheck(ArtCanvas& k) {
    Line(k, {{22, 50}, {40, 68}, {74, 28}}, kWhite, 12);
}

void GlyphLock(ArtCanvas& k) {
    k.BeginPath();
    // The arc runs over the top from (33, 42) to (63, 42), so the right leg simply continues it,
    // while the left leg needs a move back. Both legs end at 48, below the body's top edge at 44,
    // which leaves no gap between shackle and body.
    k.Arc(48, 42, 15, 180, 360);
    k.LineTo(63, 48);
    k.MoveTo(33, 48);
    k.LineTo(33, 42);
    k.Stroke(kWhite, 8);
    k.BeginPath();
    k.RoundRect(22, 44, 52, 38, 8);
    k.Circle(48, 59, 6);
    // The call concerns the contour added just before it, so it has to follow each cut-out
    // directly. The round and the straight part of the keyhole overlap between 62 and 65 and read
    // as one opening.
    k.MakeLastContourHole();
    k.Polygon({{45, 62}, {45, 72}, {51, 72}, {51, 62}});
    k.MakeLastContourHole();
    k.Fill(kWhite);
}

void GlyphPlay(ArtCanvas& k) {
    k.BeginPath();
    k.RoundRect(12, 22, 72, 52, 12);
    k.Polygon({{40, 34}, {40, 62}, {62, 48}});
    k.MakeLastContourHole();
    k.Fill(kWhite);
}

void GlyphSettings(ArtCanvas& k) {
    // Each of the eight teeth gives four corners: foot, tip, tip, foot. The tooth at 45 degrees
    // has its feet at 25 and 65 and its tip from 34 to 56. The next one starts at 70, so a 5
    // degree valley at radius 26 lies between them.
    std::vector<V> gear;
    for (int i = 0; i < 8; ++i) {
        float a = i * 45.0f;
        for (auto [da, r] : {std::pair{-20.0f, 26.0f}, std::pair{-11.0f, 36.0f}, std::pair{11.0f, 36.0f},
                             std::pair{20.0f, 26.0f}}) {
            float rad = (a + da) * eng::kDeg2Rad;
            gear.push_back({48 + r * std::cos(rad), 48 + r * std::sin(rad)});
        }
    }
    k.BeginPath();
    k.Polygon(gear);
    k.Circle(48, 48, 11);
    k.MakeLastContourHole();
    k.Fill(kWhite);
}

void GlyphShare(ArtCanvas& k) {
    V a{68, 24}, b{28, 48}, c{68, 72};
    Line(k, {a, b, c}, kWhite, 6);
    k.BeginPath();
    // The discs are painted over the ends and the bend of the line, which hides how the stroke
    // finishes there.
    for (V p : {a, b, c}) k.Circle(p.x, p.y, 11);
    k.Fill(kWhite);
}

void GlyphStar(ArtCanvas& k) {
    k.BeginPath();
    // The centre sits 3 units low because an upright star reaches a full radius up but about 0.81
    // of it down. It spans roughly 13 to 82, which looks centred on 48.
    Star(k, {48, 51}, 38, 0.45f);
    k.Fill(kWhite);
    k.Stroke(kWhite, 4);
}

void GlyphTrophy(ArtCanvas& k) {
    k.BeginPath();
    k.MoveTo(26, 16);
    k.LineTo(70, 16);
    k.LineTo(70, 34);
    k.QuadTo(70, 60, 48, 60);
    k.QuadTo(26, 60, 26, 34);
    k.ClosePath();
    k.Rect(43, 58, 10, 12);
    k.RoundRect(28, 70, 40, 10, 3);
    k.Fill(kWhite);
    for (float s : {-1.0f, 1.0f}) {
        k.BeginPath();
        // Each handle is a half circle bulging away from the cup: the left one runs from 90 to 270
        // degrees, the right one from -90 to 90.
        k.Arc(48 + s * 24, 30, 10, s > 0 ? -90.0f : 90.0f, s > 0 ? 90.0f : 270.0f);
        k.Stroke(kWhite, 6);
    }
}

void GlyphHelp(ArtCanvas& k) {
    k.BeginPath();
    // The arc goes 45 degrees past the right-hand side and ends near (59, 45). From there the
    // curve bends back to the middle to form the stem.
    k.Arc(48, 34, 16, 180, 405);
    k.QuadTo(48, 50, 48, 60);
    k.Stroke(kWhite, 11);
    k.BeginPath();
    k.Circle(48, 78, 7);
    k.Fill(kWhite);
}

void GlyphControl(ArtCanvas& k) {
    k.BeginPath();
    k.Circle(48, 48, 36);
    k.Stroke(kWhite, 6);
    k.BeginPath();
    k.Circle(58, 40, 15);
    k.Fill(kWhite);
}

void GlyphMap(ArtCanvas& k) {
    k.BeginPath();
    k.Polygon({{14, 24}, {36, 16}, {60, 24}, {82, 16}, {82, 72}, {60, 80}, {36, 72}, {14, 80}});
    // The folds are slits 4 units wide that stop short of the outline at both ends, so the three
    // panels of the map stay joined.
    k.Polygon({{36, 22}, {36, 68}, {40, 69}, {40, 23}});
    k.MakeLastContourHole();
    k.Polygon({{56, 29}, {56, 75}, {60, 74}, {60, 28}});
    k.MakeLastContourHole();
    k.Fill(kWhite);
}

// ---- skill glyphs ----

void SkillHeal(ArtCanvas& k) {
    k.BeginPath();
    k.RoundRect(38, 16, 20, 64, 6);
    k.RoundRect(16, 38, 64, 20, 6);
    k.Fill(kWhite);
}

void SkillLaser(ArtCanvas& k) {
    // A beam widening from its emitter up to a burst.
    k.BeginPath();
    k.Polygon({{22, 78}, {70, 18}, {84, 30}, {30, 84}});
    k.Fill(ArtPaint::Linear({26, 80}, {78, 24}, {{0, kWhite.WithAlpha(0.6f)}, {1, kWhite}}));
    k.BeginPath();
    k.Circle(24, 80, 13);
    k.Fill(kWhite);
    k.BeginPath();
    Star(k, {78, 24}, 18, 0.4f, -45);
    k.Fill(kWhite);
}

void SkillWingmen(ArtCanvas& k) {
    // Builds a dart about (x, y), with s scaling its offsets: the nose is 14 * s above and the
    // notch in the tail 5 * s below.
    auto plane = [&](float x, float y, float s) {
        k.BeginPath();
        k.Polygon({{x, y - 14 * s}, {x + 12 * s, y + 10 * s}, {x, y + 5 * s}, {x - 12 * s, y + 10 * s}});
        k.Fill(kWhite);
    };
    plane(48, 34, 1.3f);
    plane(24, 64, 0.95f);
    plane(72, 64, 0.95f);
}

void SkillShield(ArtCanvas& k) {
    k.BeginPath();
    k.MoveTo(48, 12);
    k.LineTo(78, 22);
    k.QuadTo(80, 66, 48, 86);
    k.QuadTo(16, 66, 18, 22);
    k.ClosePath();
    // The inner contour covers the left half alone, so the shield is hollow on the left and solid
    // on the right.
    k.MoveTo(48, 24);
    k.LineTo(48, 74);
    k.QuadTo(28, 60, 28, 30);
    k.ClosePath();
    k.MakeLastContourHole();
    k.Fill(kWhite);
}

void SkillDash(ArtCanvas& k) {
    Line(k, {{22, 50}, {48, 26}, {74, 50}}, kWhite, 11);
    Line(k, {{22, 74}, {48, 50}, {74, 74}}, kWhite.WithAlpha(0.7f), 11);
}

void SkillBomb(ArtCanvas& k) {
    k.BeginPath();
    k.Circle(42, 58, 25);
    k.Fill(kWhite);
    k.BeginPath();
    k.RoundRect(50, 24, 16, 14, 3);
    k.Fill(kWhite);
    k.BeginPath();
    k.MoveTo(60, 26);
    k.QuadTo(66, 12, 76, 16);
    k.Stroke(kWhite, 4);
    k.BeginPath();
    Star(k, {78, 15}, 10, 0.4f);
    // The spark is the one part of the six skill glyphs that is not a shade of white.
    k.Fill(ArtHex(0xFFE27A));
}

// Indexed by skill number, as is the glyph table below, so both must keep the same order. If
// kFlightTypeCount grew without new entries, the missing colours would be 0 and the missing glyphs
// null pointers, which SkillButton would then call.
const uint32_t kSkillColors[kFlightTypeCount] = {0x36C96B, 0x2FA8FF, 0x22C7B8, 0x7B6CFF, 0xFFB31F, 0xFF6A3D};
void (*const kSkillGlyphs[kFlightTypeCount])(ArtCanvas&) = {SkillHeal,   SkillLaser, SkillWingmen,
                                                            SkillShield, SkillDash,  SkillBomb};

// Builds the button in layers on a separate canvas: disc, inner ring, glyph with its shadow, then
// the dimming when it is not ready. The finished button goes to the output over a shadow of its
// own. The skill number must lie in 0 to kFlightTypeCount - 1, as nothing checks it.
void SkillButton(ArtCanvas& out, int skill, bool ready) {
    Color base = ArtHex(kSkillColors[skill]);
    ArtCanvas k(out.width(), out.height());
    // A radius of 0.45 of the width leaves a margin for the rim and the shadow: at 160 pixels the
    // radius is 72 and the margin 8.
    float c = out.width() * 0.5f, r = out.width() * 0.45f;
    k.BeginPath();
    k.Circle(c, c, r);
    k.Fill(ArtPaint::Radial({c - r * 0.3f, c - r * 0.4f}, r * 1.5f,
                            {{0, ArtTint(base, kWhite, 0.35f)}, {0.55f, base}, {1, ArtShade(base, 0.55f)}}));
    k.Stroke(ArtShade(base, 0.35f), r * 0.07f);
    k.BeginPath();
    k.Circle(c, c, r * 0.86f);
    k.Stroke(kWhite.WithAlpha(0.3f), r * 0.04f);
    ArtCanvas glyph(out.width(), out.height());
    // Makes the 96-unit glyph 1.25 radii wide. With a radius of 72 that is 90 pixels, a scale of
    // 0.9375, and the glyph runs from 35 to 125 on a 160 pixel canvas.
    float s = r * 1.25f / 96.0f;
    // The offset is worked out in canvas pixels, so it has to be applied before the scale.
    glyph.Translate(c - 48 * s, c - 48 * s);
    glyph.Scale(s, s);
    kSkillGlyphs[skill](glyph);
    k.DrawBlurredSilhouette(glyph, Color{0, 0, 0.05f, 0.45f}, 0, 2, 3);
    k.DrawCanvas(glyph);
    // Comes after the glyph has been merged, so that disc and glyph fade together, and before the
    // outer shadow, which has the same colour in both states.
    if (!ready) k.Desaturate(0.85f, 0.5f);
    out.DrawBlurredSilhouette(k, Color{0, 0, 0.05f, 0.5f}, 0, 3, 5);
    out.DrawCanvas(k);
}

// ---- badges and markers ----

void Crown(ArtCanvas& k) {
    k.BeginPath();
    k.Polygon({{10, 70}, {6, 28}, {28, 48}, {48, 18}, {68, 48}, {90, 28}, {86, 70}});
    k.Fill(ArtPaint::Linear({0, 18}, {0, 70},
                            {{0, ArtHex(0xFFF0A0)}, {0.6f, ArtHex(0xFFC83D)}, {1, ArtHex(0xE89A1C)}}));
    k.Stroke(ArtHex(0x8A5200), 5);
    k.BeginPath();
    // The band overlaps the foot of the crown, which ends at 70, and covers the outline there.
    k.RoundRect(8, 68, 80, 14, 4);
    k.Fill(ArtHex(0xE89A1C));
    k.Stroke(ArtHex(0x8A5200), 5);
    k.BeginPath();
    k.Circle(48, 52, 6);
    k.Fill(ArtHex(0xFF4A5A));
    for (float x : {6.0f, 48.0f, 90.0f}) {
        k.BeginPath();
        // The beads sit on the three tips of the polygon above, the middle one 10 units higher.
        // Comparing the float exactly works because 48 is one of the literals in the loop.
        k.Circle(x, x == 48 ? 18.0f : 28.0f, 6);
        k.Fill(ArtHex(0xFFF6D0));
        k.Stroke(ArtHex(0x8A5200), 3);
    }
}

void Skull(ArtCanvas& k) {
    Color bone = ArtHex(0xF2F0EA), edge = ArtHex(0x1A1418);
    k.BeginPath();
    k.Circle(48, 42, 32);
    k.RoundRect(30, 52, 36, 32, 8);
    k.Fill(bone);
    k.Stroke(edge, 5);
    // Filling the same two contours again covers the parts of the outline that fall inside the
    // skull, where head and jaw overlap. The outer half of the stroke, 2.5 units, remains as the
    // edge.
    k.BeginPath();
    k.Circle(48, 42, 32);
    k.RoundRect(30, 52, 36, 32, 8);
    k.Fill(bone);
    k.BeginPath();
    k.Circle(35, 46, 9);
    k.Circle(61, 46, 9);
    k.Polygon({{48, 56}, {43, 66}, {53, 66}});
    k.Fill(edge);
    k.BeginPath();
    // Three dark slits reaching down to the jaw's lower edge at 84 divide it into teeth.
    for (float x : {40.0f, 48.0f, 56.0f}) k.Rect(x - 1.5f, 72, 3, 12);
    k.Fill(edge);
}

// Indexed by grade, from the lowest to the highest.
const uint32_t kGradeMetal[kGradeCount] = {0xD08A4A, 0xD5DEE8, 0xFFD34A, 0xFFE27A};

void GradeBadge(ArtCanvas& k, int grade) {
    Color metal = ArtHex(kGradeMetal[grade]);
    k.BeginPath();
    k.MoveTo(48, 6);
    k.LineTo(86, 18);
    k.QuadTo(86, 70, 48, 90);
    k.QuadTo(10, 70, 10, 18);
    k.ClosePath();
    k.Fill(ArtPaint::Linear({0, 6}, {0, 90}, {{0, ArtHex(0x1E3A66)}, {1, ArtHex(0x0C1A33)}}));
    k.Stroke(metal, 6);
    // Grade 3 gets a star over one chevron and skips the stack below. DrawAll picks out the same
    // grade as kGradeCount - 1 for its glow, so the two conditions have to agree.
    if (grade == 3) {
        k.BeginPath();
        Star(k, {48, 40}, 22, 0.45f);
        k.Fill(metal);
        k.Stroke(ArtShade(metal, 0.6f), 2.5f);
        Line(k, {{26, 70}, {48, 58}, {70, 70}}, metal, 7);
        return;
    }
    int chevrons = grade + 1;
    // Keeps the stack centred on 51 whatever its height. One chevron spans 45 to 57, two span 38
    // to 64 and three span 31 to 71, because each adds 14 units and the top moves up by 7.
    float top = 48 - 7.0f * chevrons + 4;
    for (int i = 0; i < chevrons; ++i) {
        float y = top + 14.0f * i;
        Line(k, {{24, y + 12}, {48, y}, {72, y + 12}}, metal, 8);
    }
}

// ---- panels and buttons ----

void Panel(ArtCanvas& k) {
    k.BeginPath();
    // The corners end 26 units from the edge, inside the 32 pixel slice border, so stretching does
    // not distort them.
    k.RoundRect(2, 2, 92, 92, 24);
    k.Fill(ArtPaint::Linear({0, 0}, {0, 96}, {{0, ArtHex(0x16305A, 0.95f)}, {1, ArtHex(0x0B1830, 0.95f)}}));
    k.Stroke(ArtHex(0x3E78B8), 3);
    k.BeginPath();
    // The highlight begins and ends inside the corner slices, so a stretched panel gets a longer
    // line with its ends in place.
    k.MoveTo(24, 7);
    k.LineTo(72, 7);
    k.Stroke(kWhite.WithAlpha(0.18f), 2);
}

// Draws an outline with nothing inside it. The glow is the outline's own silhouette, blurred and
// laid beneath it, and the 5 unit inset leaves room for it to spread outwards.
void Frame(ArtCanvas& out) {
    ArtCanvas k(out.width(), out.height());
    k.BeginPath();
    k.RoundRect(5, 5, 86, 86, 22);
    k.Stroke(ArtHex(0x7DF9FF), 4);
    out.DrawBlurredSilhouette(k, ArtHex(0x35C8FF, 0.9f), 0, 0, 5);
    out.DrawCanvas(k);
}

// The lip reaches down to 93 and the face stops at 87, so 6 units of lip show below as the
// button's thickness. The outline then encloses both, and a pale gloss lies across the top.
void Button(ArtCanvas& k, uint32_t top, uint32_t base, uint32_t lip) {
    k.BeginPath();
    k.RoundRect(3, 6, 90, 87, 26);
    k.Fill(ArtHex(lip));
    k.BeginPath();
    k.RoundRect(3, 3, 90, 84, 26);
    k.Fill(ArtPaint::Linear({0, 3}, {0, 87}, {{0, ArtHex(top)}, {1, ArtHex(base)}}));
    k.BeginPath();
    k.RoundRect(3, 3, 90, 90, 26);
    k.Stroke(ArtShade(ArtHex(lip), 0.6f), 3);
    k.BeginPath();
    k.RoundRect(14, 9, 68, 18, 9);
    k.Fill(kWhite.WithAlpha(0.22f));
}

void RoundButton(ArtCanvas& k) {
    float c = k.width() * 0.5f, r = k.width() * 0.45f;
    k.BeginPath();
    // The lip is larger than the face and set slightly lower. At 160 pixels it ends about 76 below
    // the centre and the face about 69, which leaves some 7 pixels of visible edge.
    k.Circle(c, c + r * 0.06f, r);
    k.Fill(ArtHex(0x0F5E8C));
    k.BeginPath();
    k.Circle(c, c, r * 0.96f);
    k.Fill(ArtPaint::Linear({0, c - r}, {0, c + r}, {{0, ArtHex(0x6FDCFF)}, {1, ArtHex(0x1C8FD0)}}));
    k.BeginPath();
    k.Circle(c, c + r * 0.03f, r);
    k.Stroke(ArtHex(0x08304A), r * 0.05f);
    k.BeginPath();
    k.Ellipse(c, c - r * 0.55f, r * 0.5f, r * 0.18f);
    k.Fill(kWhite.WithAlpha(0.25f));
}

void Joystick(ArtCanvas& k) {
    float c = k.width() * 0.5f, r = k.width() * 0.47f;
    k.BeginPath();
    k.Circle(c, c, r);
    k.Fill(ArtPaint::Radial({c, c}, r, {{0, ArtHex(0x0B1830, 0.25f)}, {1, ArtHex(0x0B1830, 0.55f)}}));
    k.Stroke(kWhite.WithAlpha(0.55f), r * 0.035f);
    k.BeginPath();
    k.Circle(c, c, r * 0.42f);
    k.Stroke(kWhite.WithAlpha(0.14f), r * 0.02f);
    // One arrowhead pointing right is drawn four times, turned by 0, 90, 180 and 270 degrees.
    // Saving and restoring keeps the moves and turns from adding up from one pass to the next.
    for (int i = 0; i < 4; ++i) {
        k.Save();
        k.Translate(c, c);
        k.Rotate(90.0f * i);
        k.BeginPath();
        k.Polygon({{r * 0.86f, 0}, {r * 0.74f, -r * 0.1f}, {r * 0.74f, r * 0.1f}});
        k.Fill(kWhite.WithAlpha(0.5f));
        k.Restore();
    }
}

void Knob(ArtCanvas& out) {
    ArtCanvas k(out.width(), out.height());
    // The smaller radius, 67.2 at 160 pixels, leaves almost 13 pixels around the knob for its
    // shadow.
    float c = out.width() * 0.5f, r = out.width() * 0.42f;
    k.BeginPath();
    k.Circle(c, c, r);
    k.Fill(ArtPaint::Radial({c - r * 0.35f, c - r * 0.4f}, r * 1.6f,
                            {{0, ArtHex(0xD8F7FF)}, {0.45f, ArtHex(0x56CCFF)}, {1, ArtHex(0x1576C0)}}));
    k.Stroke(ArtHex(0x0A3050), r * 0.06f);
    k.BeginPath();
    k.Circle(c, c, r * 0.55f);
    k.Stroke(kWhite.WithAlpha(0.35f), r * 0.04f);
    out.DrawBlurredSilhouette(k, Color{0, 0, 0.05f, 0.5f}, 0, 4, 8);
    out.DrawCanvas(k);
}

void MinimapFrame(ArtCanvas& k) {
    float s = static_cast<float>(k.width());
    k.BeginPath();
    k.RoundRect(3, 3, s - 6, s - 6, 14);
    k.Fill(ArtHex(0x071327, 0.72f));
    for (int i = 1; i < 6; ++i) {
        // Five lines cut the inside of the frame into six equal cells. At 176 pixels the inside is
        // 170 wide, so the first line lies at about 31.3; the half pixel below centres each line
        // on its position.
        float p = 3 + (s - 6) * i / 6.0f;
        k.BeginPath();
        k.Rect(p - 0.5f, 8, 1, s - 16);
        k.Rect(8, p - 0.5f, s - 16, 1);
        k.Fill(ArtHex(0x3E78B8, 0.22f));
    }
    // The outline is traced again after the grid, so that the rim lies on top.
    k.BeginPath();
    k.RoundRect(3, 3, s - 6, s - 6, 14);
    k.Stroke(ArtHex(0x3FA9FF, 0.85f), 2.5f);
}

// The arena on the minimap: an opaque floor with a faint grid and the walls as a bright rim.
void MinimapArena(ArtCanvas& k) {
    const float s = static_cast<float>(k.width());
    k.BeginPath();
    k.Rect(0, 0, s, s);
    k.Fill(ArtHex(0x0E1A33));
    for (int i = 1; i < 4; ++i) {
        const float p = s * i / 4.0f;
        k.BeginPath();
        k.Rect(p - 0.5f, 0, 1, s);
        k.Rect(0, p - 0.5f, s, 1);
        k.Fill(ArtHex(0x27406B));
    }
    k.BeginPath();
    // A 3 pixel stroke is centred on its path, so an inset of 1.5 puts its outer edge exactly on
    // the canvas edge and none of it is cut off.
    k.Rect(1.5f, 1.5f, s - 3, s - 3);
    k.Stroke(ArtHex(0x5AC8FF), 3);
}

// A thin white outline, sliced: the part of the arena the screen shows.
void MinimapView(ArtCanvas& k) {
    const float s = static_cast<float>(k.width());
    k.BeginPath();
    // Inset by half the stroke width, as in MinimapArena. There is no fill, so the map shows
    // through the middle.
    k.Rect(1, 1, s - 2, s - 2);
    k.Stroke(kWhite.WithAlpha(0.85f), 2);
}

// The player's marker: a dart pointing up, turned with the aircraft's heading.
void MinimapDart(ArtCanvas& k, Color fill) {
    const float s = static_cast<float>(k.width());
    k.BeginPath();
    // The third corner, at 0.72 of the height, is the notch in the tail that turns the triangle
    // into a dart.
    k.Polygon({{s * 0.5f, 2}, {s - 3, s - 3}, {s * 0.5f, s * 0.72f}, {3, s - 3}});
    k.Fill(fill);
    k.Stroke(kWhite, 2.5f);
}

void Dot(ArtCanvas& k, Color fill, Color ring, float ringWidth) {
    float c = k.width() * 0.5f;
    k.BeginPath();
    // Leaves half a pixel free outside the ring for a smooth edge. At 12 pixels with a ring of 1.5
    // the radius is 4.75 and the ring ends at 5.5; without a ring the disc itself ends there.
    k.Circle(c, c, c - ringWidth * 0.5f - 0.5f);
    k.Fill(fill);
    if (ringWidth > 0) k.Stroke(ring, ringWidth);
}

// A die seen from above and to the right: the five on the front, one on top, two on the side.
void Dice(ArtCanvas& k) {
    const Color ink = ArtHex(0x0A1A30);
    k.BeginPath();
    k.Polygon({{18, 30}, {34, 14}, {84, 14}, {68, 30}});
    k.Fill(ArtHex(0xE2EAF6));
    k.Stroke(ink, 3);
    k.BeginPath();
    k.Polygon({{68, 30}, {84, 14}, {84, 64}, {68, 80}});
    k.Fill(ArtHex(0xAEBFD6));
    k.Stroke(ink, 3);
    k.BeginPath();
    // The front is painted last of the three faces, so that its outline covers their shared edges.
    k.RoundRect(12, 30, 56, 52, 9);
    k.Fill(ArtPaint::Linear({0, 30}, {0, 82}, {{0, kWhite}, {1, ArtHex(0xDCE4F0)}}));
    k.Stroke(ink, 3);
    k.BeginPath();
    for (V p : {V{26, 43}, V{54, 43}, V{40, 56}, V{26, 69}, V{54, 69}}) k.Circle(p.x, p.y, 5);
    k.Fill(ink);
    k.BeginPath();
    // The pips on the top and the side are ellipses, flattened to suit the slanted faces. The
    // single one sits at the centre of the top, (51, 22), and the pair lies evenly about the
    // centre of the side, (76, 47).
    k.Ellipse(51, 22, 6, 3.2f);
    k.Fill(ArtHex(0xE8412C));
    k.BeginPath();
    k.Ellipse(73, 38, 2.6f, 4.6f);
    k.Ellipse(79, 56, 2.6f, 4.6f);
    k.Fill(ink);
}

void GaugeBack(ArtCanvas& k) {
    k.BeginPath();
    // A radius of half the height makes the ends full half circles. They finish 12 units in, which
    // is the slice inset DrawAll gives this picture.
    k.RoundRect(1, 1, 62, 22, 11);
    k.Fill(ArtHex(0x0A1426, 0.88f));
    k.Stroke(ArtHex(0x000000, 0.6f), 2);
}

void GaugeFill(ArtCanvas& k) {
    k.BeginPath();
    // Lies 2 units inside the shape of GaugeBack on all sides, so the dark back shows as a border
    // around it.
    k.RoundRect(3, 3, 58, 18, 9);
    k.Fill(ArtPaint::Linear({0, 3}, {0, 21}, {{0, kWhite}, {1, ArtHex(0xC8C8C8)}}));
    k.BeginPath();
    k.RoundRect(8, 5, 48, 5, 2.5f);
    k.Fill(kWhite.WithAlpha(0.6f));
}

} // namespace

// The share is taken by value, so each call counts on its own copy. Calls for different parts need
// separate output lists if they run at the same time, since nothing here locks.
void ArtUiPainter::DrawAll(std::vector<ArtImage>& out, ArtShare share) {
    const float ui = kArtUiPixelsPerUnit;
    // Runs the drawing before it returns, which is why the functions passed in may capture loop
    // variables and locals by reference. The result tells whether a picture was appended.
    auto add = [&](const std::string& name, int w, int h, const std::function<void(ArtCanvas&)>& draw) {
        // Has to run once for each picture, taken or not, or the parts would disagree on the
        // numbering. With four parts, "ui/button" is picture 2 and "ui/button_start" picture 6:
        // both go to part 2, at places 0 and 1 of its list.
        if (!share.Take()) return false;
        ArtCanvas k(w, h);
        draw(k);
        out.push_back(ArtImage::From(name, k, ui));
        return true;
    };
    // Stretched pictures keep their rounded corners and rims: they are drawn nine-sliced.
    auto sliced = [&](const std::string& name, int w, int h, float inset,
                      const std::function<void(ArtCanvas&)>& draw) {
        // The border is set only if add appended something; otherwise the last image would be an
        // earlier picture, or there would be none at all.
        if (add(name, w, h, draw)) out.back().border = {inset, inset, inset, inset};
    };
    auto icon = [&](const std::string& name, void (*glyph)(ArtCanvas&)) {
        add(name, 96, 96, [&](ArtCanvas& k) { Shadowed(k, 96, glyph); });
    };

    // The inset of 32 equals ArtUiPainter::kSliceBorder, so a change to one must be made to the
    // other.
    sliced("ui/panel", 96, 96, 32, Panel);
    sliced("ui/frame", 96, 96, 32, Frame);
    sliced("ui/button", 96, 96, 32, [](ArtCanvas& k) { Button(k, 0x6FDCFF, 0x1FA3E0, 0x0F5E8C); });
    sliced("ui/button_gold", 96, 96, 32, [](ArtCanvas& k) { Button(k, 0xFFE27A, 0xF5A623, 0xA86A0C); });
    sliced("ui/button_red", 96, 96, 32, [](ArtCanvas& k) { Button(k, 0xFF8A70, 0xE8412C, 0x8E1E14); });
    sliced("ui/button_grey", 96, 96, 32, [](ArtCanvas& k) { Button(k, 0x9AA6B8, 0x67738A, 0x394356); });
    // Dark enough under its white label to read at a glance.
    sliced("ui/button_start", 96, 96, 32, [](ArtCanvas& k) { Button(k, 0xF0602E, 0xC2300C, 0x641203); });
    add("ui/dice", 96, 96, [](ArtCanvas& k) { Shadowed(k, 96, Dice, 0.35f); });
    add("ui/button_round", 160, 160, RoundButton);
    sliced("ui/gauge_back", 64, 24, 12, GaugeBack);
    add("ui/gauge_fill", 64, 24, GaugeFill);
    add("ui/white", 8, 8, [](ArtCanvas& k) {
        k.Rect(0, 0, 8, 8);
        k.Fill(kWhite);
    });
    add("ui/circle", 128, 128, [](ArtCanvas& k) {
        // The radius is 1 pixel short of the canvas edge, which leaves room for a smooth rim.
        k.Circle(64, 64, 63);
        k.Fill(kWhite);
    });
    add("ui/joystick_base", 320, 320, Joystick);
    add("ui/joystick_knob", 160, 160, Knob);
    add("ui/icon_coin", 64, 64, [](ArtCanvas& k) { ArtFieldPainter::DrawCoin(k, 1, true); });
    icon("ui/icon_sound_on", GlyphSoundOn);
    icon("ui/icon_sound_off", GlyphSoundOff);
    icon("ui/icon_back", GlyphBack);
    icon("ui/icon_close", GlyphClose);
    icon("ui/icon_check", GlyphCheck);
    icon("ui/icon_lock", GlyphLock);
    icon("ui/icon_play", GlyphPlay);
    icon("ui/icon_settings", GlyphSettings);
    icon("ui/icon_share", GlyphShare);
    icon("ui/icon_star", GlyphStar);
    icon("ui/icon_trophy", GlyphTrophy);
    icon("ui/icon_help", GlyphHelp);
    icon("ui/icon_control", GlyphControl);
    icon("ui/icon_map", GlyphMap);

    for (int s = 0; s < kFlightTypeCount; ++s) {
        // The two states of a skill are separate pictures with neighbouring numbers, so different
        // parts paint them as soon as there is more than one part.
        add("skill/" + std::to_string(s), 160, 160, [&](ArtCanvas& k) { SkillButton(k, s, true); });
        add("skill_off/" + std::to_string(s), 160, 160, [&](ArtCanvas& k) { SkillButton(k, s, false); });
    }
    for (int g = 0; g < kGradeCount; ++g) {
        add("grade/" + std::to_string(g), 64, 64, [&](ArtCanvas& badge) {
            Shadowed(badge, 96, [&](ArtCanvas& k) { GradeBadge(k, g); });
            // The glow belongs beneath a badge that is already painted. The badge is therefore
            // copied aside, its canvas cleared, the glow laid down and the copy put back on top.
            if (g == kGradeCount - 1) {
                ArtCanvas glow(badge.width(), badge.height());
                glow.DrawCanvas(badge);
                badge.Clear();
                badge.DrawBlurredSilhouette(glow, ArtHex(0xFFD34A, 0.8f), 0, 0, 5);
                badge.DrawCanvas(glow);
            }
        });
    }
    add("rank/0", 64, 64, [](ArtCanvas& k) { Shadowed(k, 96, Crown); });
    add("rank/1", 64, 64, [](ArtCanvas& k) { Shadowed(k, 96, Skull); });

    // The arena maps onto 152 of the frame's 176 units (0.5066 per world unit).
    add("minimap/frame", 176, 176, MinimapFrame);
    add("minimap/dot", 12, 12, [](ArtCanvas& k) { Dot(k, kWhite, kWhite, 0); });
    const ArtPalette& pal = ArtPalette::Current();
    add("minimap/ai", 12, 12, [&](ArtCanvas& k) { Dot(k, ArtHex(pal.mapRival), pal.rival.outline, 1.5f); });
    add("minimap/user", 28, 28, [&](ArtCanvas& k) { MinimapDart(k, ArtHex(pal.mapUser)); });
    // The insets of 8 here and 4 below are wider than the rims of 3 and 2 pixels, so the rims keep
    // their thickness when stretched. The arena's grid lies in the middle slice and spreads with
    // it.
    sliced("minimap/arena", 64, 64, 8, MinimapArena);
    sliced("minimap/view", 16, 16, 4, MinimapView);
    // The same drawing as "rank/0" at a third of its design size, where the 5 unit outline is
    // under 2 pixels wide, with a stronger shadow.
    add("minimap/crown", 32, 32, [](ArtCanvas& k) { Shadowed(k, 96, Crown, 0.6f); });
    add("minimap/skull", 32, 32, [](ArtCanvas& k) { Shadowed(k, 96, Skull, 0.6f); });
}
