/*
 * Keeps a scene's lists of what to draw: sprites remember their slot, so removing one needs no
 * search, while drawables and cameras are looked up and erased in order.
 */
#include "engine/render/RenderWorld.hpp"

#include <algorithm>

#include "engine/core/Scene.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace eng {

RenderWorld& RenderWorld::Of(Scene& scene) {
    return scene.Service<RenderWorld>();
}

RenderWorld* RenderWorld::Find(const Scene& scene) {
    return scene.FindService<RenderWorld>();
}

void RenderWorld::AddSprite(SpriteRenderer& s, size_t room) {
    if (mSprites.capacity() < room) mSprites.reserve(room);
    s.mSlot = static_cast<uint32_t>(mSprites.size());
    mSprites.push_back(&s);
}

void RenderWorld::RemoveSprite(SpriteRenderer& s) {
    // Removal leaves mSlot as it was, so the pointer is compared too; removing a sprite twice does
    // nothing.
    if (s.mSlot >= mSprites.size() || mSprites[s.mSlot] != &s) return;
    // The last sprite fills the gap: removing slot 1 of 4 moves slot 3 there and renumbers it.
    mSprites[s.mSlot] = mSprites.back();
    mSprites[s.mSlot]->mSlot = s.mSlot;
    mSprites.pop_back();
}

void RenderWorld::AddDrawable(Drawable& d, size_t room) {
    if (mDrawables.capacity() < room) mDrawables.reserve(room);
    mDrawables.push_back(&d);
}

void RenderWorld::RemoveDrawable(Drawable& d) {
    auto it = std::find(mDrawables.begin(), mDrawables.end(), &d);
    if (it != mDrawables.end()) mDrawables.erase(it);
}

void RenderWorld::AddCamera(Camera& c) {
    mCameras.push_back(&c);
}

void RenderWorld::RemoveCamera(Camera& c) {
    // Erasing in place keeps the enabling order that firstCamera() relies on.
    auto it = std::find(mCameras.begin(), mCameras.end(), &c);
    if (it != mCameras.end()) mCameras.erase(it);
}

} // namespace eng
