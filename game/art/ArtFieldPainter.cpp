/*
 * Paints the still pictures of the playing field, from targets and shots to shields and arena.
 * DrawAll makes a blank canvas of fixed size for a picture, lets a painter fill it and appends it
 * under its name. Painters of things with a halo or shadow first build the shape on a second
 * canvas, because the blur is taken from the finished shape; the blurred silhouette then goes onto
 * the output first and the shape over it. DrawCoin is also called by the effect painter for the
 * spinning coin, on a larger canvas.
 */
#include "game/art/ArtFieldPainter.hpp"

#include <cmath>
#include <string>
#include <tuple>

#include "game/art/ArtPalette.hpp"

namespace {

using eng::Color;
using V = eng::Vec2;

void DrawTarget(ArtCanvas& out, int type) {
    ArtCanvas k(out.width(), out.height());
    float c = out.width() * 0.5f, r = out.width() * 0.34f;
    // type indexes the palette without a check, so the caller must pass a valid target type.
    Color fill = ArtHex(ArtPalette::Current().target[type]);
    Color edge = ArtShade(fill, 0.6f);
    auto shape = [&](float radius) {
        k.BeginPath();
        if (type == 4)
            k.Circle(c, c, radius * 0.92f);
        else {
            // Types 0 to 3 become triangle, square, pentagon and hexagon; 4 is the circle.
            int corners = type + 3;
            // Triangles are pulled down a little so that they look centred.
            float dy = type == 0 ? radius * 0.12f : 0.0f;
            // y grows downwards, so -90 puts the first corner at the top; a square would then
            // stand on its tip, and -45 lays its sides level.
            k.RegularPolygon(c, c + dy, radius, corners, type == 1 ? -45.0f : -90.0f);
        }
    };
    shape(r);
    k.Fill(fill);
    k.Stroke(edge, 4.5f);
    // A soft lighter face inside keeps the flat look but gives it a little body.
    shape(r * 0.62f);
    k.Fill(ArtAlpha(ArtTint(fill, Color::White(), 0.35f), 0.45f));
    out.DrawBlurredSilhouette(k, Color{0, 0, 0.05f, 0.5f}, 2, 3, 4);
    out.DrawCanvas(k);
}

void DrawBullet(ArtCanvas& out, const ArtSidePalette& pal) {
    ArtCanvas k(out.width(), out.height());
    float cx = out.width() * 0.5f, h = static_cast<float>(out.height());
    k.BeginPath();
    // The corner radius is half the width, which makes a capsule. The 5 pixels left above and
    // below are room for the glow.
    k.RoundRect(cx - 4.5f, 5, 9, h - 10, 4.5f);
    k.Fill(ArtPaint::Linear(
        {0, 5}, {0, h - 5},
        {{0, Color::White()}, {0.3f, pal.light}, {0.7f, pal.main}, {1, ArtAlpha(pal.main, 0.2f)}}));
    k.BeginPath();
    k.RoundRect(cx - 2, 7, 4, h * 0.45f, 2);
    k.Fill(ArtAlpha(Color::White(), 0.9f));
    out.DrawBlurredSilhouette(k, ArtAlpha(pal.main, 0.9f), 0, 0, 5);
    out.DrawCanvas(k);
}

void DrawLaser(ArtCanvas& out, const ArtSidePalette& pal) {
    ArtCanvas k(out.width(), out.height());
    float w = static_cast<float>(out.width()), h = static_cast<float>(out.height());
    float cx = w * 0.5f, bw = w * 0.42f;
    auto beam = [&](float halfWidth, const ArtPaint& paint) {
        k.BeginPath();
        // One outline serves body and core: from the tip at y = 6 it reaches full width at 0.3 h,
        // tapers to 0.8 of it at h - 14 and closes in a curve. The control point of that curve is
        // at h - 2, but the curve itself only gets down to h - 8.
        k.MoveTo(cx, 6);
        k.QuadTo(cx + halfWidth, 10, cx + halfWidth, h * 0.3f);
        k.LineTo(cx + halfWidth * 0.8f, h - 14);
        k.QuadTo(cx, h - 2, cx - halfWidth * 0.8f, h - 14);
        k.LineTo(cx - halfWidth, h * 0.3f);
        k.QuadTo(cx - halfWidth, 10, cx, 6);
        k.ClosePath();
        k.Fill(paint);
    };
    beam(bw * 0.5f,
         ArtPaint::Linear({cx - bw * 0.5f, 0}, {cx + bw * 0.5f, 0},
                          {{0, ArtAlpha(pal.main, 0.6f)}, {0.5f, pal.light}, {1, ArtAlpha(pal.main, 0.6f)}}));
    beam(bw * 0.22f,
         ArtPaint::Linear({0, 0}, {0, h}, {{0, Color::White()}, {0.8f, Color::White()}, {1, pal.light}}));
    out.DrawBlurredSilhouette(k, pal.main, 0, 0, 9);
    out.DrawBlurredSilhouette(k, ArtAlpha(pal.accent, 0.6f), 0, 0, 4);
    out.DrawCanvas(k);
}

void DrawShield(ArtCanvas& out, Color tone, float strength) {
    float c = out.width() * 0.5f, r = out.width() * 0.44f;
    // No second canvas here: the bubble has no blurred halo, so its layers go straight onto the
    // output.
    ArtCanvas& k = out;
    k.BeginPath();
    k.Circle(c, c, r);
    k.Fill(ArtPaint::Radial({c, c}, r,
                            {{0, ArtAlpha(tone, 0.02f * strength)},
                             {0.7f, ArtAlpha(tone, 0.12f * strength)},
                             {0.93f, ArtAlpha(tone, 0.38f * strength)},
                             {1, ArtAlpha(tone, 0.1f * strength)}}));
    // A faint honeycomb inside the bubble.
    float cell = r * 0.2f;
    for (int j = -5; j <= 5; ++j) {
        for (int i = -5; i <= 5; ++i) {
            // Rows lie 1.5 cells apart and columns 1.732, the square root of 3, with odd rows
            // moved by half a column: the spacing of hexagons that stand on a corner. j & 1 is 1
            // for negative odd rows too, where j % 2 would be -1.
            float hx = c + (i + (j & 1) * 0.5f) * cell * 1.732f, hy = c + j * cell * 1.5f;
            float d = V::Distance({hx, hy}, {c, c});
            // A cell centred at 0.82 r reaches 0.184 r further, to about the rim; cells beyond
            // that would stick out of the bubble.
            if (d > r * 0.82f) continue;
            k.BeginPath();
            k.RegularPolygon(hx, hy, cell * 0.92f, 6, 30);
            k.Stroke(ArtAlpha(tone, (0.06f + 0.14f * d / r) * strength), 1.2f);
        }
    }
    k.BeginPath();
    k.Circle(c, c, r - 1.5f);
    k.Stroke(ArtAlpha(ArtTint(tone, Color::White(), 0.4f), 0.75f * strength), 2.5f);
    // Two bright arcs of different length, so that the bubble's turning shows.
    for (auto [a0, a1, width] : {std::tuple{200.0f, 285.0f, 4.0f}, std::tuple{20.0f, 60.0f, 3.0f}}) {
        k.BeginPath();
        k.Arc(c, c, r - 6, a0, a1);
        k.Stroke(ArtAlpha(ArtTint(tone, Color::White(), 0.7f), 0.85f * strength), width);
    }
}

void DrawBoomArea(ArtCanvas& k) {
    float c = k.width() * 0.5f, r = k.width() * 0.46f;
    Color hot = ArtHex(0xFF7A2E);
    k.BeginPath();
    k.Circle(c, c, r);
    k.Fill(ArtPaint::Radial(
        {c, c}, r, {{0, ArtAlpha(hot, 0.0f)}, {0.75f, ArtAlpha(hot, 0.06f)}, {1, ArtAlpha(hot, 0.3f)}}));
    k.BeginPath();
    k.Circle(c, c, r - 2);
    k.Stroke(ArtAlpha(ArtHex(0xFFC070), 0.8f), 3);
    for (int i = 0; i < 12; ++i) {
        k.BeginPath();
        // Dashes of 14 degrees with gaps of 16: 4 to 18, then 34 to 48.
        k.Arc(c, c, r - 10, i * 30.0f + 4, i * 30.0f + 18);
        k.Stroke(ArtAlpha(ArtHex(0xFFC070), 0.55f), 3);
    }
}

void DrawArenaTile(ArtCanvas& k) {
    float s = static_cast<float>(k.width());
    k.BeginPath();
    k.Rect(0, 0, s, s);
    k.Fill(ArtHex(0x0E1A33));
    // Lines sit on the tile's border, half on each side, so that repeated tiles join seamlessly.
    Color line = ArtHex(0x27406B, 0.9f);
    k.BeginPath();
    k.Rect(0, 0, s, 1);
    k.Rect(0, s - 1, s, 1);
    k.Rect(0, 1, 1, s - 2);
    k.Rect(s - 1, 1, 1, s - 2);
    k.Fill(line);
    Color fine = ArtHex(0x1A2C4E, 0.8f);
    k.BeginPath();
    // With an even tile size the line is centred on a pixel border and half covers the pixels on
    // both sides: it runs from 59.5 to 60.5 for a size of 120.
    k.Rect(s * 0.5f - 0.5f, 0, 1, s);
    k.Rect(0, s * 0.5f - 0.5f, s, 1);
    k.Fill(fine);
}

void DrawArenaWall(ArtCanvas& k) {
    float w = static_cast<float>(k.width()), h = static_cast<float>(k.height());
    k.BeginPath();
    k.Rect(0, 0, w, h);
    // The colour varies only with y, so pieces set side by side join without a seam.
    k.Fill(ArtPaint::Linear({0, 0}, {0, h},
                            {{0, ArtHex(0xFF5A3F, 0)},
                             {0.4f, ArtHex(0xFF7A4A, 0.7f)},
                             {0.5f, ArtHex(0xFFE0D0)},
                             {0.6f, ArtHex(0xFF7A4A, 0.7f)},
                             {1, ArtHex(0xFF5A3F, 0)}}));
}

} // namespace

void ArtFieldPainter::DrawCoin(ArtCanvas& out, float squash, bool front) {
    ArtCanvas k(out.width(), out.height());
    float c = out.width() * 0.5f, r = out.width() * 0.42f;
    k.Translate(c, c);
    // Scaling after the move squeezes the coin about its own centre. The floor of 0.12 keeps it
    // visible edge-on, when squash is near 0.
    k.Scale(std::max(squash, 0.12f), 1);
    const ArtPalette& pal = ArtPalette::Current();
    Color gold = ArtHex(pal.coin), rim = ArtHex(pal.coinRim), shine = ArtHex(pal.coinLight);
    k.BeginPath();
    k.Circle(0, 0, r);
    k.Fill(ArtPaint::Linear({0, -r}, {0, r}, {{0, shine}, {0.5f, gold}, {1, ArtHex(pal.coinDeep)}}));
    k.Stroke(rim, r * 0.13f);
    k.BeginPath();
    k.Circle(0, 0, r * 0.68f);
    k.Stroke(ArtAlpha(rim, 0.6f), r * 0.07f);
    if (front) {
        // A four-pointed star embossed on the face.
        float s = r * 0.48f, t = r * 0.14f;
        k.BeginPath();
        k.Polygon({{0, -s}, {t, -t}, {s, 0}, {t, t}, {0, s}, {-t, t}, {-s, 0}, {-t, -t}});
        k.Fill(shine);
        k.Stroke(ArtAlpha(rim, 0.7f), r * 0.05f);
    }
    k.BeginPath();
    k.Ellipse(-r * 0.35f, -r * 0.45f, r * 0.28f, r * 0.14f);
    k.Fill(ArtAlpha(Color::White(), 0.55f));
    // The blur radii follow r, so the halo keeps its proportion on canvases of 40 and 96 pixels.
    // It lies beneath the shadow, and both lie beneath the coin.
    out.DrawBlurredSilhouette(k, ArtAlpha(gold, 0.6f), 0, 0, r * 0.3f);
    out.DrawBlurredSilhouette(k, Color{0.1f, 0.05f, 0, 0.45f}, 1, 2, r * 0.15f);
    out.DrawCanvas(k);
}

void ArtFieldPainter::DrawAll(std::vector<ArtImage>& out) {
    for (int t = 0; t < kTargetTypes; ++t) {
        ArtCanvas k(80, 80);
        DrawTarget(k, t);
        out.push_back(ArtImage::From("target/" + std::to_string(t), k, kArtWorldPixelsPerUnit));
    }
    {
        ArtCanvas k(40, 40);
        DrawCoin(k, 1, true);
        out.push_back(ArtImage::From("coin", k, kArtWorldPixelsPerUnit));
    }
    const ArtSidePalette sides[2] = {ArtSidePalette::User(), ArtSidePalette::Ai()};
    const char* sideNames[2] = {"user", "ai"};
    for (int s = 0; s < 2; ++s) {
        ArtCanvas bullet(20, 36);
        DrawBullet(bullet, sides[s]);
        out.push_back(ArtImage::From(std::string("bullet/") + sideNames[s], bullet, kArtWorldPixelsPerUnit));
        // Lasers are scaled up 4.5 to 6.75 times in play, so they get four times the pixels.
        ArtCanvas laser(48, 128);
        DrawLaser(laser, sides[s]);
        out.push_back(
            ArtImage::From(std::string("laser/") + sideNames[s], laser, 4 * kArtWorldPixelsPerUnit));
    }
    {
        // Both sides fire lasers from one pool whose picture is not chosen by side: a neutral beam.
        ArtSidePalette energy = sides[0];
        // These three are the colours DrawLaser reads, so nothing of the user's palette shows in
        // this beam.
        energy.main = ArtHex(0xB983FF);
        energy.light = ArtHex(0xF1E4FF);
        energy.accent = ArtHex(0xE6CCFF);
        ArtCanvas laser(48, 128);
        DrawLaser(laser, energy);
        out.push_back(ArtImage::From("laser/shot", laser, 4 * kArtWorldPixelsPerUnit));
    }
    {
        ArtCanvas k(160, 160);
        DrawShield(k, sides[0].main, 1);
        out.push_back(ArtImage::From("shield/bubble", k, kArtWorldPixelsPerUnit));
        ArtCanvas ai(160, 160);
        DrawShield(ai, sides[1].main, 1);
        out.push_back(ArtImage::From("shield/bubble_ai", ai, kArtWorldPixelsPerUnit));
        ArtCanvas hit(160, 160);
        // White at 1.8 times the strength: the strongest stop of the fill, for one, goes from 0.38
        // to 0.68.
        DrawShield(hit, Color::White(), 1.8f);
        out.push_back(ArtImage::From("shield/hit", hit, kArtWorldPixelsPerUnit));
    }
    {
        ArtCanvas k(256, 256);
        DrawBoomArea(k);
        out.push_back(ArtImage::From("boom/area", k, kArtWorldPixelsPerUnit));
    }
    {
        ArtCanvas tile(120, 120);
        DrawArenaTile(tile);
        out.push_back(ArtImage::From("arena/tile", tile, kArtWorldPixelsPerUnit));
        ArtCanvas wall(64, 24);
        DrawArenaWall(wall);
        out.push_back(ArtImage::From("arena/wall", wall, kArtWorldPixelsPerUnit));
    }
}
