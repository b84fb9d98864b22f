// What a scene's renderer draws from: the enabled sprite renderers, the enabled cameras in the
// order they were enabled, the enabled drawables (canvases), and the renderer itself. Each scene
// has its own, so a renderer never sees another scene's pictures.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/SceneService.hpp"

namespace eng {

class Camera;
class Drawable;
class Renderer;
class Scene;
class SpriteRenderer;

class RenderWorld : public SceneService {
public:
    static RenderWorld& Of(Scene& scene);
    // Nullptr while nothing in the scene has drawn or been drawn.
    static RenderWorld* Find(const Scene& scene);

    explicit RenderWorld(Scene&) {}

    // Enabling order, shared by sprites and drawables: ties of drawing order go by it.
    uint64_t NextSequence() { return ++mSequence; }

    // In no particular order; `room` is how many there may be at most, so adding never allocates.
    void AddSprite(SpriteRenderer& s, size_t room);
    void RemoveSprite(SpriteRenderer& s);
    const std::vector<SpriteRenderer*>& sprites() const { return mSprites; }

    void AddDrawable(Drawable& d, size_t room);
    void RemoveDrawable(Drawable& d);
    const std::vector<Drawable*>& drawables() const { return mDrawables; }

    void AddCamera(Camera& c);
    void RemoveCamera(Camera& c);
    Camera* firstCamera() const { return mCameras.empty() ? nullptr : mCameras.front(); }

    Renderer* renderer = nullptr;

private:
    std::vector<SpriteRenderer*> mSprites;
    std::vector<Drawable*> mDrawables;
    std::vector<Camera*> mCameras;
    uint64_t mSequence = 0;
};

} // namespace eng
