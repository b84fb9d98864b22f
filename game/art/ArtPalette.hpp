// The colours of the game's look, and small colour helpers shared by the painters.
#pragma once

#include <cstdint>

#include "engine/core/Math.hpp"

inline eng::Color ArtHex(uint32_t rgb, float alpha = 1.0f) {
    return eng::Color::Rgba8(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                             static_cast<uint8_t>(rgb), 255)
        .WithAlpha(alpha);
}
// Darker (f < 1) or brighter (f > 1, clamped) without changing alpha.
inline eng::Color ArtShade(eng::Color c, float f) {
    return {std::min(c.r * f, 1.0f), std::min(c.g * f, 1.0f), std::min(c.b * f, 1.0f), c.a};
}
inline eng::Color ArtTint(eng::Color c, eng::Color to, float t) {
    return eng::Color::Lerp(c, to.WithAlpha(c.a), t);
}
inline eng::Color ArtAlpha(eng::Color c, float a) {
    return c.WithAlpha(c.a * a);
}

// A repeatable scatter for effect particles, independent of the game's seeded generator.
inline float ArtHash01(uint32_t n) {
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    return static_cast<float>(n & 0xffffffu) / static_cast<float>(0xffffff);
}

// Colours of one side: the player's side is cyan and blue, the rivals' red and orange.
struct ArtSidePalette {
    eng::Color main, dark, light, accent, flame, outline, glass;
    // Dark bands across the wings: a mark of the side that needs no colour vision at all.
    bool wingBands = false;

    static ArtSidePalette User();
    static ArtSidePalette Ai();
};

// Every colour that tells the player what something is, in one place, so that a second palette
// (for colour-blind players, say) changes them all together. The code:
//   - red and orange are the rivals' alone: their aircraft, shots, plates, markers and arrows;
//   - cyan and blue are the player's side;
//   - gold on the battlefield is money and nothing else: field coins (and in the HUD the wallet);
//   - score targets take the colours left over (lime, mint, periwinkle, violet, pearl), so that
//     no target can be taken for a rival or for a coin.
// The hit-point bar's trailing stretch stays red on every bar: that red reads as "damage taken".
// Pictures are painted from the palette at start; tints set at run time read it when used.
struct ArtPalette {
    ArtSidePalette user, rival;
    uint32_t target[5]; // score target fills: triangle, square, pentagon, hexagon, circle
    uint32_t coin, coinLight, coinDeep, coinRim; // field coin and wallet icon
    uint32_t hpUser, hpRival, hpTarget, hpTrail; // hit-point bar fronts and the trailing stretch
    uint32_t nameUser, nameRival;                // nameplate texts
    uint32_t damage, critical;                   // floating damage numbers
    uint32_t levelUp;                            // level-up and grade-up flourishes
    uint32_t mapUser, mapRival;                  // minimap markers
    bool colorBlindSafe = false;

    static ArtPalette Standard();
    // For players who tell red from green poorly (or any hue): the sides on the blue-orange axis
    // that every kind of colour blindness keeps apart, the player's side light and the rivals' dark,
    // the rivals' wings banded; score targets in neutral blue-greys, coins in a deep yellow.
    static ArtPalette ColorBlindSafe();
    static ArtPalette ForOption(bool tColorBlind) { return tColorBlind ? ColorBlindSafe() : Standard(); }
    // The palette in use; painters and tints read it.
    static const ArtPalette& Current();
    // Takes effect for pictures painted and tints set from now on.
    static void Use(const ArtPalette& palette);

    eng::Color Of(uint32_t rgb, float alpha = 1.0f) const { return ArtHex(rgb, alpha); }
};

inline ArtSidePalette ArtSidePalette::User() {
    return ArtPalette::Current().user;
}
inline ArtSidePalette ArtSidePalette::Ai() {
    return ArtPalette::Current().rival;
}

inline ArtPalette ArtPalette::Standard() {
    ArtPalette p{};
    p.user = {ArtHex(0x35C8FF), ArtHex(0x1572C8), ArtHex(0xC4F2FF), ArtHex(0x7DF9FF),
              ArtHex(0x9BF3FF), ArtHex(0x061E36), ArtHex(0x0B2A4A)};
    p.rival = {ArtHex(0xFF5A3F), ArtHex(0xB8231C), ArtHex(0xFFD0BC), ArtHex(0xFFB23A),
               ArtHex(0xFFC24F), ArtHex(0x380906), ArtHex(0x3A1010)};
    const uint32_t targets[5] = {0x9BE564, 0x5EE6BE, 0x8C9BFF, 0xB983FF, 0xE4E9F7};
    for (int i = 0; i < 5; ++i) p.target[i] = targets[i];
    p.coin = 0xFFC21A;
    p.coinLight = 0xFFF0A0;
    p.coinDeep = 0xE08A00;
    p.coinRim = 0x8A4B00;
    p.hpUser = 0x50E68C;
    p.hpRival = 0xFF9A3C;
    p.hpTarget = 0xD8E2F0;
    p.hpTrail = 0xF23333;
    p.nameUser = 0x96EBFF;
    p.nameRival = 0xFFB9A6;
    p.damage = 0xFFFFFF;
    p.critical = 0xFF6BE8;
    p.levelUp = 0x7DF9FF;
    p.mapUser = 0x35C8FF;
    p.mapRival = 0xFF5A3F;
    return p;
}

inline ArtPalette ArtPalette::ColorBlindSafe() {
    ArtPalette p = Standard();
    p.colorBlindSafe = true;
    p.user = {ArtHex(0x86D0FF), ArtHex(0x0072B2), ArtHex(0xEAF7FF), ArtHex(0xCDEEFF),
              ArtHex(0xEAF7FF), ArtHex(0x021A30), ArtHex(0x0B2A4A)};
    p.rival = {ArtHex(0xC85400), ArtHex(0x6E2A00), ArtHex(0xF2B27A), ArtHex(0xE69F00),
               ArtHex(0xFFB870), ArtHex(0x220A00), ArtHex(0x2E1406)};
    p.rival.wingBands = true;
    const uint32_t targets[5] = {0xA9B6C8, 0x8496B0, 0xB09CC8, 0x6E7C9C, 0xE8EEF6};
    for (int i = 0; i < 5; ++i) p.target[i] = targets[i];
    p.coin = 0xE6C000;
    p.coinLight = 0xFFF3A8;
    p.coinDeep = 0xB89400;
    p.coinRim = 0x5A4700;
    p.hpUser = 0x56B4E9;
    p.hpRival = 0xE69F00;
    p.hpTrail = 0xD55E00;
    p.nameUser = 0xCDEEFF;
    p.nameRival = 0xFFB870;
    p.critical = 0xCC79A7;
    p.mapUser = 0x86D0FF;
    p.mapRival = 0xE69F00;
    return p;
}

namespace art_detail {
inline ArtPalette& Palette() {
    static ArtPalette palette = ArtPalette::Standard();
    return palette;
}
} // namespace art_detail

inline const ArtPalette& ArtPalette::Current() {
    return art_detail::Palette();
}
inline void ArtPalette::Use(const ArtPalette& palette) {
    art_detail::Palette() = palette;
}
