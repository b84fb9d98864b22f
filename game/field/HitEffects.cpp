/*
 * Shows sparks, damage numbers and shards from three fixed arrays filled by Build. Hit and Break
 * claim the next slot of an array, set its start values and switch it on; Update then ages each
 * live piece and switches it off at the end of its life. An age below zero marks a free slot, so
 * claiming must set the age to 0 and expiry must set it back to -1. Build has to run before the
 * first Hit, Break or Update, since they use the sprite and text pointers unchecked.
 */
#include "game/field/HitEffects.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/SceneObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/art/ArtPalette.hpp"
#include "game/core/CachedManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/scene/SceneParts.hpp"
#include "game/scene/SpriteBook.hpp"

namespace {
constexpr float kSparkLife = 0.2f, kShardLife = 0.55f;
constexpr float kCanvasScale = 0.02f; // world units per canvas unit of a number
constexpr float kNumberSize = 58;     // canvas units: about 20 px at 720 lines

float EaseOut(float t) {
    return 1 - (1 - t) * (1 - t);
}
} // namespace

void HitEffects::Build(eng::SceneObject& arena, const SpriteBook& art) {
    const std::vector<const eng::Sprite*> frames = art.Frames("fx/hit_");
    // With fewer frames than slots the last one repeats: two frames fill the four slots as 0, 1,
    // 1, 1. With none, the slots stay null and later uses test for that.
    for (size_t i = 0; i < mSparkFrames.size(); ++i)
        mSparkFrames[i] = frames.empty() ? nullptr : frames[std::min(i, frames.size() - 1)];
    eng::SceneObject* root = parts::Child(arena, "HitEffects");
    for (Spark& s : mSparks) {
        s.sprite = parts::Sprite(*parts::Child(*root, "Spark"), mSparkFrames[0], 35);
        s.sprite->SetEnabled(false);
    }
    const eng::Sprite* shard = art.Get("fx/shard_0");
    for (Shard& s : mShards) {
        s.sprite = parts::Sprite(*parts::Child(*root, "Shard"), shard, 34);
        s.sprite->SetEnabled(false);
    }
    for (Number& n : mNumbers) {
        eng::SceneObject* o = parts::Child(*root, "Damage");
        auto* canvas = o->AddComponent<eng::Canvas>();
        canvas->renderMode = eng::CanvasRenderMode::WorldSpace;
        canvas->sortingOrder = 60; // over the nameplates
        o->AddComponent<eng::RectTransform>()->sizeDelta = {360, 140};
        o->transform().SetLocalScale({kCanvasScale, kCanvasScale, 1});
        eng::SceneObject* label = parts::Child(*o, "Text");
        label->AddComponent<eng::RectTransform>()->SetStretch();
        n.text = parts::Text(*label, "", kNumberSize);
        n.text->alignment = eng::TextAlignment::MiddleCenter;
        n.text->wrap = false;
        n.text->outline = true;
        n.text->outlineDistance = 5;
        n.at = &o->transform();
        o->SetActive(false);
    }
}

void HitEffects::OnEnable() {
    sActive = this;
}

void HitEffects::OnDisable() {
    // Clears the pointer only if it is still this one, so a newer instance that enabled itself
    // first stays active.
    if (sActive == this) sActive = nullptr;
}

void HitEffects::Start() {
    if (!mCamera)
        if (CachedManager* cm = CachedManager::instance()) mCamera = cm->IngameCamera;
}

bool HitEffects::InView(eng::Vec3 at) const {
    // Without a camera everything counts as visible, so effects still run.
    if (!mCamera) return true;
    const eng::Rect v = mCamera->ViewRect();
    const float m = 6;
    return at.x >= v.x - m && at.x <= v.xMax() + m && at.y >= v.y - m && at.y <= v.yMax() + m;
}

void HitEffects::Hit(eng::Vec3 at, eng::Vec3 from, int damage, bool critical, Side side) {
    if (!InView(at)) return;
    // Where the shot struck: the hull's side that faces the shooter.
    eng::Vec3 toward{from.x - at.x, from.y - at.y, 0};
    // Shooter and target at the same point give no direction. The vector is then left almost zero,
    // which avoids dividing by a tiny length and puts the spark at the target's centre.
    if (toward.SqrLength() > 1e-6f) toward = toward.Normalized();
    Spark& s = mSparks[static_cast<size_t>(mNextSpark)];
    // The index wraps without looking at the slot's age, so a spark still showing is restarted
    // when more than 24 overlap.
    mNextSpark = (mNextSpark + 1) % kSparks;
    s.age = 0;
    s.sprite->sprite = mSparkFrames[0] ? *mSparkFrames[0] : eng::Sprite{};
    eng::Transform& st = s.sprite->transform();
    st.SetPosition(at + toward * 1.1f);
    const float size = critical ? 1.6f : 1.0f;
    st.SetLocalScale({size, size, 1});
    s.sprite->color =
        critical ? ArtPalette::Current().Of(ArtPalette::Current().critical) : eng::Color::White();
    s.sprite->SetEnabled(true);

    // Hits that do not concern the player's side stop here, with a spark but no number.
    if (side == Side::Other || damage <= 0) return;
    const ArtPalette& pal = ArtPalette::Current();
    Number& n = mNumbers[static_cast<size_t>(mNextNumber)];
    mNextNumber = (mNextNumber + 1) % kNumbers;
    mScatter = mScatter * 1664525u + 1013904223u; // our own scatter: the battle's random draws stay untouched
    // Sixteen bits of the scatter value become 0 to 1, then a sideways drift of -0.8 to 0.8 world
    // units over the number's life.
    n.drift = (static_cast<float>(mScatter >> 8 & 0xffff) / 65535.0f - 0.5f) * 1.6f;
    n.start = at + eng::Vec3{0, 1.2f, 0};
    n.rise = 2.2f;
    n.age = 0;
    if (side == Side::Taken) {
        // Under the player's own hull and sinking: its nameplate and gauge sit above it.
        n.start = at + eng::Vec3{0, -1.6f, 0};
        n.rise = -1.3f;
        n.colour = pal.rival.light;
        n.pop = 1.0f;
        n.text->SetText(std::to_string(damage));
        n.text->fontSize = kNumberSize * 0.8f;
    } else {
        n.colour = critical ? pal.Of(pal.critical) : pal.Of(pal.damage);
        n.pop = critical ? 1.7f : 1.2f;
        n.text->SetText(critical ? std::to_string(damage) + "!" : std::to_string(damage));
        n.text->fontSize = critical ? kNumberSize * 1.45f : kNumberSize;
    }
    n.text->color = n.colour;
    n.at->SetPosition(n.start);
    n.at->sceneObject().SetActive(true);
    mLastNumber = n.text;
}

void HitEffects::Break(eng::Vec3 at, eng::Color colour, float size) {
    if (!InView(at)) return;
    for (int i = 0; i < kShardsPerBreak; ++i) {
        Shard& s = mShards[static_cast<size_t>(mNextShard)];
        mNextShard = (mNextShard + 1) % kShards;
        mScatter = mScatter * 1664525u + 1013904223u;
        const float jitter = static_cast<float>(mScatter >> 8 & 0xffff) / 65535.0f;
        // Shards start 45 degrees apart and each turns by up to 30 more, so they keep their order
        // around the circle. For i = 2 and a jitter of 0.5 the angle is 90 + 15 = 105 degrees.
        const float a = (360.0f * static_cast<float>(i) / kShardsPerBreak + 30 * jitter) * eng::kDeg2Rad;
        // One jitter value drives speed, spin and size together, so the faster shards are also the
        // larger ones. At size 3.3 the speed runs from about 7.7 to 14.2 units per second.
        const float speed = (7 + 6 * jitter) * (0.6f + 0.15f * size);
        s.velocity = {std::cos(a) * speed, std::sin(a) * speed};
        s.spin = (jitter - 0.5f) * 900;
        s.size = 0.7f + 0.12f * size * (0.7f + 0.6f * jitter);
        s.colour = colour;
        s.age = 0;
        s.sprite->color = colour;
        eng::Transform& t = s.sprite->transform();
        t.SetPosition(at + eng::Vec3{std::cos(a), std::sin(a), 0} * (0.25f * size));
        t.SetLocalScale({s.size, s.size, 1});
        t.SetLocalRotation(eng::Quat::EulerZ(jitter * 360));
        s.sprite->SetEnabled(true);
    }
}

int HitEffects::liveNumbers() const {
    return static_cast<int>(
        std::count_if(mNumbers.begin(), mNumbers.end(), [](const Number& n) { return n.age >= 0; }));
}

void HitEffects::Update() {
    const float dt = GameManager::mGameDeltaTime();
    for (Spark& s : mSparks) {
        if (s.age < 0) continue;
        s.age += dt;
        if (s.age >= kSparkLife) {
            s.age = -1;
            s.sprite->SetEnabled(false);
            continue;
        }
        // Spreads four frames over the spark's life: at 0.12 s of 0.2 s the product is 2.4, so
        // frame 2 shows. The min keeps rounding near the end inside the array.
        const size_t f = std::min(mSparkFrames.size() - 1, static_cast<size_t>(s.age / kSparkLife * 4));
        if (mSparkFrames[f]) s.sprite->sprite = *mSparkFrames[f];
    }
    for (Number& n : mNumbers) {
        if (n.age < 0) continue;
        n.age += dt;
        if (n.age >= kNumberLife) {
            n.age = -1;
            n.at->sceneObject().SetActive(false);
            continue;
        }
        const float t = n.age / kNumberLife;
        // The place is worked out from the start point and age, not added up per frame, so the
        // path does not depend on frame rate. EaseOut makes the rise quick at first: half way
        // through its life it has covered 0.75 of the height.
        n.at->SetPosition(n.start + eng::Vec3{n.drift * t, n.rise * EaseOut(t), 0});
        // The enlarged start shrinks to normal size within 0.12 s: a critical at 1.7 is at 1.35
        // after 0.06 s.
        const float pop = 1 + (n.pop - 1) * std::max(0.0f, 1 - n.age / 0.12f);
        n.at->SetLocalScale({kCanvasScale * pop, kCanvasScale * pop, 1});
        // Fully opaque for the first 60% of its life, then fading evenly: t = 0.8 gives 0.5. The
        // outline below uses the same alpha so that it does not outlast the digits.
        const float alpha = t < 0.6f ? 1.0f : 1 - (t - 0.6f) / 0.4f;
        n.text->color = n.colour.WithAlpha(alpha);
        n.text->outlineColor = eng::Color{0.02f, 0.03f, 0.08f, 0.9f * alpha};
    }
    for (Shard& s : mShards) {
        if (s.age < 0) continue;
        s.age += dt;
        if (s.age >= kShardLife) {
            s.age = -1;
            s.sprite->SetEnabled(false);
            continue;
        }
        const float t = s.age / kShardLife;
        eng::Transform& tr = s.sprite->transform();
        tr.SetPosition(tr.position() + eng::Vec3{s.velocity.x, s.velocity.y, 0} * dt);
        // Drag takes off three times dt of the speed, 6% for a 0.02 s step. The max stops a step
        // longer than a third of a second from turning the shard backwards.
        s.velocity = s.velocity * std::max(0.0f, 1 - 3.0f * dt);
        tr.SetLocalRotation(tr.localRotation() * eng::Quat::EulerZ(s.spin * dt));
        const float k = s.size * (1 - 0.5f * t);
        tr.SetLocalScale({k, k, 1});
        s.sprite->color = s.colour.WithAlpha(1 - t * t);
    }
}
