// Builds the windows, one function each: the intro, the battle's continue offer, give-up question
// and result, and the fade cover that hides a change of screen.
#pragma once

namespace eng {
class Scene;
class SceneObject;
} // namespace eng
class CachedManager;
class SpriteBook;

class WindowBuilder {
public:
    // Returns the intro's canvas.
    static eng::SceneObject* Intro(eng::Scene& scene);
    static void Continue(eng::SceneObject& canvas, CachedManager& cm, const SpriteBook& art);
    static void GiveUp(eng::SceneObject& canvas, CachedManager& cm, const SpriteBook& art);
    static void Result(eng::SceneObject& canvas, CachedManager& cm, const SpriteBook& art);
    static void FadeCover(eng::Scene& scene, CachedManager& cm);
};
