/*
 * Places the minimap's markers afresh each frame from the list of aircraft, scaling arena
 * positions to the panel. One pass gives each listed aircraft at most one marker and notes which
 * special markers were used; those left over are then hidden. The view outline is worked out
 * separately from the camera.
 */
#include "game/input/MiniMap.hpp"

#include <algorithm>

#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"

#include "game/aircraft/FlightObjectControl.hpp"
#include "game/aircraft/Flight_User.hpp"
#include "game/core/CachedManager.hpp"
#include "game/core/GameManager.hpp"

// Hiding moves the marker far off the panel rather than switching it off, so placing it again is
// enough to bring it back.
void MiniMap::Hide(eng::RectTransform* marker) {
    if (marker) marker->anchoredPosition = kHidden.xy();
}

void MiniMap::Update() {
    if (!GameManager::mIsInGamePlaying) return;
    const auto& list = GameManager::mUserList;
    CachedManager* cm = CachedManager::instance();
    // The cast gives null when the destroyer is not an aircraft, and then no skull is shown.
    const FlightObjectControl* killer =
        cm ? dynamic_cast<const FlightObjectControl*>(cm->mUserKilledByAI.Get()) : nullptr;
    const Flight_User* player = GameManager::mPlayerData.Get();
    auto place = [&](eng::RectTransform* marker, const FlightObjectControl& f) {
        if (marker) marker->anchoredPosition = f.transform().localPosition().xy() * kScale;
    };
    size_t cursor = 0;
    bool skullUsed = false, playerUsed = false, crownUsed = false;
    for (size_t n = 0; n < list.size(); ++n) {
        const FlightObjectControl* f = list[n].Get();
        if (!f) continue;
        // The first entry counts as the leader. A leading player keeps the player marker and the
        // crown is hidden; a leading killer gets the crown, not the skull.
        if (n == 0) {
            if (f == player) {
                place(mMiniMapPlayer, *f);
                playerUsed = true;
            } else {
                place(mMiniMapCrown, *f);
                crownUsed = true;
            }
            continue;
        }
        if (f == player) {
            place(mMiniMapPlayer, *f);
            playerUsed = true;
        } else if (killer && f == killer) {
            place(mMiniMapSkull, *f);
            skullUsed = true;
        } else if (cursor < mMiniMapCurser.size()) {
            // Plain cursors are handed out in list order; once all 25 are taken, further aircraft
            // go unmarked.
            place(mMiniMapCurser[cursor++], *f);
            ++mNum;
        }
    }
    if (!skullUsed) Hide(mMiniMapSkull);
    // The player's aircraft leaves the list when a game is left, while the screen still fades:
    // its marker must not stay where it was last seen, nor the crown on an empty list.
    if (!playerUsed) Hide(mMiniMapPlayer);
    if (!crownUsed) Hide(mMiniMapCrown);
    if (playerUsed && mMiniMapPlayer) {
        const eng::Vec2 heading = player->mLastMoveVector.xy();
        // A zero vector has no direction, so the marker keeps its last turn.
        if (heading.SqrLength() > 0)
            mMiniMapPlayer->sceneObject().transform().SetLocalRotation(
                eng::Quat::EulerZ(eng::math::AngleOf(heading) - 90));
    }
    if (mViewRect) {
        if (mCamera && player) {
            const eng::Rect view = mCamera->ViewRect();
            const float h = mArenaHalf;
            // Both edges are clamped before centre and size are taken, so the outline shrinks at
            // the border. A view from x = 120 to 170 is cut to 120 to 150: centre 135, or 68.4 on
            // the panel, and width 30, or 15.2.
            const float x0 = std::clamp(view.x, -h, h), x1 = std::clamp(view.x + view.width, -h, h);
            const float y0 = std::clamp(view.y, -h, h), y1 = std::clamp(view.y + view.height, -h, h);
            mViewRect->anchoredPosition = eng::Vec2{x0 + x1, y0 + y1} * (0.5f * kScale);
            mViewRect->sizeDelta = eng::Vec2{x1 - x0, y1 - y0} * kScale;
        } else {
            Hide(mViewRect);
        }
    }
    // Cursors no aircraft needs this frame are hidden every frame, so none is left standing stale.
    for (size_t i = cursor; i < mMiniMapCurser.size(); ++i) Hide(mMiniMapCurser[i]);
}
