// Builds every screen in its canvas and draw order: intro, hangar, the in-game HUD with its
// windows, and the fade cover over all; hands their parts to CachedManager and the windows.
#pragma once

namespace eng {
class Scene;
class SceneObject;
} // namespace eng
class CachedManager;
class SpriteBook;

struct ScreenRefs {
    eng::SceneObject* intro = nullptr;
    eng::SceneObject* loading = nullptr;
    eng::SceneObject* main = nullptr;
};

class ScreenBuilder {
public:
    static ScreenRefs Build(eng::Scene& scene, const SpriteBook& art, float mapSize);
    static void FillSprites(CachedManager& cm, const SpriteBook& art);
};
