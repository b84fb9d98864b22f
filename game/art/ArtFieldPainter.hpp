// Draws what lies and flies on the battlefield: the five score targets, the coin, bullets and laser
// shots of both sides, the shield bubble, the bomb area and the arena's floor tile and wall.
// Shots point along +y of the picture (up), the axis the game turns along their direction.
#pragma once

#include <vector>

#include "game/art/ArtImage.hpp"

class ArtFieldPainter {
public:
    static constexpr int kTargetTypes = 5;
    static void DrawAll(std::vector<ArtImage>& out);
    // Draws a coin face into a square canvas; `squash` narrows it (1 = facing, 0 = edge on) and
    // `front` chooses the embossed face, for the spinning pick-up frames.
    static void DrawCoin(ArtCanvas& canvas, float squash, bool front);
};
