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

// Colours of one side: the player's side is cyan and blue, the computer's red and orange.
struct ArtSidePalette {
    eng::Color main, dark, light, accent, flame, outline, glass;

    static ArtSidePalette User() {
        return {ArtHex(0x35C8FF), ArtHex(0x1572C8), ArtHex(0xC4F2FF), ArtHex(0x7DF9FF),
                ArtHex(0x9BF3FF), ArtHex(0x061E36), ArtHex(0x0B2A4A)};
    }
    static ArtSidePalette Ai() {
        return {ArtHex(0xFF5A3F), ArtHex(0xB8231C), ArtHex(0xFFD0BC), ArtHex(0xFFB23A),
                ArtHex(0xFFC24F), ArtHex(0x380906), ArtHex(0x3A1010)};
    }
};
