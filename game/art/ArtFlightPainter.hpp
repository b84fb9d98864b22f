// Draws the aircraft: six types by four grades for each side, each a clean vector silhouette
// with an outline and a soft shadow. Noses point along +x of the picture (right) at rotation 0;
// grades add wing tips (1), extra engines (2) and an aura (3).
#pragma once

#include <vector>

#include "game/art/ArtCanvas.hpp"
#include "game/art/ArtImage.hpp"
#include "game/art/ArtPalette.hpp"
#include "game/art/ArtShare.hpp"
#include "game/core/FlightTypes.hpp"

class ArtFlightPainter {
public:
    static constexpr int kSize = 128; // pixels, square

    // "flight/user/<type>_<grade>" and "flight/ai/<type>_<grade>".
    // Appends its pictures, or only the share of them `share` names.
    static void DrawAll(std::vector<ArtImage>& out, ArtShare share = {});
    // One aircraft into a kSize x kSize canvas.
    static void DrawFlight(ArtCanvas& canvas, int type, int grade, const ArtSidePalette& palette);
    // The wingman drone of the support skill, "wingman/user" and "wingman/ai".
    static void DrawWingman(ArtCanvas& canvas, const ArtSidePalette& palette);
};
