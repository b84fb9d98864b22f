#include "game/ui/NameplateLayout.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/aircraft/FlightObjectControl.hpp"
#include "game/core/CachedManager.hpp"
#include "game/core/GameManager.hpp"

namespace {
// Plate canvases are drawn at this many world units per canvas unit.
constexpr float kCanvasScale = 0.02f;
// Width of a name on the plate, estimated from its length: Hangul runs wider than Latin letters.
float NameHalfWidth(const eng::TextLabel* name) {
    if (!name) return 3;
    float units = 0;
    for (unsigned char c : name->text())
        if ((c & 0xC0) != 0x80) units += c >= 0x80 ? 1.0f : 0.58f; // count characters, not bytes
    return std::max(2.0f, 0.5f * units * name->fontSize * kCanvasScale + 1.2f);
}

// What the layout reads of an aircraft beyond its first line: whether it is destroyed, and its
// scene object's activity and transform (the object's first three lines hold both).
void AskAhead(const FlightObjectControl* f) {
    if (!f) return;
    __builtin_prefetch(&f->mIsDestroy);
    const char* o = reinterpret_cast<const char*>(&f->sceneObject());
    for (int line = 0; line < 3; ++line) __builtin_prefetch(o + 64 * line);
}
} // namespace

eng::Transform* NameplateLayout::PlateOf(const FlightObjectControl& f) {
    if (!f.mFlight_Profile_NickName) return nullptr;
    return f.mFlight_Profile_NickName->sceneObject().transform().parent();
}

void NameplateLayout::Start() {
    mPlates.reserve(64);
    if (!mCamera)
        if (CachedManager* cm = CachedManager::instance()) mCamera = cm->IngameCamera;
}

void NameplateLayout::LateUpdate() {
    mPlates.clear();
    eng::Rect near{-1e9f, -1e9f, 2e9f, 2e9f};
    if (mCamera) {
        near = mCamera->ViewRect();
        const float margin = 8;
        near = {near.x - margin, near.y - margin, near.width + 2 * margin, near.height + 2 * margin};
    }
    const auto& users = GameManager::mUserList;
    if (mTracked.size() != users.size()) mTracked.resize(users.size(), {{}, nullptr, false});
    // In a large world most aircraft are out of the cache by now, and each costs three waits in
    // turn (its handle, itself, its scene object): ask for them some aircraft ahead instead.
    constexpr size_t kHandleAhead = 16, kObjectAhead = 8;
    const size_t count = users.size();
    for (size_t i = 0; i < count; ++i) {
        if (i + kHandleAhead < count) users[i + kHandleAhead].Prefetch();
        if (i + kObjectAhead < count) AskAhead(users[i + kObjectAhead].Get());
        const FlightObjectControl* f = users[i].Get();
        if (!f) continue;
        Tracked& t = mTracked[i];
        const bool fresh = t.aircraft != users[i].id();
        if (fresh) t = {users[i].id(), PlateOf(*f), false};
        eng::Transform* plate = t.plate;
        if (!plate) continue;
        const bool alive = !f->mIsDestroy && f->sceneObject().activeInHierarchy();
        const eng::Vec3 p = alive ? f->transform().position() : eng::Vec3{};
        const bool isNear = alive && near.Contains(p.xy());
        if (fresh || isNear || alive != t.shown) {
            eng::SceneObject& o = plate->sceneObject();
            if (o.activeSelf() != alive) o.SetActive(alive);
            t.shown = alive;
        }
        if (!isNear) continue;
        if (mPlates.size() == mPlates.capacity()) break; // a crowd beyond any screen: lay out the first
        mPlates.push_back({plate, p.x, p.y + kLift, NameHalfWidth(f->mFlight_Profile_NickName), 0});
    }
    // Pairs that overlap move apart by halves; a few rounds settle small crowds.
    const size_t n = mPlates.size();
    for (int round = 0; round < 4; ++round) {
        bool moved = false;
        for (size_t i = 0; i < n; ++i)
            for (size_t j = i + 1; j < n; ++j) {
                Plate& a = mPlates[i];
                Plate& b = mPlates[j];
                if (std::fabs(a.x - b.x) >= a.halfWidth + b.halfWidth) continue;
                const float ya = a.y + a.offset, yb = b.y + b.offset;
                const float gap = std::fabs(ya - yb);
                if (gap >= kPlateHeight) continue;
                const float push = (kPlateHeight - gap) * 0.5f;
                // The one above goes up; equal heights split by order, so the result is stable.
                Plate& upper = ya > yb || (ya == yb && i < j) ? a : b;
                Plate& lower = &upper == &a ? b : a;
                upper.offset += push;
                lower.offset -= push;
                moved = true;
            }
        if (!moved) break;
    }
    const float ease = std::min(1.0f, GameManager::mGameDeltaTime() * 12);
    for (const Plate& p : mPlates) {
        eng::Vec3 local = p.plate->localPosition();
        const float target = kLift + p.offset;
        local.y += (target - local.y) * ease;
        if (std::fabs(local.y - target) < 1e-3f) local.y = target;
        p.plate->SetLocalPosition(local);
    }
}
