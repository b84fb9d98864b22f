// Builds the arena's look and every screen: intro, hangar, the in-game HUD with its windows, and
// the fade cover, and hands their parts to CachedManager and the windows.
#pragma once

namespace eng {
class Scene;
class SceneObject;
} // namespace eng
class CachedManager;
class SpriteBook;

struct HudRefs {
    eng::SceneObject* intro = nullptr;
    eng::SceneObject* loading = nullptr;
    eng::SceneObject* main = nullptr;
};

class HudBuilder {
public:
    // The dark field with its faint grid, the border and the walls, under the arena root.
    static void BuildArena(eng::SceneObject& arena, const SpriteBook& art, float mapSize);
    static HudRefs Build(eng::Scene& scene, const SpriteBook& art, float mapSize);
    static void FillSprites(CachedManager& cm, const SpriteBook& art);
};
