/*
 * Builds the arena from one white sprite, stretched and tinted into field, grid and border, and
 * adds four box walls. Everything is centred on the arena root and sized from the map's side
 * length. The nameplate layout and the hit effects are attached to the same root at the end.
 */
#include "game/scene/ArenaBuilder.hpp"

#include "engine/core/Scene.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "game/field/HitEffects.hpp"
#include "game/scene/Layers.hpp"
#include "game/scene/SceneParts.hpp"
#include "game/scene/SpriteBook.hpp"
#include "game/ui/NameplateLayout.hpp"

using eng::Color;

void ArenaBuilder::Build(eng::SceneObject& arena, const SpriteBook& art, float map) {
    const eng::Sprite* white = art.Get("ui/white");
    auto quad = [&](const char* name, eng::Vec3 pos, eng::Vec2 size, Color c, int order) {
        eng::SceneObject* o = parts::Child(arena, name, pos);
        eng::SpriteRenderer* r = parts::Sprite(*o, white, order, c);
        // The white sprite is one pixel at 100 per unit: scale it to the size wanted.
        const float px = white ? white->worldSize().x : 1.0f;
        o->transform().SetLocalScale({size.x / px, size.y / px, 1});
        return r;
    };
    // The flat pieces share one depth, so the sorting order layers them: field -100, grid -99,
    // border -98.
    quad("Field", {}, {map, map}, Color::Rgba8(16, 30, 62), -100);
    const float step = 10.0f;
    const int lines = static_cast<int>(map / step);
    // Starts at 1 and stops before the last line because the border marks the edges: a 300-unit
    // map gets 29 lines each way, from -140 to 140.
    for (int i = 1; i < lines; ++i) {
        const float p = -map / 2 + step * static_cast<float>(i);
        quad("GridX", {p, 0, 0}, {0.12f, map}, Color::Rgba8(60, 100, 170, 60), -99);
        quad("GridY", {0, p, 0}, {map, 0.12f}, Color::Rgba8(60, 100, 170, 60), -99);
    }
    const Color border = Color::Rgba8(90, 200, 255, 220);
    const float t = 0.6f;
    // Each strip lies just outside the edge and is longer by its thickness at both ends to close
    // the corners. For a 300-unit map this one is centred at y = 150.3 and 301.2 long.
    quad("BorderN", {0, map / 2 + t / 2, 0}, {map + 2 * t, t}, border, -98);
    quad("BorderS", {0, -map / 2 - t / 2, 0}, {map + 2 * t, t}, border, -98);
    quad("BorderE", {map / 2 + t / 2, 0, 0}, {t, map + 2 * t}, border, -98);
    quad("BorderW", {-map / 2 - t / 2, 0, 0}, {t, map + 2 * t}, border, -98);
    // Walls: their inner faces stand half a unit inside the edge, where a sensor meets them as its
    // aircraft reaches the edge band that turns a computer aircraft around.
    const float thick = 10.0f, inner = map / 2 - 0.5f;
    // For a 300-unit map the north wall is centred at 154.5 and spans 149.5 to 159.5; its length
    // of 320 overlaps the side walls, leaving no gap at the corners.
    struct W {
        const char* n;
        eng::Vec3 p;
        eng::Vec2 s;
    } walls[] = {{"WallN", {0, inner + thick / 2, 0}, {map + 2 * thick, thick}},
                 {"WallS", {0, -inner - thick / 2, 0}, {map + 2 * thick, thick}},
                 {"WallE", {inner + thick / 2, 0, 0}, {thick, map + 2 * thick}},
                 {"WallW", {-inner - thick / 2, 0, 0}, {thick, map + 2 * thick}}};
    for (const W& w : walls) parts::Box(*parts::Child(arena, w.n, w.p), w.s, layers::Wall, "Wall");
    arena.AddComponent<NameplateLayout>();
    arena.AddComponent<HitEffects>()->Build(arena, art);
}
