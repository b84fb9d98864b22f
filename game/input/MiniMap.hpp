// The small map of the arena: a marker for every aircraft, the crown on the leader, the skull on
// the aircraft that last destroyed the player; the player's marker turns with its heading, and an
// outline shows the part of the arena the screen shows.
#pragma once

#include <array>

#include "game/core/Singleton.hpp"

namespace eng {
class Camera;
class RectTransform;
} // namespace eng

class MiniMap : public Singleton<MiniMap> {
public:
    static constexpr float kScale = 0.5066f;
    static constexpr eng::Vec3 kHidden{9999, 9999, 0};

    // Markers are UI objects: their place on the panel is their anchored position.
    std::array<eng::RectTransform*, 25> mMiniMapCurser{};
    eng::RectTransform* mMiniMapPlayer = nullptr;
    eng::RectTransform* mMiniMapCrown = nullptr;
    eng::RectTransform* mMiniMapSkull = nullptr;
    int mNum = 0;
    // The screen's view, kept within the arena's square (`mArenaHalf` world units each side).
    eng::RectTransform* mViewRect = nullptr;
    eng::Camera* mCamera = nullptr;
    float mArenaHalf = 150;
    static void Hide(eng::RectTransform* marker);

    void Update() override;
};
