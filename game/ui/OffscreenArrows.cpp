/*
 * Picks the aircraft nearest the player among those in range but outside the view, then places one
 * arrow for each. LateUpdate converts the HUD panels to its own space and turns each aircraft's
 * direction into a ray from the centre; Reach says how far along that ray the arrow may go. Arrows
 * left without an aircraft are hidden.
 */
#include "game/ui/OffscreenArrows.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/aircraft/FlightObjectControl.hpp"
#include "game/aircraft/Flight_User.hpp"
#include "game/core/GameManager.hpp"

void OffscreenArrows::LateUpdate() {
    auto hide = [&](int from) {
        for (int i = from; i < kArrows; ++i)
            if (mArrows[i]) mArrows[i]->sceneObject().SetActive(false);
    };
    const Flight_User* player = GameManager::mPlayerData.Get();
    auto* rt = sceneObject().GetComponent<eng::RectTransform>();
    if (!player || player->mIsDestroy || !mCamera || !rt) return hide(0);
    const eng::Rect view = mCamera->ViewRect();
    const eng::Vec2 centre = view.center();
    const eng::Vec2 me = player->BodyPosition().xy();

    // The nearest few outside the view, without sorting the whole list (no allocation).
    struct Pick {
        float d2;
        eng::Vec2 p;
    };
    std::array<Pick, kArrows> picks{};
    int count = 0;
    for (const auto& ref : GameManager::mUserList) {
        const FlightObjectControl* f = ref.Get();
        if (!f || f == player || f->mIsDestroy) continue;
        const eng::Vec2 p = f->BodyPosition().xy();
        const float d2 = (p - me).SqrLength();
        if (d2 > mRange * mRange || view.Contains(p)) continue;
        if (count < kArrows) {
            picks[count++] = {d2, p};
        } else {
            // With all slots taken, a nearer aircraft replaces the farthest pick, so the array
            // ends up holding the nearest ones in no particular order.
            auto worst =
                std::max_element(picks.begin(), picks.end(), [](auto& a, auto& b) { return a.d2 < b.d2; });
            if (d2 < worst->d2) *worst = {d2, p};
        }
    }
    const eng::Rect area = rt->rect(); // this object's rectangle, in its own space (origin at the pivot)
    const eng::Vec2 half{area.width * 0.5f - mInset, area.height * 0.5f - mInset};
    // The panels in this object's space: screen points, less the centre, over the canvas scale.
    mClearRects.clear();
    const eng::Rect mine = rt->ScreenRect();
    // The width checks keep the scale below from dividing by zero, and without picks the panels
    // aren't needed.
    if (count > 0 && mine.width > 0 && area.width > 0) {
        const float toLocal = area.width / mine.width;
        for (const eng::RectTransform* k : mKeepClear) {
            if (!k || !k->sceneObject().activeInHierarchy()) continue;
            const eng::Rect s = k->ScreenRect();
            mClearRects.push_back({(s.x - mine.center().x) * toLocal, (s.y - mine.center().y) * toLocal,
                                   s.width * toLocal, s.height * toLocal});
        }
    }
    for (int i = 0; i < count; ++i) {
        eng::RectTransform* a = mArrows[i];
        if (!a) continue;
        // The line from the view's centre to the aircraft, on the screen.
        eng::Vec2 dir = (picks[i].p - centre);
        // World offsets are scaled so that the view's edge falls on the area's edge. With a view
        // 40 wide and an area 1920 wide, an aircraft 40 units to the right gives ray.x = 40 / 20 *
        // 960 = 1920.
        const eng::Vec2 ray{dir.x / (view.width * 0.5f) * area.width * 0.5f,
                            dir.y / (view.height * 0.5f) * area.height * 0.5f};
        a->anchoredPosition = ray * Reach(ray, half, mClearRects, mClearMargin);
        a->sceneObject().transform().SetLocalRotation(
            eng::Quat::EulerZ(eng::math::AngleOf(picks[i].p - centre)));
        // Closer aircraft show a larger arrow.
        const float s = 1.3f - 0.6f * std::sqrt(picks[i].d2) / mRange;
        // The scale runs from 1.3 at the player down to 0.7 at mRange; 35 units of 70 gives 1.0.
        a->sceneObject().transform().SetLocalScale({s, s, 1});
        a->sceneObject().SetActive(true);
    }
    // Arrows shown last frame but not needed now go: with two picks, those from index 2 on.
    hide(count);
}

// Returns a multiplier for the ray, not a distance. A ray of almost no length has no direction and
// gives 0, which leaves the arrow at the centre.
float OffscreenArrows::Reach(eng::Vec2 ray, eng::Vec2 half, const std::vector<eng::Rect>& clear,
                             float margin) {
    const float ax = std::fabs(ray.x), ay = std::fabs(ray.y);
    if (ax < 1e-6f && ay < 1e-6f) return 0;
    // The side met first wins: ray (1920, 540) with half (890, 470) gives min(0.46, 0.87) = 0.46.
    // The 1e30 takes an axis with no movement out of the choice.
    float t = std::min(ax > 1e-6f ? half.x / ax : 1e30f, ay > 1e-6f ? half.y / ay : 1e30f);
    for (const eng::Rect& r : clear) {
        // Where the ray enters the box grown by the margin (slab test); a box round the centre
        // itself is no obstacle.
        const float x0 = r.x - margin, x1 = r.xMax() + margin, y0 = r.y - margin, y1 = r.yMax() + margin;
        if (x0 <= 0 && 0 <= x1 && y0 <= 0 && 0 <= y1) continue;
        // leave starts at the best t so far, so a box beyond the present stopping point fails the
        // test.
        float enter = 0, leave = t;
        auto slab = [&](float o0, float o1, float d) {
            // A ray parallel to these sides is between them along its whole length or not at all,
            // and dividing by d would blow up.
            if (std::fabs(d) < 1e-6f) return o0 <= 0 && 0 <= o1;
            float a = o0 / d, b = o1 / d;
            if (a > b) std::swap(a, b);
            enter = std::max(enter, a);
            leave = std::min(leave, b);
            return enter <= leave;
        };
        if (slab(x0, x1, ray.x) && slab(y0, y1, ray.y) && enter > 0) t = std::min(t, enter);
    }
    return t;
}
