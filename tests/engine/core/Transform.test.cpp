#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>
#include <set>
#include <vector>

#include "engine/core/Scene.hpp"

namespace {

using eng::Quat;
using eng::SceneObject;
using eng::Vec3;

// World values worked out from the local ones alone, walking the parent chain every time.
Vec3 PlainScale(const SceneObject& o) {
    const Vec3 s = o.transform().localScale();
    return o.parent() ? Vec3::Scale(PlainScale(*o.parent()), s) : s;
}
Quat PlainRotation(const SceneObject& o) {
    const Quat r = o.transform().localRotation();
    return o.parent() ? PlainRotation(*o.parent()) * r : r;
}
Vec3 PlainPosition(const SceneObject& o) {
    const Vec3 p = o.transform().localPosition();
    return o.parent() ? o.parent()->transform().TransformPoint(p) : p;
}

struct World {
    Vec3 position, scale;
    Quat rotation;
    bool operator==(const World&) const = default;
};
World PlainWorld(const SceneObject& o) {
    return {PlainPosition(o), PlainScale(o), PlainRotation(o)};
}

struct MoveLog {
    std::set<const SceneObject*> moved;
    static void Heard(void* self, SceneObject& o) { static_cast<MoveLog*>(self)->moved.insert(&o); }
};

// Random trees moved, turned, scaled and re-hung in random order, world values asked for between the
// changes so that some are kept and some not: the kept values always equal the plain computation,
// bit for bit, and a watched object whose world values changed has always been reported.
TEST(TransformTest, KeptWorldValuesMatchThePlainComputationOnRandomTrees) {
    for (uint32_t seed = 1; seed <= 8; ++seed) {
        std::mt19937 rng(seed);
        auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
        auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
        eng::Scene scene;
        MoveLog log;
        scene.SetMoveListener(&MoveLog::Heard, &log);
        std::vector<SceneObject*> objects;
        for (int i = 0; i < 40; ++i) {
            SceneObject* parent = objects.empty() || pick(4) == 0 ? nullptr : objects[pick(objects.size())];
            SceneObject* o = scene.CreateObject("o", parent);
            o->transform().SetLocalPosition({uniform(-50, 50), uniform(-50, 50)});
            o->transform().SetLocalRotation(Quat::EulerZ(uniform(-180, 180)));
            o->transform().SetLocalScale({uniform(0.5f, 2), uniform(0.5f, 2), 1});
            if (i % 3 == 0) o->SetMoveTag(static_cast<uint32_t>(i + 1));
            objects.push_back(o);
        }
        std::vector<World> seen(objects.size());
        auto watch = [&] {
            log.moved.clear();
            for (size_t i = 0; i < objects.size(); ++i) {
                seen[i] = PlainWorld(*objects[i]);
                if (objects[i]->moveTag()) objects[i]->transform().WatchChanges();
            }
        };
        watch();
        for (int step = 0; step < 400; ++step) {
            SceneObject* o = objects[pick(objects.size())];
            eng::Transform& t = o->transform();
            switch (pick(objects.size() > 10 ? 8 : 7)) {
            case 0:
                t.SetLocalPosition({uniform(-50, 50), uniform(-50, 50)});
                break;
            case 1:
                t.SetPosition({uniform(-50, 50), uniform(-50, 50)});
                break;
            case 2:
                t.SetLocalRotation(Quat::EulerZ(uniform(-180, 180)));
                break;
            case 3:
                t.SetRotation(Quat::EulerZ(uniform(-180, 180)));
                break;
            case 4:
                t.SetLocalScale({uniform(0.5f, 2), uniform(0.5f, 2), 1});
                break;
            case 5:
                t.Translate({uniform(-5, 5), uniform(-5, 5)});
                break;
            case 6: {
                SceneObject* parent = pick(5) == 0 ? nullptr : objects[pick(objects.size())];
                o->SetParent(parent, pick(2) == 0); // refused when it would make a cycle
                break;
            }
            default: { // destroyed with everything below it, perhaps while kept
                (void)t.position();
                SceneObject* parent = o->parent();
                std::erase_if(objects, [&](SceneObject* x) { return x == o || x->IsChildOf(o); });
                scene.Destroy(o);
                scene.Tick(1.0f / 60);
                // The parent lives on and forgets what it keeps below: the gone child must not be
                // among it (ASan sees a stale link).
                if (parent) parent->transform().SetLocalPosition(parent->transform().localPosition());
                seen.resize(objects.size());
                watch();
            }
            }
            // Ask for some world values, so that the next change meets kept ones.
            for (int k = 0; k < 6; ++k) {
                const eng::Transform& q = objects[pick(objects.size())]->transform();
                switch (pick(3)) {
                case 0:
                    (void)q.position();
                    break;
                case 1:
                    (void)q.rotation();
                    break;
                default:
                    (void)q.lossyScale();
                }
            }
            for (size_t i = 0; i < objects.size(); ++i) {
                const eng::Transform& q = objects[i]->transform();
                const World plain = PlainWorld(*objects[i]);
                ASSERT_EQ(q.position(), plain.position)
                    << "seed " << seed << " step " << step << " object " << i;
                ASSERT_EQ(q.rotation(), plain.rotation)
                    << "seed " << seed << " step " << step << " object " << i;
                ASSERT_EQ(q.lossyScale(), plain.scale)
                    << "seed " << seed << " step " << step << " object " << i;
                const bool heard = log.moved.count(objects[i]) != 0;
                if (objects[i]->moveTag() && !(plain == seen[i])) {
                    ASSERT_TRUE(heard) << "a watched object moved unheard: seed " << seed << " step " << step
                                       << " object " << i;
                }
            }
            watch();
        }
    }
}

// A chain's points worked out the long way, every step turned and scaled.
Vec3 FullPoint(const SceneObject& o, Vec3 local) {
    const eng::Transform& t = o.transform();
    const Vec3 p = t.localRotation().Rotate(Vec3::Scale(local, t.localScale())) + t.localPosition();
    return o.parent() ? FullPoint(*o.parent(), p) : p;
}
Vec3 FullInverse(const SceneObject& o, Vec3 world) {
    const eng::Transform& t = o.transform();
    Vec3 p = o.parent() ? FullInverse(*o.parent(), world) : world;
    p = t.localRotation().Inverse().Rotate(p - t.localPosition());
    auto safeDiv = [](float a, float b) { return b != 0 ? a / b : 0.0f; };
    return {safeDiv(p.x, t.localScale().x), safeDiv(p.y, t.localScale().y), safeDiv(p.z, t.localScale().z)};
}
bool SameBits(Vec3 a, Vec3 b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// Steps through transforms that only move are taken as additions: to the bit the same as the full
// step, signed zeros, infinities and NaNs included, on chains that mix them with turned and scaled
// ones, and after a transform's turn or scale is set and taken back.
TEST(TransformTest, PointsThroughTransformsThatOnlyMoveMatchTheFullStepToTheBit) {
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    const float values[] = {0.0f, -0.0f, 1.0f, -2.5f, 1e-40f, -1e-40f, 3e38f, inf, -inf, nan};
    std::mt19937 rng(7);
    auto pick = [&](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); };
    auto coordinate = [&] {
        return pick(3) == 0 ? std::uniform_real_distribution<float>(-50, 50)(rng) : values[pick(10)];
    };
    auto point = [&] { return Vec3{coordinate(), coordinate(), coordinate()}; };
    const Quat turns[] = {Quat::Identity(), Quat{-0.0f, 0, -0.0f, 1}, Quat::EulerZ(30), Quat::EulerZ(180),
                          Quat{0, 0, 0, -1}};
    const Vec3 scales[] = {Vec3::One(), Vec3::One(), {1, 1, 0}, {2, 0.5f, 1}, {-1, 1, 1}};
    for (int trial = 0; trial < 4000; ++trial) {
        eng::Scene scene;
        SceneObject* o = nullptr;
        for (size_t depth = 1 + pick(3); depth > 0; --depth) {
            o = scene.CreateObject("o", o);
            eng::Transform& t = o->transform();
            t.SetLocalPosition(pick(2) == 0 ? point() : Vec3{coordinate(), coordinate(), 0});
            if (pick(4) == 0) t.SetLocalRotation(turns[pick(5)]);
            if (pick(2) == 0) t.SetLocalScale(scales[pick(5)]);
            if (pick(8) == 0) { // turned and scaled, then back
                t.SetLocalRotation(Quat::EulerZ(10));
                t.SetLocalScale({3, 3, 3});
                t.SetLocalRotation(Quat::Identity());
                t.SetLocalScale(Vec3::One());
            }
        }
        const Vec3 p = point();
        ASSERT_TRUE(SameBits(o->transform().TransformPoint(p), FullPoint(*o, p))) << "trial " << trial;
        ASSERT_TRUE(SameBits(o->transform().InverseTransformPoint(p), FullInverse(*o, p)))
            << "trial " << trial;
        ASSERT_TRUE(SameBits(o->transform().position(),
                             o->parent() ? FullPoint(*o->parent(), o->transform().localPosition())
                                         : o->transform().localPosition()))
            << "trial " << trial;
    }
}

// What the trigger world needs to hear beyond movement: a watched object's layer or instance group.
TEST(TransformTest, AWatchedObjectReportsItsLayerAndGroupButAnUnwatchedOneNothing) {
    eng::Scene scene;
    MoveLog log;
    scene.SetMoveListener(&MoveLog::Heard, &log);
    SceneObject* root = scene.CreateObject("root");
    SceneObject* watched = scene.CreateObject("watched", root);
    SceneObject* other = scene.CreateObject("other", root);
    watched->SetMoveTag(1);
    watched->transform().WatchChanges();
    (void)other->transform().position();
    root->transform().SetLocalPosition({3, 4});
    EXPECT_EQ(log.moved, (std::set<const SceneObject*>{watched}))
        << "a parent's move reaches the watched child only";
    log.moved.clear();
    root->transform().SetLocalPosition({5, 6});
    EXPECT_TRUE(log.moved.empty()) << "not watched again since the last report";
    watched->SetLayer(3);
    watched->SetInstanceGroup(7);
    other->SetLayer(3);
    EXPECT_EQ(log.moved, (std::set<const SceneObject*>{watched}));
    log.moved.clear();
    watched->SetLayer(3);
    EXPECT_TRUE(log.moved.empty()) << "the same layer again is no change";
}

} // namespace
