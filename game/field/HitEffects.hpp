// What a hit looks like on the field, beyond the hit aircraft's own flash: a spark where the shot
// struck, a floating number of the damage (larger, in the critical colour and with a "!" for a
// critical), and splinters in the target's colour when a score target breaks. Numbers show the
// damage the player's side deals, and in the rivals' colour the damage the player takes.
//
// Everything is made when the arena is built and reused oldest first, so a fight allocates
// nothing; only hits inside the camera's view (with a margin) are shown, so a huge world costs
// what a normal one does. One Update animates all live pieces.
#pragma once

#include <array>

#include "engine/core/Component.hpp"
#include "engine/core/Math.hpp"

namespace eng {
class Camera;
class SceneObject;
class SpriteRenderer;
class TextLabel;
class Transform;
struct Sprite;
} // namespace eng
class SpriteBook;

class HitEffects : public eng::Component {
public:
    static constexpr int kSparks = 24;
    static constexpr int kNumbers = 24;
    static constexpr int kShards = 40;
    static constexpr int kShardsPerBreak = 8;
    static constexpr float kNumberLife = 0.85f;

    enum class Side { Dealt, Taken, Other };

    // The one in the running scene, or null (scenes built without an arena).
    static HitEffects* Active() { return sActive; }

    // Makes the pieces under `arena`.
    void Build(eng::SceneObject& arena, const SpriteBook& art);
    eng::Camera* mCamera = nullptr; // the battle's camera unless set

    // A hit of `damage` on something at `at`, shot from `from`.
    void Hit(eng::Vec3 at, eng::Vec3 from, int damage, bool critical, Side side);
    // A score target at `at`, `size` world units across, broken.
    void Break(eng::Vec3 at, eng::Color colour, float size);

    // Live pieces, for tests.
    int liveNumbers() const;
    const eng::TextLabel* lastNumber() const { return mLastNumber; }

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    bool InView(eng::Vec3 at) const;

    struct Spark {
        eng::SpriteRenderer* sprite = nullptr;
        float age = -1;
    };
    struct Number {
        eng::TextLabel* text = nullptr;
        eng::Transform* at = nullptr;
        eng::Vec3 start{};
        eng::Color colour{};
        float age = -1, pop = 1, drift = 0;
        float rise = 2.2f; // world units over its life; below zero it sinks
    };
    struct Shard {
        eng::SpriteRenderer* sprite = nullptr;
        eng::Vec2 velocity{};
        float spin = 0, size = 1, age = -1;
        eng::Color colour{};
    };
    std::array<Spark, kSparks> mSparks{};
    std::array<Number, kNumbers> mNumbers{};
    std::array<Shard, kShards> mShards{};
    std::array<const eng::Sprite*, 4> mSparkFrames{};
    int mNextSpark = 0, mNextNumber = 0, mNextShard = 0;
    const eng::TextLabel* mLastNumber = nullptr;
    uint32_t mScatter = 1;

    static inline thread_local HitEffects* sActive = nullptr;
};
