// The batch saves pixels under covers and shades, and the frame must look as if it had not: each
// case draws a scene with the saving and a twin without it (a cover or shade that falls just short
// of what the saving needs: alpha 254, a layer drawn as geometry) and compares the pixels.
#include "engine/render/MeshBatch.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "engine/platform/headless/HeadlessRenderDevice.hpp"
#include "engine/render/TextureAtlas.hpp"
#include "engine/ui/CanvasScaler.hpp"

namespace {

using eng::MeshBatch;
constexpr int kW = 320, kH = 180;

class MeshBatchTest : public ::testing::Test {
protected:
    MeshBatchTest() {
        device.SetRasterize(true);
        // A picture with colour and alpha that varies, so dropped or darkened texels would show.
        std::vector<uint8_t> px(8 * 8 * 4);
        for (int i = 0; i < 64; ++i) {
            px[i * 4 + 0] = static_cast<uint8_t>(30 * (i % 8));
            px[i * 4 + 1] = static_cast<uint8_t>(200 - 20 * (i / 8));
            px[i * 4 + 2] = 90;
            px[i * 4 + 3] = static_cast<uint8_t>(i % 3 ? 255 : 120);
        }
        picture = atlas.Add("Picture", 8, 8, px.data());
        std::vector<uint8_t> white(8 * 8 * 4, 255);
        plain = atlas.Add("Plain", 8, 8, white.data());
    }

    // Some pictures, half of them translucent, across the output.
    void Scene(MeshBatch& b) {
        for (int i = 0; i < 6; ++i)
            b.AddRect(picture.texture, {10.0f + 22 * i, 10.0f + 9 * i, 30, 30}, picture.u0, picture.v0,
                      picture.u1, picture.v1, i % 2 ? 0xFFFFFFFFu : 0x9FFFFFFFu);
    }
    std::vector<uint8_t> Frame(const std::function<void(MeshBatch&)>& draw,
                               eng::Color clear = eng::Color::Rgba8(20, 40, 80)) {
        batch.Begin(kW, kH, clear);
        draw(batch);
        batch.End();
        std::vector<uint8_t> px;
        EXPECT_TRUE(device.ReadPixels(px));
        return px;
    }
    static int MaxDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int d = 0;
        for (size_t i = 0; i < a.size() && i < b.size(); ++i) d = std::max(d, std::abs(a[i] - b[i]));
        return a.size() == b.size() ? d : 256;
    }
    int Triangles() { return device.stats().triangles; }
    // Pixels of the output that the frame's triangles cover, counted once per triangle.
    double SentArea() const {
        double area = 0;
        for (const auto& d : device.draws())
            for (int i = 0; i + 2 < d.indexCount; i += 3) {
                const eng::Vertex* v = device.vertices().data() + d.firstVertex;
                const uint32_t* t = device.indices().data() + d.firstIndex + i;
                const eng::Vertex &a = v[t[0]], &b = v[t[1]], &c = v[t[2]];
                area += std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) * 0.5;
            }
        return area;
    }

    eng::HeadlessRenderDevice device{kW, kH};
    eng::TextureAtlas atlas{device, 256};
    MeshBatch batch{device, &atlas};
    eng::Sprite picture, plain;
};

TEST_F(MeshBatchTest, APlainOpaqueQuadOverTheOutputBecomesTheClearAndDropsWhatItHides) {
    // Through the white block and through a picture painted all white alike; slightly larger
    // than the output, as a world floor would be.
    for (const eng::Sprite& white : {atlas.white(), plain}) {
        const auto draw = [&](uint32_t coverColor) {
            return [&, coverColor](MeshBatch& b) {
                Scene(b);
                b.AddRect(white.texture, {-5, -5, kW + 10, kH + 10}, white.u0, white.v0, white.u1, white.v1,
                          coverColor);
                b.AddRect(picture.texture, {50, 20, 40, 40}, picture.u0, picture.v0, picture.u1, picture.v1,
                          0xFFFFFFFFu);
            };
        };
        const auto twin = Frame(draw(0xFE336699u)); // alpha 254: drawn as geometry
        const int twinTriangles = Triangles();
        const auto saved = Frame(draw(0xFF336699u));
        EXPECT_EQ(Triangles(), 2) << "only the picture on top is sent";
        EXPECT_LT(Triangles(), twinTriangles);
        EXPECT_LE(MaxDifference(saved, twin), 1);
    }
}

TEST_F(MeshBatchTest, AnOpaqueRectangleHidesOnlyTrianglesWhollyUnderIt) {
    const auto draw = [&](uint32_t coverColor) {
        return [&, coverColor](MeshBatch& b) {
            Scene(b);
            b.AddSolidRect({40, 15, 80, 60}, coverColor); // the middle: some pictures in, some half out
        };
    };
    const auto twin = Frame(draw(0xFE2080C0u));
    const auto saved = Frame(draw(0xFF2080C0u));
    EXPECT_GT(batch.hiddenTriangles(), 0);
    EXPECT_LT(batch.hiddenTriangles(), 12) << "pictures sticking out are kept";
    EXPECT_EQ(Triangles(), 12 + 2 - batch.hiddenTriangles());
    EXPECT_LE(MaxDifference(saved, twin), 1);

    // Rotated or translucent covers, and small ones, hide nothing.
    Frame([&](MeshBatch& b) {
        Scene(b);
        b.SetTransform(eng::Affine2{0.955f, 0.296f, -0.296f, 0.955f, 20, -10}); // turned 0.3 rad
        b.AddSolidRect({40, 15, 80, 60}, 0xFF2080C0u);
        b.SetTransform(eng::Affine2::Identity());
        b.AddSolidRect({40, 15, 80, 60}, 0x802080C0u);
        b.AddSolidRect({9, 9, 32, 32}, 0xFF2080C0u); // over a whole picture, but small
    });
    EXPECT_EQ(batch.hiddenTriangles(), 0);
}

TEST_F(MeshBatchTest, AnOpaqueRectangleAcrossAnotherLeavesOnlyWhatSticksOut) {
    // A window's backing, then a second window over it that crosses it from side to side: along
    // its middle (two strips left), over its lower part (one), or from top to bottom.
    const eng::Rect crossings[] = {{20, 60, 280, 60}, {20, 100, 280, 100}, {100, 0, 60, 180}};
    for (const eng::Rect& across : crossings) {
        SCOPED_TRACE(testing::Message() << "across " << across.x << "," << across.y);
        const auto draw = [&](uint32_t acrossColor) {
            return [&, acrossColor](MeshBatch& b) {
                b.AddSolidRect({20, 20, 280, 140}, 0xFF503010u);
                Scene(b); // pictures between the two, over the strips that stay
                b.AddSolidRect(across, acrossColor);
                b.AddRect(picture.texture, {150, 70, 40, 40}, picture.u0, picture.v0, picture.u1, picture.v1,
                          0xFFFFFFFFu);
            };
        };
        const auto twin = Frame(draw(0xFE2080C0u));
        const double twinArea = SentArea();
        const auto saved = Frame(draw(0xFF2080C0u));
        EXPECT_LE(MaxDifference(saved, twin), 1);
        const float overW = std::min(across.xMax(), 300.0f) - std::max(across.x, 20.0f);
        const float overH = std::min(across.yMax(), 160.0f) - std::max(across.y, 20.0f);
        EXPECT_LE(SentArea(), twinArea - overW * overH) << "the backing under it is not sent";
    }
}

TEST_F(MeshBatchTest, AShadeDarkensWhatIsDrawnAsALayerOverItWould) {
    const eng::Color shade{0.02f, 0.04f, 0.1f, 0.55f};
    const auto layer = Frame([&](MeshBatch& b) {
        Scene(b);
        b.AddSolidRect({0, 0, kW, kH}, shade.ToRgba8());
        b.AddRect(picture.texture, {50, 20, 40, 40}, picture.u0, picture.v0, picture.u1, picture.v1,
                  0xFFFFFFFFu);
    });
    const int layerTriangles = Triangles();
    const auto shaded = Frame([&](MeshBatch& b) {
        Scene(b);
        b.ShadeBelow(shade);
        b.AddRect(picture.texture, {50, 20, 40, 40}, picture.u0, picture.v0, picture.u1, picture.v1,
                  0xFFFFFFFFu);
    });
    EXPECT_EQ(Triangles(), layerTriangles - 2) << "no layer is sent";
    // Where the clear shows the blend is exact; over pictures the shade's own colour is left out:
    // at most its alpha times its colour, 0.55 × 0.1 × 255 ≈ 14 levels of blue.
    EXPECT_LE(MaxDifference(shaded, layer), 15);
    int exact = 0;
    for (size_t i = 0; i < layer.size(); i += 4) exact += std::abs(layer[i + 2] - shaded[i + 2]) <= 1;
    EXPECT_GT(exact, static_cast<int>(layer.size() / 4) / 2) << "the bare background matches to a level";
    EXPECT_EQ(batch.clearColor().a, 1.0f);
}

TEST(MeshBatchCoverTest, AStretchedCanvasRectangleCoversTheOutputAtEveryScreenSize) {
    // What a full-screen shade or backing on a 1920x1080 canvas becomes on a screen of any size:
    // the scale factor is seldom exact in floats, and the rectangle's edges land a hair off the
    // output's, which must not count as leaving a corner bare.
    for (const auto& [w, h] : {std::pair{1280, 720},
                               {844, 390},
                               {1920, 1080},
                               {2340, 1080},
                               {1366, 768},
                               {390, 844},
                               {1000, 600},
                               {812, 375},
                               {2400, 1080}}) {
        eng::HeadlessRenderDevice device{w, h};
        MeshBatch b{device, nullptr};
        b.Begin(w, h);
        const eng::Vec2 screen{static_cast<float>(w), static_cast<float>(h)};
        const float match = screen.y / screen.x < 1080.0f / 1920 ? 1.0f : 0.0f;
        const float f = eng::CanvasScaler::ScaleFactor(screen, {1920, 1080}, match);
        const eng::Vec2 canvas = screen / f;
        b.SetTransform(eng::Affine2{1, 0, 0, -1, 0, screen.y} * eng::Affine2::Scale({f, f}));
        EXPECT_TRUE(b.CoversOutput({0, 0, canvas.x, canvas.y})) << w << "x" << h;
        EXPECT_FALSE(b.CoversOutput({0, 0, canvas.x, canvas.y - 2 / f}))
            << w << "x" << h << ": two pixels short";
    }
}

} // namespace
