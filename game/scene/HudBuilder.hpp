// Builds the in-game HUD: joystick, skill button, experience bar, skill-up panel, ranking board,
// minimap, arrows to rivals out of view, kill banner and the battle's coin count.
#pragma once

namespace eng {
class Camera;
class SceneObject;
} // namespace eng
class CachedManager;
class SpriteBook;

class HudBuilder {
public:
    static void Build(eng::SceneObject& canvas, CachedManager& cm, const SpriteBook& art, float mapSize,
                      eng::Camera* camera);
};
