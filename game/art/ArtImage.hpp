// One picture drawn by the art book: straight-alpha rgba8 pixels, rows top to bottom, with the
// pivot and scale a sprite made from it should carry.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/render/Sprite.hpp"
#include "game/art/ArtCanvas.hpp"

// Battlefield pictures (aircraft, shots, targets, coins, effects) are drawn at this many pixels
// per world unit: an aircraft is about 4.5 units long in the 300-unit arena, 108 of its 128 px.
inline constexpr float kArtWorldPixelsPerUnit = 24.0f;
// Pictures of the user interface: one pixel per canvas unit of the 1920 x 1080 reference canvas.
inline constexpr float kArtUiPixelsPerUnit = 1.0f;

struct ArtImage {
    std::string name;
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    float pivotX = 0.5f, pivotY = 0.5f; // fraction of the size from the bottom-left corner
    float pixelsPerUnit = kArtWorldPixelsPerUnit;
    // Nine-slice insets in pixels for pictures that stretch (panels, buttons, bars); empty otherwise.
    eng::SpriteBorder border{};

    static ArtImage From(std::string name, const ArtCanvas& canvas, float pixelsPerUnit) {
        ArtImage img;
        img.name = std::move(name);
        img.w = canvas.width();
        img.h = canvas.height();
        img.rgba = canvas.ToRgba8();
        img.pixelsPerUnit = pixelsPerUnit;
        return img;
    }
};

// A picture whose name and pixels lie elsewhere (in a mapped cache file, or in an ArtImage) for
// as long as the view is used.
struct ArtImageView {
    std::string_view name;
    int w = 0, h = 0;
    const uint8_t* rgba = nullptr; // w * h * 4 bytes
    float pivotX = 0.5f, pivotY = 0.5f;
    float pixelsPerUnit = kArtWorldPixelsPerUnit;
    eng::SpriteBorder border{};

    static ArtImageView Of(const ArtImage& img) {
        // Naming every field stops the build when a picture gains one a view would drop.
        const auto& [name, w, h, rgba, pivotX, pivotY, pixelsPerUnit, border] = img;
        return {name, w, h, rgba.data(), pivotX, pivotY, pixelsPerUnit, border};
    }
    ArtImage Copy() const {
        ArtImage img;
        img.name = std::string(name);
        img.w = w;
        img.h = h;
        img.rgba.assign(rgba, rgba + static_cast<size_t>(w) * h * 4);
        img.pivotX = pivotX;
        img.pivotY = pivotY;
        img.pixelsPerUnit = pixelsPerUnit;
        img.border = border;
        return img;
    }
};
