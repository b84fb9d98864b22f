#include "game/ui/OffscreenArrows.hpp"

#include <algorithm>
#include <cmath>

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
            auto worst =
                std::max_element(picks.begin(), picks.end(), [](auto& a, auto& b) { return a.d2 < b.d2; });
            if (d2 < worst->d2) *worst = {d2, p};
        }
    }
    const eng::Rect area = rt->rect(); // this object's rectangle, in its own space (origin at the pivot)
    const eng::Vec2 half{area.width * 0.5f - mInset, area.height * 0.5f - mInset};
    for (int i = 0; i < count; ++i) {
        eng::RectTransform* a = mArrows[i];
        if (!a) continue;
        // Where the line from the view's centre to the aircraft leaves the inset screen rectangle.
        eng::Vec2 dir = (picks[i].p - centre);
        dir = {dir.x / (view.width * 0.5f), dir.y / (view.height * 0.5f)};
        const float k = 1.0f / std::max(std::fabs(dir.x), std::fabs(dir.y));
        a->anchoredPosition = {dir.x * k * half.x, dir.y * k * half.y};
        a->sceneObject().transform().SetLocalRotation(
            eng::Quat::EulerZ(eng::math::AngleOf(picks[i].p - centre)));
        // Closer aircraft show a larger arrow.
        const float s = 1.3f - 0.6f * std::sqrt(picks[i].d2) / mRange;
        a->sceneObject().transform().SetLocalScale({s, s, 1});
        a->sceneObject().SetActive(true);
    }
    hide(count);
}
