// Draws the pictures of the user interface: panels and buttons (nine-slice friendly), gauges, the
// joystick, skill buttons (ready and cooling down), grade badges, rank icons, minimap parts and
// the icons of the menus. Icons are white so that an image colour can tint them.
#pragma once

#include <vector>

#include "game/art/ArtImage.hpp"
#include "game/art/ArtShare.hpp"
#include "game/core/FlightTypes.hpp"

class ArtUiPainter {
public:
    // Panels, frames and buttons are 96 px squares whose corners fit in this border, so they can
    // be stretched as nine slices.
    static constexpr int kSliceBorder = 32;

    // Appends its pictures, or only the share of them `share` names.
    static void DrawAll(std::vector<ArtImage>& out, ArtShare share = {});
};
