// Builds the arena's look and its walls.
#pragma once

namespace eng {
class SceneObject;
}
class SpriteBook;

class ArenaBuilder {
public:
    // The dark field with its faint grid, the border and the walls, under the arena root.
    static void Build(eng::SceneObject& arena, const SpriteBook& art, float mapSize);
};
