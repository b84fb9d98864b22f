// A picture whose every byte differs from its neighbours (by seed and place), so that a copy one
// byte off, a swapped picture or a lost field shows; its pivot, scale and border are not defaults.
#pragma once

#include <cstdint>
#include <string>

#include "game/art/ArtImage.hpp"

inline ArtImage PatternPicture(std::string name, int w, int h, uint8_t seed) {
    ArtImage img;
    img.name = std::move(name);
    img.w = w;
    img.h = h;
    img.pivotX = 0.25f;
    img.pivotY = 0.75f;
    img.pixelsPerUnit = 96;
    img.border = {1, 2, 3, static_cast<float>(seed)};
    img.rgba.resize(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < img.rgba.size(); ++i) img.rgba[i] = static_cast<uint8_t>(i * 7 + seed);
    return img;
}
