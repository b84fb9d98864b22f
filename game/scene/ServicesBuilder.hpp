// Builds the game's platform services into the scene: the advert facade over both network
// adapters and the local advert network that answers them.
#pragma once

struct GameOptions;
class SpriteBook;

namespace eng {
class SceneObject;
}

class ServicesBuilder {
public:
    // `managers` is the object the game's managers live on.
    static void Build(eng::SceneObject& managers, const GameOptions& options, const SpriteBook& art);
};
