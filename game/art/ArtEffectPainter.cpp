/*
 * Paints short animations as numbered frames with the software canvas. DrawAll goes through the
 * frame sets in a fixed order; for a frame that its share grants, it makes a blank canvas, runs
 * one painter on it and appends the result under prefix plus index. Painters keep nothing between
 * frames: those driven by t, the elapsed part of the effect, hash only the index of an element, so
 * that each ray or spark holds its course while t moves it. The crackle hashes the frame number as
 * well and so jumps. Later drawing covers earlier, so painters work from back to front.
 */
#include "game/art/ArtEffectPainter.hpp"

#include <cmath>
#include <string>

#include "game/art/ArtFieldPainter.hpp"
#include "game/art/ArtPalette.hpp"

namespace {

using eng::Color;
using V = eng::Vec2;

std::string Frame(const char* prefix, int i) {
    return std::string(prefix) + std::to_string(i);
}

// Fast start and slow end: 0 gives 0, 0.5 gives 0.75 and 1 gives 1. Past 1 the parabola turns back
// down, so callers that speed t up clamp it to 1 first.
float Ease(float t) {
    return 1 - (1 - t) * (1 - t);
}

void Glow(ArtCanvas& k, V at, float r, Color c) {
    k.BeginPath();
    k.Circle(at.x, at.y, r);
    k.Fill(ArtPaint::Radial(at, r, {{0, c}, {0.4f, ArtAlpha(c, 0.55f)}, {1, ArtAlpha(c, 0)}}));
}

// A burst of rays from the centre, each a tapered wedge.
void Rays(ArtCanvas& k, V c, int count, float r0, float r1, float width, Color col, uint32_t seed) {
    for (int i = 0; i < count; ++i) {
        // The float factor comes first, so the division is not an integer one: with 14 rays, ray 1
        // sits at 25.7 degrees before its jitter. Angle and length depend on seed and i alone, so
        // a caller that keeps its seed sees the same rays grow from frame to frame.
        float a = (360.0f * i / count + 20 * ArtHash01(seed + i)) * eng::kDeg2Rad;
        float len = r1 * (0.7f + 0.3f * ArtHash01(seed + 100 + i));
        V d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
        k.BeginPath();
        k.Polygon({c + d * r0 + n * width, c + d * len, c + d * r0 - n * width});
        k.Fill(col);
    }
}

// A fireball, not a sun: a white flash, lumpy fire that swells and reddens, debris flung out
// on uneven streaks, and smoke that rises and thins. No rings and no rays.
void Explosion(ArtCanvas& k, float t) {
    V c{k.width() * 0.5f, k.height() * 0.5f};
    float R = k.width() * 0.5f;
    // Smoke is one layer, so that overlapping puffs do not pile up into darker seams.
    if (t > 0.15f) {
        const float s = (t - 0.15f) / 0.85f;
        ArtCanvas smoke(k.width(), k.height());
        for (int i = 0; i < 9; ++i) {
            float a = (i * 40.0f + 25 * ArtHash01(i + 7)) * eng::kDeg2Rad;
            float d = R * (0.12f + 0.36f * Ease(s)) * (0.5f + 0.5f * ArtHash01(i + 17));
            V p = c + V{std::cos(a), std::sin(a)} * d;
            smoke.BeginPath();
            smoke.Circle(p.x, p.y, R * (0.16f + 0.2f * s) * (0.8f + 0.4f * ArtHash01(i + 27)));
            smoke.Fill(ArtTint(ArtHex(0x6A3C2A), ArtHex(0x3A3A48), std::min(1.0f, s * 1.4f)));
        }
        smoke.Blur(3 + 5 * s);
        // Smoke comes in over the first quarter of s and then thins: s = 0.25 gives the peak of
        // 0.56, the last of eight frames, with s = 0.85, about 0.11. Drawn first, it stays behind
        // debris and fire.
        k.DrawCanvas(smoke, 0, 0, 0.75f * (1 - s) * std::min(1.0f, s * 4));
    }
    // Debris: short bright streaks with glowing heads, each on its own course and speed.
    for (int i = 0; i < 11; ++i) {
        float a = (i * 32.7f + 50 * ArtHash01(i + 80)) * eng::kDeg2Rad;
        float speed = 0.55f + 0.45f * ArtHash01(i + 90);
        V d{std::cos(a), std::sin(a)};
        // Without the clamp the last frame would pass 1.14 to Ease and the head would creep back
        // towards the centre. The tail closes up on the head as t grows, so a streak shortens
        // while it slows.
        float head = R * (0.15f + 0.8f * speed * Ease(std::min(1.0f, t * 1.3f)));
        float tail = head - R * 0.22f * (1 - t);
        // Pieces burn out at different times: a hash value of 0 ends one at t = 0.91, a value of 1
        // at t = 0.67.
        float fade = std::max(0.0f, 1 - t * (1.1f + 0.4f * ArtHash01(i + 95)));
        if (fade <= 0) continue;
        k.BeginPath();
        k.MoveTo(c.x + d.x * tail, c.y + d.y * tail);
        k.LineTo(c.x + d.x * head, c.y + d.y * head);
        k.Stroke(ArtAlpha(ArtHex(0xFFB347), fade), 2.5f);
        k.BeginPath();
        k.Circle(c.x + d.x * head, c.y + d.y * head, 2.2f + 1.5f * (1 - t));
        k.Fill(ArtAlpha(ArtHex(0xFFF1C8), fade));
    }
    // Fire balls swell, then shrink and redden as they burn out.
    float fire = std::max(0.0f, 1 - t * 1.2f);
    if (fire > 0) {
        ArtCanvas flames(k.width(), k.height());
        for (int i = 0; i < 8; ++i) {
            float a = (i * 45.0f + 30 * ArtHash01(i + 40)) * eng::kDeg2Rad;
            float d = R * (0.04f + 0.3f * Ease(t)) * ArtHash01(i + 50);
            V p = c + V{std::cos(a), std::sin(a)} * d;
            // The Ease factor swells from 0.7 to 1.6 by t = 1/3, and the last one shrinks the ball
            // with the fire. Their product goes from 0.7 at the start to 1.24 at t = 0.25 and 0.66
            // at t = 0.75.
            float r = R * (0.18f + 0.16f * ArtHash01(i + 60)) * (0.7f + 0.9f * Ease(std::min(1.0f, t * 3))) *
                      (0.35f + 0.65f * fire);
            flames.BeginPath();
            flames.Circle(p.x, p.y, r);
            flames.Fill(ArtPaint::Radial(p, r,
                                         {{0, ArtTint(ArtHex(0xFFF6D0), ArtHex(0xFF8A30), t)},
                                          {0.55f, ArtTint(ArtHex(0xFFB23A), ArtHex(0xD8381A), t)},
                                          {1, ArtHex(0xC8301A, 0.0f)}}));
        }
        // The glow is made from the finished flame layer, so it follows the outline of all the
        // balls together, and it goes down first to lie beneath them.
        k.DrawBlurredSilhouette(flames, ArtHex(0xFF7A22, 0.6f * fire), 0, 0, 9);
        k.DrawCanvas(flames, 0, 0, std::min(1.0f, fire * 1.6f));
    }
    // The first instant: a white-hot flash larger than the fire.
    if (t < 0.25f) Glow(k, c, R * (0.45f + 0.5f * t), ArtHex(0xFFFFFF, 1 - t / 0.25f));
}

void Hit(ArtCanvas& k, float t) {
    V c{k.width() * 0.5f, k.height() * 0.5f};
    float R = k.width() * 0.5f;
    Glow(k, c, R * (0.5f + 0.4f * t), ArtHex(0xFFF3C0, 1 - t));
    Rays(k, c, 6, R * 0.1f, R * (0.5f + 0.45f * t), R * 0.08f * (1 - t) + 0.5f,
         ArtHex(0xFFFFFF, 1 - 0.8f * t), 3);
}

void Heal(ArtCanvas& k, float t) {
    V c{k.width() * 0.5f, k.height() * 0.5f};
    float R = k.width() * 0.5f;
    Color green = ArtHex(0x5CFF8A), deep = ArtHex(0x16A34A);
    float fade = t < 0.7f ? 1 : (1 - t) / 0.3f;
    k.BeginPath();
    k.Circle(c.x, c.y, R * (0.35f + 0.55f * Ease(t)));
    k.Stroke(ArtAlpha(green, 0.8f * fade), 3 + 3 * (1 - t));
    Glow(k, c, R * 0.8f, ArtAlpha(green, 0.25f * fade));
    // Crosses rise and fade.
    for (int i = 0; i < 6; ++i) {
        float x = c.x + R * (ArtHash01(i + 50) * 1.2f - 0.6f);
        float start = ArtHash01(i + 60) * 0.4f;
        // Each cross runs on its own clock u for 0.6 of the effect: one that starts at 0.2 lives
        // from t = 0.2 to 0.8 and is skipped outside that.
        float u = (t - start) / 0.6f;
        if (u < 0 || u > 1) continue;
        float y = c.y + R * (0.45f - 0.9f * u);
        float s = R * (0.09f + 0.05f * ArtHash01(i + 70));
        float a = u < 0.8f ? 1 : (1 - u) / 0.2f;
        k.BeginPath();
        // Both bars belong to one path, and under non-zero winding the square where they cross is
        // filled once, so it does not turn denser when a is below 1. The stroke reuses the same
        // path.
        k.Rect(x - s, y - s * 0.33f, 2 * s, s * 0.66f);
        k.Rect(x - s * 0.33f, y - s, s * 0.66f, 2 * s);
        k.Fill(ArtAlpha(green, a));
        k.Stroke(ArtAlpha(deep, a), 1.5f);
    }
}

void LaserCharge(ArtCanvas& k, float t, const ArtSidePalette& pal) {
    V c{k.width() * 0.5f, k.height() * 0.5f};
    float R = k.width() * 0.5f;
    Glow(k, c, R * (0.3f + 0.55f * t), ArtAlpha(pal.main, 0.9f));
    // Motes drawn in along spirals towards the gathering orb.
    for (int i = 0; i < 12; ++i) {
        float a = (i * 30.0f + 140 * t) * eng::kDeg2Rad;
        // fmod makes the motes loop: one moves from 0.95 R in to 0.2 R and then starts again at
        // the outside. The hashed phase spreads these jumps over the frames.
        float d = R * (0.95f - 0.75f * std::fmod(t + ArtHash01(i + 80) * 0.5f, 1.0f));
        V p = c + V{std::cos(a), std::sin(a)} * d;
        V q = c + V{std::cos(a), std::sin(a)} * (d + R * 0.16f);
        k.BeginPath();
        k.MoveTo(p.x, p.y);
        k.LineTo(q.x, q.y);
        k.Stroke(ArtAlpha(pal.light, 0.9f), 2);
    }
    k.BeginPath();
    k.Circle(c.x, c.y, R * (0.1f + 0.22f * t));
    k.Fill(ArtPaint::Radial(c, R * (0.1f + 0.22f * t),
                            {{0, Color::White()}, {0.6f, pal.light}, {1, pal.accent}}));
    k.BeginPath();
    k.Circle(c.x, c.y, R * (0.75f - 0.4f * t));
    k.Stroke(ArtAlpha(pal.accent, 0.4f + 0.5f * t), 2);
}

// The crackle drawn over a flying laser shot: jagged white threads along its core.
void LaserCrackle(ArtCanvas& k, int frame) {
    float w = static_cast<float>(k.width()), h = static_cast<float>(k.height());
    ArtCanvas threads(k.width(), k.height());
    for (int strand = 0; strand < 2; ++strand) {
        threads.BeginPath();
        threads.MoveTo(w * 0.5f, 10);
        for (int i = 1; i <= 10; ++i) {
            float y = 10 + (h - 24) * i / 10.0f;
            // The frame number is part of the hash input, so a thread takes a new course in each
            // frame. The factors keep the inputs apart: frame 0 uses 1..10 and 32..41, frame 1
            // starts at 98. A hash value of 0.5 means the middle of the beam.
            float x = w * 0.5f + w * 0.22f * (ArtHash01(frame * 97 + strand * 31 + i) * 2 - 1);
            threads.LineTo(x, y);
        }
        threads.Stroke(ArtHex(0xFFFFFF, 0.9f), 1.6f);
    }
    k.DrawBlurredSilhouette(threads, ArtHex(0xE8FCFF, 0.9f), 0, 0, 3);
    k.DrawCanvas(threads);
}

void Dash(ArtCanvas& k, float t) {
    float w = static_cast<float>(k.width()), h = static_cast<float>(k.height());
    float fade = 1 - 0.7f * t;
    // Streaks trail behind an aircraft whose nose points along +x.
    for (int i = 0; i < 9; ++i) {
        float y = h * (0.2f + 0.6f * ArtHash01(i + 200));
        float x0 = w * (0.65f - 0.2f * ArtHash01(i + 210)) - w * 0.15f * t;
        float len = w * (0.25f + 0.2f * ArtHash01(i + 220));
        k.BeginPath();
        k.MoveTo(x0, y);
        // A long streak is cut at x = 2 to stay on the canvas. The gradient still runs to the
        // uncut end, so a cut streak stops before it has faded fully.
        k.LineTo(std::max(x0 - len, 2.0f), y);
        k.Stroke(ArtPaint::Linear({x0, 0}, {x0 - len, 0},
                                  {{0, ArtHex(0xFFFFFF, 0.9f * fade)}, {1, ArtHex(0xBFEFFF, 0)}}),
                 2 + ArtHash01(i + 230) * 2);
    }
    // A wind cone around the nose.
    k.BeginPath();
    // Opens towards the tail and widens with t. At t = 0.75 on a canvas 128 wide its front reaches
    // x = 126, which leaves just enough room for half the stroke; a larger radius would be
    // clipped.
    k.Arc(w * 0.64f, h * 0.5f, w * (0.3f + 0.06f * t), -70, 70);
    k.Stroke(ArtHex(0xFFFFFF, 0.7f * fade), 3);
}

// Half-transparent orange over the dark arena reads as brown, so hot things stay nearly opaque
// where they show and fade by thinning and shrinking instead.
void HotGlow(ArtCanvas& k, V at, float r, Color c, float alpha) {
    k.BeginPath();
    k.Circle(at.x, at.y, r);
    k.Fill(ArtPaint::Radial(at, r,
                            {{0, ArtAlpha(c, alpha)},
                             {0.45f, ArtAlpha(c, 0.8f * alpha)},
                             {0.75f, ArtAlpha(c, 0.12f * alpha)},
                             {1, ArtAlpha(c, 0)}}));
}

void Boom(ArtCanvas& k, float t) {
    V c{k.width() * 0.5f, k.height() * 0.5f};
    float R = k.width() * 0.48f;
    float fade = 1 - t;
    // Ring and rays both hang on this radius. It stays below 0.95 R, which with R at 0.48 of the
    // width keeps the stroke inside the picture.
    float ring = R * (0.15f + 0.8f * Ease(t));
    if (t < 0.5f) HotGlow(k, c, R * (0.3f + 0.6f * t), ArtHex(0xFFD060), 1 - 2 * t);
    if (t < 0.25f) HotGlow(k, c, R * 0.3f, Color::White(), 1 - 4 * t);
    k.BeginPath();
    k.Circle(c.x, c.y, ring);
    k.Stroke(ArtHex(0xFF8A2A, std::min(1.0f, 0.35f + 1.5f * fade)), 3 + 16 * fade);
    k.BeginPath();
    k.Circle(c.x, c.y, ring);
    k.Stroke(ArtHex(0xFFE890, std::min(1.0f, 1.5f * fade)), 1.5f + 6 * fade);
    Rays(k, c, 14, ring * 0.5f, ring * 0.95f, R * 0.025f * fade + 0.8f,
         ArtHex(0xFFF0C0, std::min(1.0f, 1.4f * fade)), 11);
}

// A four-pointed sparkle of half-size s at p.
void Sparkle(ArtCanvas& k, V p, float s, Color c) {
    k.BeginPath();
    // Tips at distance s alternate with points at 0.3 s on both axes; at 0.5 s the star would
    // become a plain diamond.
    k.Polygon({{p.x, p.y - s},
               {p.x + s * 0.3f, p.y - s * 0.3f},
               {p.x + s, p.y},
               {p.x + s * 0.3f, p.y + s * 0.3f},
               {p.x, p.y + s},
               {p.x - s * 0.3f, p.y + s * 0.3f},
               {p.x - s, p.y},
               {p.x - s * 0.3f, p.y - s * 0.3f}});
    k.Fill(c);
}

void Upgrade(ArtCanvas& k, float t) {
    V c{k.width() * 0.5f, k.height() * 0.5f};
    float R = k.width() * 0.48f;
    float fade = t < 0.6f ? 1 : (1 - t) / 0.4f;
    Color gold = ArtHex(0xFFD34A), light = ArtHex(0xFFF6C8);
    HotGlow(k, c, R * (0.35f + 0.3f * t), light, 0.95f * fade);
    Rays(k, c, 12, R * 0.15f, R * (0.4f + 0.55f * Ease(t)), R * 0.04f, ArtAlpha(light, 0.8f * fade), 5);
    k.BeginPath();
    k.Circle(c.x, c.y, R * (0.2f + 0.75f * Ease(t)));
    k.Stroke(ArtAlpha(gold, std::min(1.0f, 1.5f * fade)), 2 + 7 * (1 - t));
    for (int i = 0; i < 6; ++i) {
        float a = (i * 60.0f + 90 * t) * eng::kDeg2Rad;
        V p = c + V{std::cos(a), std::sin(a)} * (R * (0.3f + 0.5f * Ease(t)));
        float s = R * 0.07f;
        Sparkle(k, p, s, ArtAlpha(light, fade));
    }
}

// A level-up: a bright ring in the player's colour swells round the aircraft, with sparkles
// riding out on it.
void LevelUp(ArtCanvas& k, float t) {
    V c{k.width() * 0.5f, k.height() * 0.5f};
    float R = k.width() * 0.48f;
    // The tone is taken from the current palette at drawing time and baked into the pixels, so the
    // palette has to be in place before DrawAll runs.
    const Color tone = ArtHex(ArtPalette::Current().levelUp), light = ArtTint(tone, Color::White(), 0.6f);
    const float fade = t < 0.5f ? 1 : (1 - t) / 0.5f;
    HotGlow(k, c, R * (0.3f + 0.3f * t), light, 0.6f * fade * (1 - t));
    k.BeginPath();
    k.Circle(c.x, c.y, R * (0.25f + 0.7f * Ease(t)));
    k.Stroke(ArtAlpha(tone, fade), 3 + 8 * (1 - t));
    k.BeginPath();
    k.Circle(c.x, c.y, R * (0.2f + 0.62f * Ease(t)));
    k.Stroke(ArtAlpha(light, 0.8f * fade), 2);
    for (int i = 0; i < 8; ++i) {
        float a = (i * 45.0f + 60 * t) * eng::kDeg2Rad;
        V p = c + V{std::cos(a), std::sin(a)} * (R * (0.3f + 0.62f * Ease(t)));
        float s = R * 0.06f * (1 - 0.5f * t);
        Sparkle(k, p, s, ArtAlpha(Color::White(), fade));
    }
}

} // namespace

void ArtEffectPainter::DrawAll(std::vector<ArtImage>& out, ArtShare share) {
    auto frames = [&](const char* prefix, int count, int w, int h, float ppu, auto&& draw) {
        for (int i = 0; i < count; ++i) {
            // share is captured by reference, so all sets ask one and the same ArtShare. The
            // question comes before the canvas is made, which saves the painting of frames it
            // refuses.
            if (!share.Take()) continue;
            ArtCanvas k(w, h);
            draw(k, static_cast<float>(i) / count, i); // never quite the end: every frame shows something
            out.push_back(ArtImage::From(Frame(prefix, i), k, ppu));
        }
    };
    const float world = kArtWorldPixelsPerUnit;
    frames("fx/explode_", kExplodeFrames, 128, 128, world,
           [](ArtCanvas& k, float t, int) { Explosion(k, t); });
    frames("fx/hit_", kHitFrames, 48, 48, world, [](ArtCanvas& k, float t, int) { Hit(k, t); });
    frames("fx/heal_", kHealFrames, 128, 128, world, [](ArtCanvas& k, float t, int) { Heal(k, t); });
    const ArtSidePalette user = ArtSidePalette::User(), ai = ArtSidePalette::Ai();
    frames("laser/charge_", kLaserChargeFrames, 64, 64, world,
           [&](ArtCanvas& k, float t, int) { LaserCharge(k, t, user); });
    frames("laser/charge_ai_", kLaserChargeFrames, 64, 64, world,
           [&](ArtCanvas& k, float t, int) { LaserCharge(k, t, ai); });
    // Same 48 x 128 size and fourfold density as the beams of ArtFieldPainter, so that the threads
    // match a beam in scale; change them together.
    frames("laser/fx_", kLaserFxFrames, 48, 128, 4 * world,
           [](ArtCanvas& k, float, int i) { LaserCrackle(k, i); });
    frames("fx/dash_", kDashFrames, 128, 128, world, [](ArtCanvas& k, float t, int) { Dash(k, t); });
    frames("fx/boom_", kBoomFrames, 256, 256, world, [](ArtCanvas& k, float t, int) { Boom(k, t); });
    frames("fx/upgrade_", kUpgradeFrames, 256, 256, kArtUiPixelsPerUnit,
           [](ArtCanvas& k, float t, int) { Upgrade(k, t); });
    frames("fx/levelup_", kLevelUpFrames, 192, 192, world, [](ArtCanvas& k, float t, int) { LevelUp(k, t); });
    // A splinter of a broken target: white, tinted with the target's colour when it flies.
    frames("fx/shard_", 1, 24, 24, world, [](ArtCanvas& k, float, int) {
        k.BeginPath();
        k.Polygon({{12, 2}, {21, 19}, {9, 22}, {3, 13}});
        k.Fill(Color::White());
        k.Stroke(ArtHex(0x9AA6C0), 1.5f);
    });
    // A full turn over the frames; the back face shows no star.
    frames("ui/coin_fx_", kCoinSpinFrames, 96, 96, kArtUiPixelsPerUnit, [](ArtCanvas& k, float, int i) {
        // The visible width of a turning disc goes with the cosine: frame 1 is 0.71 wide, frame 4
        // gives -1, the back at full width. The sign picks the face and the absolute value the
        // squash.
        float c = std::cos(2 * eng::kPi * i / kCoinSpinFrames);
        ArtFieldPainter::DrawCoin(k, std::fabs(c), c >= 0);
    });
}
