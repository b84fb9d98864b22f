#include "game/art/ArtBook.hpp"

#include "engine/render/TextureAtlas.hpp"
#include "game/art/ArtEffectPainter.hpp"
#include "game/art/ArtFieldPainter.hpp"
#include "game/art/ArtFlightPainter.hpp"
#include "game/art/ArtUiPainter.hpp"
#include "game/core/FlightTypes.hpp"

void ArtBook::DrawAll(std::vector<ArtImage>& out) {
    ArtFlightPainter::DrawAll(out);
    ArtFieldPainter::DrawAll(out);
    ArtEffectPainter::DrawAll(out);
    ArtUiPainter::DrawAll(out);
}

std::unordered_map<std::string, eng::Sprite> ArtBook::LoadInto(eng::TextureAtlas& atlas) {
    std::vector<ArtImage> images;
    DrawAll(images);
    std::unordered_map<std::string, eng::Sprite> sprites;
    sprites.reserve(images.size());
    for (const ArtImage& img : images) {
        eng::Sprite s = atlas.Add(img.name, img.w, img.h, img.rgba.data());
        sprites[img.name] = s.WithPivot({img.pivotX, img.pivotY}).WithPixelsPerUnit(img.pixelsPerUnit);
    }
    return sprites;
}

std::string ArtBook::FlightName(bool user, int flightTypeNum) {
    return std::string(user ? "flight/user/" : "flight/ai/") + std::to_string(flightTypeNum / kGradeCount) +
           "_" + std::to_string(flightTypeNum % kGradeCount);
}
