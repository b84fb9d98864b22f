// Builds the hangar screen: the aircraft card, the nickname, the start button and the wallet.
#pragma once

namespace eng {
class Scene;
class SceneObject;
} // namespace eng
class CachedManager;
class SpriteBook;

class HangarBuilder {
public:
    // Returns the hangar's canvas.
    static eng::SceneObject* Build(eng::Scene& scene, CachedManager& cm, const SpriteBook& art);
};
