// Builds the in-game HUD: joystick, skill button, experience bar, skill-up panel, ranking board,
// minimap, arrows to rivals out of view, kill banner and the battle's coin count.
//
// Layout, in units of the 1920 x 1080 reference canvas: the minimap at the top left, the ranking
// board at the top right, score and wallet at the top centre with the kill banner under them,
// joystick and skill button at the bottom corners, the experience bar at the bottom centre, and
// the skill-up panel at the side away from the joystick, never inside the middle 40 % of the width.
#pragma once

#include "engine/core/Math.hpp"

namespace eng {
class Camera;
class CanvasGroup;
class SceneObject;
} // namespace eng
class CachedManager;
class SpriteBook;
class JoystickController;
class UIWindowInGame;

class HudBuilder {
public:
    static void Build(eng::SceneObject& canvas, CachedManager& cm, const SpriteBook& art, float mapSize,
                      eng::Camera* camera);

    static constexpr float kEdge = 16;      // gap between the HUD and the screen's edges
    static constexpr float kMapPanel = 300; // the minimap's square panel
    static constexpr eng::Vec2 kBoardSize{520, 400};
    static constexpr eng::Vec2 kSkillUpSize{550, 640};

private:
    static void BuildSkillUpPanel(eng::SceneObject& hud, UIWindowInGame& win, CachedManager& cm,
                                  const SpriteBook& art);
    static void BuildRanking(eng::SceneObject& hud, UIWindowInGame& win, CachedManager& cm,
                             const SpriteBook& art);
    static void BuildMiniMap(eng::SceneObject& hud, CachedManager& cm, const SpriteBook& art, float mapSize,
                             eng::Camera* camera);
    static void BuildTopBar(eng::SceneObject& hud, CachedManager& cm, const SpriteBook& art);
    static void BuildLevelUp(eng::SceneObject& hud, const SpriteBook& art);
    static void BuildGuide(eng::SceneObject& hud, UIWindowInGame& win, JoystickController& joy,
                           const SpriteBook& art);
    static void BuildKillBanner(eng::SceneObject& hud, CachedManager& cm, const SpriteBook& art);
    static void BuildDeathMoment(eng::SceneObject& canvas, eng::SceneObject& hud, eng::CanvasGroup& hudGroup,
                                 const SpriteBook& art);
};
