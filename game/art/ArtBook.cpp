/*
 * Paints the game's pictures group by group, adds white flash copies of aircraft and targets, and
 * loads the result into an atlas as sprites by name. Drawing runs either on one thread or shared
 * among several, and both ways yield the same order because the parallel one merges its parts
 * before it adds any flashes.
 */
#include "game/art/ArtBook.hpp"

#include <thread>

#include "engine/render/TextureAtlas.hpp"
#include "game/art/ArtEffectPainter.hpp"
#include "game/art/ArtFieldPainter.hpp"
#include "game/art/ArtFlightPainter.hpp"
#include "game/art/ArtUiPainter.hpp"
#include "game/core/FlightTypes.hpp"

void ArtBook::PaintGroup(int group, ArtShare share, std::vector<ArtImage>& out) {
    switch (group) {
    case 0:
        ArtFlightPainter::DrawAll(out, share);
        break;
    case 1:
        ArtFieldPainter::DrawAll(out);
        break;
    case 2:
        ArtEffectPainter::DrawAll(out, share);
        break;
    case 3:
        ArtUiPainter::DrawAll(out, share);
        break;
    default:
        break;
    }
}

void ArtBook::DrawGroup(int group, std::vector<ArtImage>& out) {
    // Pictures already in the list lie before this mark, so they don't get a second flash.
    const size_t first = out.size();
    PaintGroup(group, {}, out);
    AddFlashes(out, first);
}

void ArtBook::AddFlashes(std::vector<ArtImage>& out, size_t first) {
    // The end is fixed before the loop because each flash makes the list longer.
    const size_t painted = out.size();
    for (size_t i = first; i < painted; ++i) {
        const std::string& name = out[i].name;
        if (name.rfind("flight/", 0) != 0 && name.rfind("target/", 0) != 0) continue;
        // A full copy keeps size, pivot and scale, so the flash covers its picture exactly. It is
        // taken before push_back, which may move the images and leave the name reference dangling.
        ArtImage flash = out[i];
        flash.name = FlashName(name);
        // Each pixel has four bytes; the fourth, alpha, is left alone and so preserves the
        // outline.
        for (size_t p = 0; p < flash.rgba.size(); p += 4)
            flash.rgba[p] = flash.rgba[p + 1] = flash.rgba[p + 2] = 255;
        out.push_back(std::move(flash));
    }
}

void ArtBook::DrawAll(std::vector<ArtImage>& out) {
    for (int g = 0; g < kGroupCount; ++g) DrawGroup(g, out);
}

std::vector<ArtImage> ArtBook::DrawAllParallel() {
    // The field painter takes no share, so a second part would paint every field picture again.
    static_assert(kGroupParts[1] == 1, "the field painter paints all its pictures in one go");
    struct Part {
        int group;
        ArtShare share;
        std::vector<ArtImage> images;
    };
    std::vector<Part> parts;
    for (int g = 0; g < kGroupCount; ++g)
        for (int k = 0; k < kGroupParts[g]; ++k) parts.push_back({g, ArtShare{k, kGroupParts[g]}, {}});
    std::vector<std::thread> workers;
    workers.reserve(parts.size() - 1);
    // The list of parts is complete before the first thread starts, since growing it would move
    // the elements the threads refer to. Each thread writes only to its own part, and the calling
    // thread paints part 0, so eight parts need seven workers.
    for (size_t i = 1; i < parts.size(); ++i)
        workers.emplace_back([&p = parts[i]] { PaintGroup(p.group, p.share, p.images); });
    PaintGroup(parts[0].group, parts[0].share, parts[0].images);
    for (std::thread& t : workers) t.join();

    // Dealt back into the painters' own order, group by group, each with its flashes after it.
    std::vector<ArtImage> all;
    // Index of the group's first part: 0, 3, 4 and 6 for the four groups.
    size_t at = 0;
    for (int g = 0; g < kGroupCount; ++g) {
        const int n = kGroupParts[g];
        size_t count = 0;
        for (int k = 0; k < n; ++k) count += parts[at + k].images.size();
        const size_t first = all.size();
        for (size_t i = 0; i < count; ++i) {
            const int index = static_cast<int>(i);
            all.push_back(
                std::move(parts[at + ArtShare::PartOf(index, n)].images[ArtShare::IndexInPart(index, n)]));
        }
        // Flashes wait until the group is merged, because the index arithmetic above counts
        // painted pictures only.
        AddFlashes(all, first);
        at += n;
    }
    return all;
}

std::unordered_map<std::string, eng::Sprite> ArtBook::LoadInto(eng::TextureAtlas& atlas,
                                                               std::span<const ArtImageView> images) {
    std::unordered_map<std::string, eng::Sprite> sprites;
    sprites.reserve(images.size());
    for (const ArtImageView& img : images) {
        eng::Sprite s = atlas.Add(img.name, img.w, img.h, img.rgba);
        // If a name comes twice, the later sprite replaces the earlier one in the map.
        sprites[std::string(img.name)] =
            s.WithPivot({img.pivotX, img.pivotY}).WithPixelsPerUnit(img.pixelsPerUnit).WithBorder(img.border);
    }
    return sprites;
}

std::unordered_map<std::string, eng::Sprite> ArtBook::LoadInto(eng::TextureAtlas& atlas,
                                                               const std::vector<ArtImage>& images) {
    std::vector<ArtImageView> views;
    views.reserve(images.size());
    for (const ArtImage& img : images) views.push_back(ArtImageView::Of(img));
    return LoadInto(atlas, views);
}

std::unordered_map<std::string, eng::Sprite> ArtBook::LoadInto(eng::TextureAtlas& atlas) {
    std::vector<ArtImage> images;
    DrawAll(images);
    return LoadInto(atlas, images);
}

// The index holds type times the grade count plus grade: with four grades, 6 gives type 1, grade
// 2, so "flight/user/1_2" for the player.
std::string ArtBook::FlightName(bool user, int flightTypeNum) {
    return std::string(user ? "flight/user/" : "flight/ai/") + std::to_string(flightTypeNum / kGradeCount) +
           "_" + std::to_string(flightTypeNum % kGradeCount);
}
