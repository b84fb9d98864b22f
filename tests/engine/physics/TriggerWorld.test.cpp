/*
 * Checks overlap reports between 2D colliders by running whole scene frames: a test hangs
 * colliders on scene objects, ticks the scene, then reads which names each object was told. The
 * contact logs keep growing, so their length counts the begins heard so far, while the world's
 * pair count says what overlaps after the last tick. Changes are made between ticks and judged
 * after the next one, and the order in which colliders are switched on decides the order of the
 * reports. Small scenes with hand-worked numbers pin single rules, a randomized run compares the
 * grid with a plain test of every pair, and two tables run each row in a scene of its own.
 */
#include "engine/physics/TriggerWorld.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/resources/Template.hpp"

namespace {

using eng::Collider2D;
using eng::Collider2DDef;
using eng::ColliderShape;
using eng::SceneObject;
using eng::Vec2;
using eng::Vec3;

// Remembers whom its object touched, in report order.
struct ContactLog : eng::Component {
    // Not cleared between frames, so a partner met twice stands here twice and sizes are totals
    // since the object was made.
    std::vector<std::string> hits;
    void OnTriggerEnter2D(Collider2D& other) override { hits.push_back(other.sceneObject().name()); }
};

// Switches its own object off at its first contact, as a bullet going back to its pool does.
struct SelfParking : eng::Component {
    // Changes the scene from inside a report, while the step may still have pairs of this object
    // left to deliver.
    void OnTriggerEnter2D(Collider2D&) override { sceneObject().SetActive(false); }
};

// Takes a copy, so the log itself keeps its report order. For tests where it matters who was met
// but not in which order.
std::vector<std::string> Sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

Collider2DDef Circle(float r) {
    return {ColliderShape::Circle, r, {}, {}};
}
// The size is the full width and height: two boxes of size 2 touch when their centres are 2 apart.
// The 0 fills the radius, which a box does not use.
Collider2DDef Box(Vec2 size) {
    return {ColliderShape::Box, 0, size, {}};
}

// GoogleTest builds a new fixture for each test, so bounds, layer rules and registrations set in
// one test do not reach the next.
class TriggerWorldTest : public ::testing::Test {
protected:
    eng::Scene scene;

    // Layer and position are set before the collider is added. Calls to this method also fix the
    // registration order, on which the expected report order rests, so swapping two of them can
    // change a test's result.
    SceneObject* Make(const std::string& name, Vec2 pos, Collider2DDef def = Circle(1), int layer = 0) {
        SceneObject* o = scene.CreateObject(name);
        o->SetLayer(layer);
        o->transform().SetPosition(pos);
        o->AddComponent<Collider2D>(def);
        o->AddComponent<ContactLog>();
        return o;
    }
    // With several logs on one object this gives the first one added, the one from Make; later
    // ones have to be kept by pointer. The object must have a log, since the result is not checked
    // for null.
    static const std::vector<std::string>& Hits(const SceneObject* o) {
        return o->GetComponent<ContactLog>()->hits;
    }
    void Tick(int frames = 1) {
        for (int i = 0; i < frames; ++i) scene.Tick(1.0f / 60);
    }
};

// Both radii are 1, so the circles overlap up to a distance of 2: 1.5 and 1.9 are contacts, 5 is
// not.
TEST_F(TriggerWorldTest, BeginIsReportedOnceWhileTheOverlapLastsAndAgainAfterSeparation) {
    SceneObject* a = Make("A", {0, 0});
    SceneObject* b = Make("B", {1.5f, 0});
    // A second log on the same object, beside the enabled one, shows that being disabled silences
    // the component and not the whole object.
    auto* quiet = a->AddComponent<ContactLog>();
    quiet->SetEnabled(false);

    Tick();
    EXPECT_EQ(Hits(a), std::vector<std::string>{"B"});
    EXPECT_EQ(Hits(b), std::vector<std::string>{"A"});
    EXPECT_TRUE(quiet->hits.empty()) << "a disabled component hears nothing";
    EXPECT_EQ(eng::TriggerWorld::Of(scene).pairCount(), 1u);

    // Five more frames of the same overlap must add nothing to the log.
    Tick(5);
    EXPECT_EQ(Hits(a).size(), 1u);

    // The tick after this move is needed: the world has to see the pair apart once. Moved away and
    // back between two ticks, the circles would overlap at both steps and no second begin would be
    // due.
    b->transform().SetPosition({5, 0});
    Tick();
    EXPECT_EQ(eng::TriggerWorld::Of(scene).pairCount(), 0u);
    b->transform().SetPosition({1.9f, 0});
    Tick();
    EXPECT_EQ(Hits(a).size(), 2u);
    EXPECT_EQ(Hits(b).size(), 2u);
}

TEST_F(TriggerWorldTest, PartsOfOneInstanceAndOfOneObjectNeverReportEachOther) {
    // Root and wing overlap inside the instance, 0.5 apart with radii of 1, so only the rule about
    // instances keeps them from reporting each other.
    eng::Template twin("Prefabs/@Twin", [](SceneObject& root) {
        root.AddComponent<Collider2D>(Circle(1));
        root.AddComponent<ContactLog>();
        SceneObject* wing = root.scene().CreateObject("Wing", &root);
        wing->transform().SetLocalPosition({0.5f, 0, 0});
        wing->AddComponent<Collider2D>(Circle(1));
        wing->AddComponent<ContactLog>();
    });
    SceneObject* first = eng::Instantiate(scene, twin);
    first->SetName("First");
    SceneObject* second = eng::Instantiate(scene, twin);
    second->SetName("Second");
    // The parts now stand at 0 and 0.5 against 1 and 1.5. The widest gap between the instances is
    // 1.5, below the reach of 2, so all four cross pairs overlap.
    second->transform().SetPosition({1, 0});
    // Two colliders on one object.
    SceneObject* pair = scene.CreateObject("Pair");
    // Far from both twins, so a hit in this log could only come from the object's own two circles,
    // which share a centre.
    pair->transform().SetPosition({-40, 0});
    pair->AddComponent<Collider2D>(Circle(1));
    pair->AddComponent<Collider2D>(Circle(2));
    pair->AddComponent<ContactLog>();

    Tick();
    // Each part meets both parts of the other instance, none of its own.
    EXPECT_EQ(Sorted(Hits(first)), (std::vector<std::string>{"Second", "Wing"}));
    EXPECT_EQ(Sorted(Hits(second)), (std::vector<std::string>{"First", "Wing"}));
    EXPECT_EQ(Hits(first->child(0)).size(), 2u);
    EXPECT_TRUE(Hits(pair).empty());
    // Two parts times two parts; pairs within an instance or within one object would raise the
    // count.
    EXPECT_EQ(eng::TriggerWorld::Of(scene).pairCount(), 4u);
}

TEST_F(TriggerWorldTest, DisabledCollidersAndInactiveObjectsTakeNoPartAndForgetTheirPairs) {
    SceneObject* a = Make("A", {0, 0});
    SceneObject* b = Make("B", {1, 0});
    // C reaches A at a distance of 1.5 but not B at 2.5, so once active it may hear A alone.
    SceneObject* c = Make("C", {-1.5f, 0});
    c->SetActive(false);
    Tick();
    EXPECT_EQ(Hits(a), std::vector<std::string>{"B"});

    auto* bc = b->GetComponent<Collider2D>();
    bc->SetEnabled(false);
    Tick(2);
    EXPECT_EQ(Hits(a).size(), 1u);
    // B's collider is disabled and C is inactive, which leaves A as the one registered collider.
    EXPECT_EQ(eng::TriggerWorld::Of(scene).colliderCount(), 1u);
    bc->SetEnabled(true);
    Tick();
    EXPECT_EQ(Hits(a), (std::vector<std::string>{"B", "B"})) << "still overlapping, so a new begin";

    // Off and on again between two steps: still a new registration, still a new begin.
    bc->SetEnabled(false);
    bc->SetEnabled(true);
    Tick();
    // Three begins for B: the first contact, the one after two frames off, and the one after the
    // switch within a single gap between ticks.
    EXPECT_EQ(Hits(b).size(), 3u);

    c->SetActive(true);
    Tick();
    EXPECT_EQ(Hits(c), std::vector<std::string>{"A"});
    c->SetActive(false);
    Tick();
    c->SetActive(true);
    Tick();
    EXPECT_EQ(Hits(c).size(), 2u);
}

TEST_F(TriggerWorldTest, LayerMatrixDecidesWhichPairsMeet) {
    // Set as (1, 2) and read back as (2, 1): the rule holds for both orders. Layer 1 still meets
    // itself, as the A and C contact below needs.
    eng::TriggerWorld::Of(scene).SetLayerCollision(1, 2, false);
    EXPECT_FALSE(eng::TriggerWorld::Of(scene).LayersCollide(2, 1));
    EXPECT_TRUE(eng::TriggerWorld::Of(scene).LayersCollide(1, 1));
    SceneObject* a = Make("A", {0, 0}, Circle(1), 1);
    SceneObject* b = Make("B", {0.5f, 0}, Circle(1), 2);
    SceneObject* c = Make("C", {-0.5f, 0}, Circle(1), 1);
    Tick();
    EXPECT_EQ(Hits(a), std::vector<std::string>{"C"});
    EXPECT_TRUE(Hits(b).empty());
    // Nothing moves here, so the changed rule alone must make the resting overlaps begin. B then
    // hears A and C, and C adds B to the A it already had.
    eng::TriggerWorld::Of(scene).SetLayerCollision(2, 1, true);
    Tick();
    EXPECT_EQ(Hits(b).size(), 2u);
    EXPECT_EQ(Hits(c).size(), 2u);
}

TEST_F(TriggerWorldTest, ObjectSwitchedOffByAReportHearsNoMoreThatFrame) {
    SceneObject* bullet = Make("Bullet", {0, 0});
    bullet->AddComponent<SelfParking>();
    // Components hear a report in the order they were added: the log from Make notes T1, then the
    // parking component switches the object off, and this log must stay empty.
    auto* after = bullet->AddComponent<ContactLog>();
    SceneObject* t1 = Make("T1", {0.5f, 0});
    SceneObject* t2 = Make("T2", {-0.5f, 0});
    Tick();
    // The bullet was switched on first, so it is the first side of its pairs and hears T1 first.
    EXPECT_EQ(Hits(bullet), std::vector<std::string>{"T1"});
    EXPECT_TRUE(after->hits.empty()) << "components after the one that parked the object are not told";
    auto heardBullet = [](const SceneObject* t) {
        return std::count(Hits(t).begin(), Hits(t).end(), "Bullet");
    };
    // Includes T1, whose own report of the very pair that parked the bullet is dropped as well:
    // the first side switched itself off before the second was told.
    EXPECT_EQ(heardBullet(t1) + heardBullet(t2), 0) << "a parked bullet is heard by nobody";
    EXPECT_EQ(std::count(Hits(t1).begin(), Hits(t1).end(), "T2"), 1) << "the targets still meet each other";
    EXPECT_EQ(std::count(Hits(t2).begin(), Hits(t2).end(), "T1"), 1);
}

TEST_F(TriggerWorldTest, GridEdgesPairExactlyOnce) {
    // Forty units by cells of 2 gives a grid of 20 by 20, small enough for shapes both to lie
    // outside it and to cover it whole.
    eng::TriggerWorld::Of(scene).SetBounds({-20, -20}, {20, 20}, 2);
    // Far outside the bounds: all clamp into the same corner cell.
    SceneObject* far1 = Make("Far1", {100, 100});
    SceneObject* far2 = Make("Far2", {101, 100.5f});
    SceneObject* far3 = Make("Far3", {100, 60});          // same border cell, no overlap
    SceneObject* left = Make("Left", {-100, 98});         // the other end of the top row
    SceneObject* lost = Make("Lost", {std::nanf(""), 0}); // a broken position meets nothing
    // Larger than a cell: from 8 x 8 cells to more than the whole grid.
    SceneObject* wide = Make("Wide", {0, 0}, Box({15, 15}));
    // Spans y from -6 to 2, while the dots reach down to 6.1, so it meets the three other boxes
    // and no dot.
    SceneObject* wide2 = Make("Wide2", {2, -2}, Box({10, 8}));
    SceneObject* huge = Make("Huge", {0, 0}, Box({60, 60}));
    SceneObject* huge2 = Make("Huge2", {5, 0}, Box({50, 50}));
    std::vector<SceneObject*> dots;
    // Centres run from -6 to 6 in x at y 6.5, inside Wide, which reaches 7.5 from the origin each
    // way, and inside both huge boxes.
    for (int i = 0; i < 5; ++i)
        dots.push_back(Make("Dot" + std::to_string(i), {-6.0f + 3 * i, 6.5f}, Circle(0.4f)));

    // Three frames rather than one, so a pair found again through another shared cell or in a
    // later frame would show up as an extra hit.
    Tick(3);
    EXPECT_EQ(Hits(far1), std::vector<std::string>{"Far2"});
    EXPECT_EQ(Hits(far2), std::vector<std::string>{"Far1"});
    EXPECT_TRUE(Hits(far3).empty());
    EXPECT_TRUE(Hits(left).empty());
    EXPECT_TRUE(Hits(lost).empty());
    // The dots are 3 apart: each meets the three boxes it lies in, nothing else.
    for (SceneObject* d : dots)
        EXPECT_EQ(Sorted(Hits(d)), (std::vector<std::string>{"Huge", "Huge2", "Wide"}));
    EXPECT_EQ(Sorted(Hits(wide2)), (std::vector<std::string>{"Huge", "Huge2", "Wide"}));
    EXPECT_EQ(Hits(wide).size(), 5u + 3u);
    EXPECT_EQ(Hits(huge).size(), 5u + 3u);
    EXPECT_EQ(Hits(huge2).size(), 5u + 3u);
    // One pair of far circles, five dots times three boxes, and the six pairs that four boxes form
    // among themselves.
    EXPECT_EQ(eng::TriggerWorld::Of(scene).pairCount(), 1u + 15u + 6u);
}

// Thousands of colliders parked in one border cell, with one long box over them all: more
// neighbours than one batch of candidates holds, still every pair exactly once.
TEST_F(TriggerWorldTest, ACrowdInOneCellStillPairsExactlyOnce) {
    eng::TriggerWorld::Of(scene).SetBounds({-5, -5}, {5, 5}, 1);
    constexpr int kCrowd = 5000;
    std::vector<SceneObject*> crowd;
    // Spacing is 0.25 and two radii make 0.2, so neighbours in the crowd do not touch and the rail
    // is the one partner each can have.
    for (int i = 0; i < kCrowd; ++i) crowd.push_back(Make("C", {6 + 0.25f * i, 0}, Circle(0.1f)));
    // The centres of the crowd run from 6 to 1255.75. The rail is centred at 631 with half a width
    // of 626, covering 5 to 1257, so both ends lie inside it.
    SceneObject* rail = Make("Rail", {6 + 0.125f * kCrowd, 0}, Box({0.25f * kCrowd + 2, 1}));
    Tick();
    EXPECT_EQ(eng::TriggerWorld::Of(scene).pairCount(), static_cast<size_t>(kCrowd));
    EXPECT_EQ(Hits(rail).size(), static_cast<size_t>(kCrowd));
    EXPECT_EQ(Hits(crowd.front()), std::vector<std::string>{"Rail"});
    EXPECT_EQ(Hits(crowd.back()), std::vector<std::string>{"Rail"});
}

// Mixed sizes, some beyond the bounds; each frame some move (into other cells or within theirs),
// some rest (for one frame or many, so overlaps between resting ones carry over; in the last,
// quiet frames only a few change at all), some change size
// across the cell size, some are switched off and on again at once or a few frames later, once
// the grid itself changes and for a while two layers stop meeting. The grid must find exactly the
// pairs that testing every pair finds, and report exactly the new ones, ordered by the pair's
// registrations whatever cells they sit in.
TEST_F(TriggerWorldTest, GridAgreesWithTestingEveryPair) {
    eng::TriggerWorld::Of(scene).SetBounds({-20, -20}, {20, 20}, 2);
    // A fixed seed makes a failure repeatable with the same standard library. The expected pairs
    // are computed from the drawn shapes, not written down, so other draws would also be judged
    // correctly.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-26, 26), size(0.2f, 2.2f), unit(0, 1);
    // The test's own record of one collider, kept in step by hand: each change made to the real
    // object must be made here too, or the comparison fails for the wrong reason. The half extents
    // hx and hy both hold the radius for a circle, and registration is the rank that orders
    // reports.
    struct Shape {
        SceneObject* object;
        bool circle;
        float hx, hy;
        int registration;
        int layer = 0;
        int offFor = 0; // frames left switched off
    };
    std::vector<Shape> shapes;
    int registrations = 0;
    auto sizeShape = [&](Shape& sh) {
        // One in twenty is larger than a cell.
        const float grow = unit(rng) < 0.05f ? 6.0f : 1.0f;
        const float w = size(rng) * grow, h = size(rng) * grow;
        sh.hx = w * 0.5f;
        sh.hy = sh.circle ? w * 0.5f : h * 0.5f;
    };
    for (int i = 0; i < 300; ++i) {
        // Registration numbers are handed out in the same order as the Make calls below. About
        // three in ten shapes go on layer 1, the rest on layer 0.
        Shape sh{nullptr, unit(rng) < 0.6f, 0, 0, registrations++, unit(rng) < 0.3f ? 1 : 0};
        sizeShape(sh);
        sh.object = Make("S" + std::to_string(i), {pos(rng), pos(rng)},
                         sh.circle ? Circle(sh.hx) : Box({sh.hx * 2, sh.hy * 2}), sh.layer);
        shapes.push_back(sh);
    }
    bool layersMeet = true;
    // The plain answer for one pair, with touching counted as overlap. Two shapes on the same
    // layer still meet while layersMeet is false, since that rule separates just the two different
    // layers.
    auto overlap = [&](const Shape& a, const Shape& b) {
        if (a.offFor > 0 || b.offFor > 0 || (a.layer != b.layer && !layersMeet)) return false;
        const Vec2 pa = a.object->transform().position().xy(), pb = b.object->transform().position().xy();
        if (a.circle && b.circle) return (pa - pb).SqrLength() <= (a.hx + b.hx) * (a.hx + b.hx);
        if (!a.circle && !b.circle)
            return std::fabs(pa.x - pb.x) <= a.hx + b.hx && std::fabs(pa.y - pb.y) <= a.hy + b.hy;
        const Shape& box = a.circle ? b : a;
        const Shape& circle = a.circle ? a : b;
        const Vec2 d = circle.object->transform().position().xy() - box.object->transform().position().xy();
        // The vector from the nearest point of the box to the circle's centre, zero when the
        // centre lies inside. For a box with half extents of 1 and an offset of (1.8, 1.8) it is
        // (0.8, 0.8), squared length 1.28, so a circle of radius 1 misses the corner although it
        // passes it in x and in y.
        const Vec2 q{d.x - std::clamp(d.x, -box.hx, box.hx), d.y - std::clamp(d.y, -box.hy, box.hy)};
        return q.SqrLength() <= circle.hx * circle.hx;
    };
    // Grows over the whole run like the real logs, so comparing them checks order and past frames
    // as well as the new begins.
    std::vector<std::vector<std::string>> expected(shapes.size());
    // What overlapped at the previous step. Just the cells with i below j are used, so whoever
    // writes here must put the smaller index first.
    std::vector<std::vector<bool>> was(shapes.size(), std::vector<bool>(shapes.size(), false));
    for (int frame = 0; frame < 18; ++frame) {
        size_t pairs = 0;
        std::vector<std::pair<const Shape*, const Shape*>> begins; // earlier registration first
        for (size_t i = 0; i < shapes.size(); ++i)
            for (size_t j = i + 1; j < shapes.size(); ++j) {
                const bool now = overlap(shapes[i], shapes[j]);
                // Counts overlaps carried over as well as new ones, to match the world's pair
                // count.
                pairs += now;
                if (now && !was[i][j]) {
                    // The index does not tell who comes first: a shape switched off and on gets a
                    // later number than shapes behind it in the list.
                    const bool iFirst = shapes[i].registration < shapes[j].registration;
                    begins.emplace_back(iFirst ? &shapes[i] : &shapes[j], iFirst ? &shapes[j] : &shapes[i]);
                }
                was[i][j] = now;
            }
        // By the first side, then the second: (2, 9), (2, 5), (1, 7) become (1, 7), (2, 5), (2,
        // 9). Numbers are not reused, so two different pairs cannot tie.
        std::sort(begins.begin(), begins.end(), [](const auto& x, const auto& y) {
            return x.first->registration != y.first->registration
                       ? x.first->registration < y.first->registration
                       : x.second->registration < y.second->registration;
        });
        for (const auto& [first, second] : begins) {
            // Subtracting the start of the array turns the pointer back into an index. This holds
            // because the list of shapes does not grow or shrink once the frames have begun.
            expected[static_cast<size_t>(first - shapes.data())].push_back(second->object->name());
            expected[static_cast<size_t>(second - shapes.data())].push_back(first->object->name());
        }
        Tick();
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_EQ(eng::TriggerWorld::Of(scene).pairCount(), pairs);
        for (size_t i = 0; i < shapes.size(); ++i)
            ASSERT_EQ(Hits(shapes[i].object), expected[i]) << shapes[i].object->name();
        // New bounds and a cell size of 3 must leave contacts as they are. The model's memory of
        // overlaps is untouched, so a begin repeated because of the new grid fails the next frame.
        if (frame == 4) eng::TriggerWorld::Of(scene).SetBounds({-30, -24}, {24, 30}, 3);
        // Set after the checks, so the layers are apart for frames 8, 9 and 10. Their pairs drop
        // out of the model meanwhile, and those still overlapping in frame 11 count as new begins.
        if (frame == 7 || frame == 10) {
            layersMeet = frame == 10;
            eng::TriggerWorld::Of(scene).SetLayerCollision(0, 1, layersMeet);
        }
        for (size_t i = 0; i < shapes.size(); ++i) {
            Shape& sh = shapes[i];
            if (sh.offFor > 0) {
                // A value of 1 set after one frame misses exactly the next step, a value of 2 the
                // next two. Shapes come back in index order, and the numbers below follow that
                // same order.
                if (--sh.offFor == 0) { // back on: a new registration
                    sh.object->GetComponent<Collider2D>()->SetEnabled(true);
                    sh.registration = registrations++;
                }
                continue;
            }
            // The last frames are quiet: a few change while most rest for several frames.
            const float what = unit(rng) * (frame >= 11 ? 20.0f : 1.0f);
            // The bounds add up: 30 percent move, 5 resize, 5 re-register, 3 go off and the rest
            // stay put. In the quiet frames the draw is spread over 20, which leaves about 2
            // percent changing at all.
            if (what < 0.3f) { // a step within its cell or beyond
                const Vec2 p = sh.object->transform().position().xy();
                // Each axis shifts by at most 0.26 with the small factor and 2.6 with the large
                // one, against cells of 2 and later 3, so some steps stay in a cell and others
                // leave it.
                sh.object->transform().SetPosition(p + Vec2{pos(rng), pos(rng)} *
                                                           (unit(rng) < 0.5f ? 0.01f : 0.1f));
            } else if (what < 0.35f) {
                sizeShape(sh);
                auto* c = sh.object->GetComponent<Collider2D>();
                if (sh.circle)
                    c->SetRadius(sh.hx);
                else
                    c->SetSize({sh.hx * 2, sh.hy * 2});
            } else if (what < 0.4f) { // a new registration: its overlaps begin again
                auto* c = sh.object->GetComponent<Collider2D>();
                c->SetEnabled(false);
                c->SetEnabled(true);
                sh.registration = registrations++;
                // Off and on again between two ticks, so the overlap test never sees the shape
                // gone and the memory must be wiped by hand. Smaller index first, as in the rest
                // of the table.
                for (size_t j = 0; j < shapes.size(); ++j) was[std::min(i, j)][std::max(i, j)] = false;
            } else if (what < 0.43f) { // off for a frame or two, and on again
                // No wiping is needed here: while offFor is above zero the overlap test says no,
                // which clears the shape's entries at the next step.
                sh.object->GetComponent<Collider2D>()->SetEnabled(false);
                sh.offFor = unit(rng) < 0.5f ? 1 : 2;
            }
        }
    }
    // Guards the test itself: if hardly anything overlapped, agreement with the plain test would
    // prove little.
    EXPECT_GT(eng::TriggerWorld::Of(scene).pairCount(), 50u) << "the crowd is dense enough to mean something";
}

// Scale, turn and move must all be applied: (1, 0) doubles to (2, 0), turns by 90 degrees to (0,
// 2) and lands on (10, 2).
TEST_F(TriggerWorldTest, ColliderFollowsItsParentChain) {
    SceneObject* parent = scene.CreateObject("Parent");
    parent->transform().SetPosition({10, 0});
    parent->transform().SetLocalEulerAngles({0, 0, 90});
    parent->transform().SetLocalScale({2, 2, 1});
    SceneObject* child = scene.CreateObject("Child", parent);
    child->transform().SetLocalPosition({1, 0, 0}); // world (10, 2)
    child->AddComponent<Collider2D>(Circle(0.5f));  // world radius 1
    child->AddComponent<ContactLog>();
    // 1.9 from the child, within the reach of 2. With the radius left unscaled the reach would be
    // 1.5 and the contact would be lost.
    SceneObject* probe = Make("Probe", {10, 3.9f}, Circle(1));
    // Sits where the child would be if the parent's turn were ignored; from the true place it is
    // about 2.83 away, out of reach.
    SceneObject* miss = Make("Miss", {12, 0}, Circle(1));
    Tick();
    EXPECT_EQ(Hits(child), std::vector<std::string>{"Probe"});
    EXPECT_TRUE(Hits(miss).empty());
    EXPECT_EQ(Hits(probe).size(), 1u);
}

// Colliders at rest are not read again each frame: whatever decides where one is or whom it may
// meet must reach the trigger world when it changes. Each case starts a collider out of reach (or
// on a layer or in a group that keeps it apart), lets it rest, changes one thing and expects the contact.
TEST_F(TriggerWorldTest, AColliderAtRestIsReadAgainWhenAnythingThatPlacesItChanges) {
    using Step =
        void (*)(SceneObject & grand, SceneObject & parent, SceneObject & target, SceneObject & elsewhere);
    // One row of the table. The steps are plain function pointers, so the lambdas in it cannot
    // capture and must work through the four objects they are handed.
    struct Case {
        const char* name;
        Step setup; // before the rest, may be empty
        Step change;
    };
    const Case cases[] = {
        {"grandparent moved", nullptr,
         [](SceneObject& g, SceneObject&, SceneObject&, SceneObject&) {
             // The target hangs two levels below and rests at x 10, so this brings it to 0.5,
             // within the reach of 1.5.
             g.transform().SetLocalPosition({-9.5f, 0});
         }},
        {"parent scaled", nullptr,
         [](SceneObject&, SceneObject& p, SceneObject&, SceneObject&) {
             // Shrinks the offset below the parent from 10 to 0.5. The radius shrinks too, to
             // 0.025, but the probe's own radius of 1 still covers that distance.
             p.transform().SetLocalScale({0.05f, 0.05f, 1});
         }},
        {"parent turned",
         [](SceneObject& g, SceneObject&, SceneObject&, SceneObject&) {
             g.transform().SetLocalPosition({0, 10});
         },
         [](SceneObject&, SceneObject& p, SceneObject&, SceneObject&) {
             p.transform().SetLocalRotation(eng::Quat::EulerZ(-90)); // (10, 0) below it turns onto (0, -10)
         }},
        {"re-hung", nullptr,
         [](SceneObject&, SceneObject&, SceneObject& t, SceneObject& e) { t.SetParent(&e, false); }},
        {"radius", nullptr,
         [](SceneObject&, SceneObject&, SceneObject& t, SceneObject&) {
             // The target stays 10 away; 9.5 plus the probe's 1 reaches it.
             t.GetComponent<Collider2D>()->SetRadius(9.5f);
         }},
        {"offset", nullptr,
         [](SceneObject&, SceneObject&, SceneObject& t, SceneObject&) {
             t.GetComponent<Collider2D>()->SetOffset({-9.5f, 0});
         }},
        {"layer",
         [](SceneObject&, SceneObject&, SceneObject& t, SceneObject&) {
             // Already within reach, so the layer alone keeps the two apart until the change.
             t.transform().SetLocalPosition({0.5f, 0});
             t.SetLayer(3);
         },
         [](SceneObject&, SceneObject&, SceneObject& t, SceneObject&) { t.SetLayer(0); }},
        {"instance group",
         [](SceneObject&, SceneObject&, SceneObject& t, SceneObject&) {
             t.transform().SetLocalPosition({0.5f, 0});
             // The same group as the probe, so the two count as parts of one instance while they
             // overlap.
             t.SetInstanceGroup(5);
         },
         [](SceneObject&, SceneObject&, SceneObject& t, SceneObject&) { t.SetInstanceGroup(0); }},
        {"moved, then its other collider switched off",
         [](SceneObject&, SceneObject&, SceneObject& t, SceneObject&) {
             t.AddComponent<Collider2D>(Circle(0.5f));
         },
         [](SceneObject& g, SceneObject&, SceneObject& t, SceneObject&) {
             g.transform().SetLocalPosition({-9.5f, 0});
             // The last component is the second collider added in the setup. The one left must
             // still be read at its new place, and exactly one contact is expected, so the one
             // switched off must stay silent.
             t.components().back()->SetEnabled(false);
         }},
        {"switched off, moved and on", nullptr,
         [](SceneObject&, SceneObject&, SceneObject& t, SceneObject&) {
             t.SetActive(false);
             t.transform().SetPosition({0.5f, 0});
             t.SetActive(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Scene fresh;
        // Serves the row that changes the layer; the other rows stay on layer 0 and are not
        // affected.
        eng::TriggerWorld::Of(fresh).SetLayerCollision(0, 3, false);
        SceneObject* probe = fresh.CreateObject("Probe");
        probe->AddComponent<Collider2D>(Circle(1));
        probe->SetInstanceGroup(5);
        SceneObject* grand = fresh.CreateObject("Grand");
        SceneObject* parent = fresh.CreateObject("Parent", grand);
        SceneObject* target = fresh.CreateObject("Target", parent);
        target->transform().SetLocalPosition({10, 0});
        target->AddComponent<Collider2D>(Circle(0.5f));
        target->AddComponent<ContactLog>();
        SceneObject* elsewhere = fresh.CreateObject("Elsewhere");
        // Re-hung below this object with its local (10, 0) kept, the target ends up at 0.5.
        elsewhere->transform().SetPosition({-9.5f, 0});
        if (c.setup) c.setup(*grand, *parent, *target, *elsewhere);
        // Several frames without a change let the collider come to rest, so that the contact
        // afterwards depends on the change being noticed.
        for (int i = 0; i < 3; ++i) fresh.Tick(1.0f / 60);
        ASSERT_TRUE(Hits(target).empty()) << "apart before the change";
        c.change(*grand, *parent, *target, *elsewhere);
        fresh.Tick(1.0f / 60);
        EXPECT_EQ(Hits(target), std::vector<std::string>{"Probe"});
    }
}

// One side of a table row. The scale defaults to 1, so rows name it just where it matters.
struct ShapeAt {
    Collider2DDef def;
    Vec2 pos;
    Vec3 scale{1, 1, 1};
};
struct ShapeCase {
    const char* name;
    ShapeAt a, b;
    bool overlap;
};

TEST(TriggerWorldShapes, OverlapTable) {
    // Touching counts as contact, as in the rows with centres exactly 2 apart. Scale acts on the
    // shape: a radius of 0.5 doubled reaches 1.5 together with another 0.5, enough for 1.4, and a
    // box of width 1 stretched by 6 has half a width of 3, enough with another 0.5 for 3.4.
    const ShapeCase cases[] = {
        {"circles overlapping", {Circle(1), {0, 0}}, {Circle(1), {1.5f, 0}}, true},
        {"circles apart", {Circle(1), {0, 0}}, {Circle(1), {2.5f, 0}}, false},
        {"circles touching", {Circle(1), {0, 0}}, {Circle(1), {0, 2}}, true},
        {"circle grown by scale", {Circle(0.5f), {0, 0}, {2, 2, 1}}, {Circle(0.5f), {1.4f, 0}}, true},
        {"boxes overlapping", {Box({2, 2}), {0, 0}}, {Box({2, 2}), {1.5f, 1.5f}}, true},
        {"boxes touching edges", {Box({2, 2}), {0, 0}}, {Box({2, 2}), {2, 0}}, true},
        {"boxes apart in y only", {Box({2, 2}), {0, 0}}, {Box({2, 2}), {0, 2.5f}}, false},
        {"box stretched by scale", {Box({1, 1}), {0, 0}, {6, 1, 1}}, {Box({1, 1}), {3.4f, 0}}, true},
        {"circle on a box side", {Box({2, 2}), {0, 0}}, {Circle(1), {1.9f, 0.5f}}, true},
        {"circle touching a box side", {Circle(1), {0, -2}}, {Box({2, 2}), {0, 0}}, true},
        {"circle beside a box corner", {Box({2, 2}), {0, 0}}, {Circle(1), {1.8f, 1.8f}}, false},
        {"circle inside a box", {Box({8, 8}), {0, 0}}, {Circle(0.5f), {1, 1}}, true},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Scene scene;
        SceneObject* objs[2];
        const ShapeAt* shapes[2] = {&c.a, &c.b};
        for (int i = 0; i < 2; ++i) {
            objs[i] = scene.CreateObject(i == 0 ? "A" : "B");
            objs[i]->transform().SetPosition(shapes[i]->pos);
            objs[i]->transform().SetLocalScale(shapes[i]->scale);
            objs[i]->AddComponent<Collider2D>(shapes[i]->def);
            objs[i]->AddComponent<ContactLog>();
        }
        scene.Tick(1.0f / 60);
        // Both sides are checked, since each overlap has to be told once to either object.
        EXPECT_EQ(objs[0]->GetComponent<ContactLog>()->hits.size(), c.overlap ? 1u : 0u);
        EXPECT_EQ(objs[1]->GetComponent<ContactLog>()->hits.size(), c.overlap ? 1u : 0u);
    }
}

} // namespace
