// Builds the side windows around the hangar and the result, one function each: options, free
// coins, the exit question, the review request, help, the trial offer and the loading card.
#pragma once

namespace eng {
class SceneObject;
}
class CachedManager;
class SpriteBook;

class SideWindowBuilder {
public:
    static void Options(eng::SceneObject& canvas, const SpriteBook& art);
    static void FreeCoin(eng::SceneObject& canvas, const SpriteBook& art);
    static void Exit(eng::SceneObject& canvas, CachedManager& cm, const SpriteBook& art);
    static void Review(eng::SceneObject& canvas, const SpriteBook& art);
    static void Help(eng::SceneObject& canvas, const SpriteBook& art);
    static void Trial(eng::SceneObject& canvas, CachedManager& cm, const SpriteBook& art);
    static void Loading(eng::SceneObject& canvas, const SpriteBook& art);
};
