/*
 * Runs whole frames through the renderer on a headless device and inspects what arrives there:
 * draw calls, triangles, vertices or rasterised pixels. Each test fills the fixture's scene with
 * sprites, cameras and canvases, calls Render, then reads the device and lastFrame. World objects
 * are placed by the camera and overlay canvases by their scaler, and both end up in output pixels
 * with y down. The screen size lives in the static Input and separately in the device, so a test
 * that changes one must change the other.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Scene.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/headless/HeadlessRenderDevice.hpp"
#include "engine/platform/headless/HeadlessTextRasterizer.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/GlyphCache.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextureAtlas.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"

namespace {

class RendererTest : public ::testing::Test {
protected:
    RendererTest() {
        eng::Input::Reset();
        eng::Input::SetScreenSize(1920, 1080);
        // Opaque white texels leave the vertex colour as the only source of colour.
        std::vector<uint8_t> px(100 * 100 * 4, 255);
        sprite = atlas.Add("Box", 100, 100, px.data()); // 1 × 1 world units at 100 pixels per unit
    }

    eng::Camera* MakeCamera(eng::Vec3 at = {0, 0, -10}, float size = 5) {
        eng::SceneObject* o = scene.CreateObject("Main Camera");
        o->transform().SetPosition(at);
        auto* cam = o->AddComponent<eng::Camera>();
        cam->orthographicSize = size;
        return cam;
    }
    eng::SpriteRenderer* MakeSprite(eng::Vec2 at, int order = 0, eng::Color color = eng::Color::White()) {
        eng::SceneObject* o = scene.CreateObject("Sprite");
        o->transform().SetPosition(at);
        auto* s = o->AddComponent<eng::SpriteRenderer>(sprite, order);
        s->color = color;
        return s;
    }
    // The render mode is left at its default, which draws over the screen and needs no camera.
    eng::SceneObject* MakeOverlay() {
        eng::SceneObject* o = scene.CreateObject("Canvas");
        o->AddComponent<eng::RectTransform>();
        o->AddComponent<eng::Canvas>();
        o->AddComponent<eng::CanvasScaler>();
        return o;
    }
    template <class T> T* AddUi(eng::SceneObject* parent, eng::Rect r) {
        eng::SceneObject* o = scene.CreateObject("Ui", parent);
        // The rectangle is in canvas units, measured from the parent's bottom-left corner with y
        // up.
        o->AddComponent<eng::RectTransform>()->SetFixed({0, 0}, {r.width, r.height}, {r.x, r.y});
        return o->AddComponent<T>();
    }

    // Declaration order matters: the atlas is built on the device, and the renderer on the scene,
    // device, atlas and text rasterizer, so it must come after them and be destroyed first.
    eng::Scene scene;
    eng::HeadlessRenderDevice device{1920, 1080};
    eng::HeadlessTextRasterizer text;
    eng::TextureAtlas atlas{device, 1024};
    eng::Renderer renderer{scene, device, atlas, &text};
    eng::Sprite sprite;
};

} // namespace

TEST_F(RendererTest, OneAtlasFrameIsOneDrawCall) {
    MakeCamera();
    // A 20 × 10 grid from (-8, -4) to (7.2, 3.2), wholly inside the default view of ±8.9 by ±5, so
    // nothing is culled. The orders are mixed to show that sorting does not split the batch.
    for (int i = 0; i < 200; ++i) MakeSprite({-8.0f + (i % 20) * 0.8f, -4.0f + (i / 20) * 0.8f}, i % 3);
    eng::SceneObject* ui = MakeOverlay();
    // Images without a sprite are plain rectangles, yet they must share the atlas page or the
    // single draw call would break.
    for (int i = 0; i < 4; ++i)
        AddUi<eng::Image>(ui, {i * 150.0f, 0, 120, 120})->sprite = i % 2 ? sprite : eng::Sprite{};
    auto* label = AddUi<eng::TextLabel>(ui, {0, 900, 800, 100});
    label->SetText("점수 1234");
    label->outline = true;
    renderer.Render();
    ASSERT_EQ(device.stats().drawCalls, 1);
    // Glyph quads: 6 drawn code points (the space has no ink) × (4 outline + 1).
    EXPECT_EQ(device.stats().triangles, (200 + 4 + 6 * 5) * 2);
    EXPECT_EQ(renderer.lastFrame().sprites, 200);
    EXPECT_EQ(device.draws().front().texture, atlas.pageTexture(0));

    // A second frame with nothing new draws the same and packs no more glyphs.
    const size_t glyphs = renderer.glyphs()->glyphCount();
    renderer.Render();
    EXPECT_EQ(device.stats().drawCalls, 1);
    EXPECT_EQ(renderer.glyphs()->glyphCount(), glyphs);
}

TEST_F(RendererTest, SpritesOutsideTheViewAreCulledAndTheWorldNeedsACamera) {
    MakeSprite({0, 0});
    MakeSprite({20, 0}); // the view is ±8.9 wide at size 5 on 16:9
    renderer.Render();
    EXPECT_EQ(device.stats().drawCalls, 0) << "no camera: no world";
    eng::Camera* cam = MakeCamera();
    renderer.Render();
    EXPECT_EQ(renderer.lastFrame().sprites, 1);
    EXPECT_EQ(renderer.lastFrame().culled, 1);
    // The view now spans about 11.1 to 28.9, so the two sprites swap roles: the one at the origin
    // is culled.
    cam->transform().SetPosition({20, 0, -10});
    renderer.Render();
    EXPECT_EQ(renderer.lastFrame().sprites, 1);
    // 54 is half a unit at 108 pixels per unit, the sprite's left edge.
    EXPECT_NEAR(device.vertices()[0].x, 960 - 54, 1e-2f) << "the far sprite is now centred";
}

TEST_F(RendererTest, WorldMapsToOutputPixelsWithYDown) {
    MakeCamera({0, 0, -10}, 5); // 1080 px / 10 units = 108 px per unit
    eng::SpriteRenderer* s = MakeSprite({1, 2});
    // Only x is stretched: the sprite covers x 0 to 2 and y 1.5 to 2.5 in world units.
    s->transform().SetLocalScale({2, 1, 1});
    renderer.Render();
    const auto& v = device.vertices();
    ASSERT_EQ(v.size(), 4u);
    EXPECT_NEAR(v[0].x, 960 + 108 * 0, 1e-2f); // bottom-left: x = 1 - 1 (scaled half width)
    EXPECT_NEAR(v[0].y, 540 - 108 * 1.5f, 1e-2f);
    EXPECT_NEAR(v[2].x, 960 + 108 * 2, 1e-2f);
    EXPECT_NEAR(v[2].y, 540 - 108 * 2.5f, 1e-2f);
    EXPECT_FLOAT_EQ(v[0].v, sprite.v1) << "bottom of the picture at the bottom";
    s->flipX = true;
    renderer.Render();
    // Flipping moves the vertices and leaves their texture coordinates alone: vertex 0 keeps u0
    // but now lies on the right edge.
    EXPECT_FLOAT_EQ(device.vertices()[0].u, sprite.u0);
    EXPECT_NEAR(device.vertices()[0].x, 960 + 108 * 2, 1e-2f) << "mirrored about the object's origin";
}

TEST_F(RendererTest, OrderIsSortingOrderThenEnablingAndWorldCanvasesFollowTheirOrder) {
    MakeCamera();
    const eng::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, grey{0.5f, 0.5f, 0.5f, 1};
    // Red is created first but has the higher order, so creation order alone would give the wrong
    // result.
    MakeSprite({0, 0}, 1, red);
    eng::SpriteRenderer* g = MakeSprite({0, 0}, 0, green);
    MakeSprite({0, 0}, 0, blue);
    // A world canvas of order 0: after the order-0 sprites, before the order-1 one.
    eng::SceneObject* wc = scene.CreateObject("Label");
    wc->AddComponent<eng::RectTransform>()->sizeDelta = {100, 100};
    wc->AddComponent<eng::Canvas>()->renderMode = eng::CanvasRenderMode::WorldSpace;
    // 100 canvas units × 0.01 make one world unit, the size of the sprites.
    wc->transform().SetLocalScale({0.01f, 0.01f, 1});
    AddUi<eng::Image>(wc, {0, 0, 100, 100})->color = grey;

    const auto colors = [&] {
        renderer.Render();
        std::vector<uint32_t> out;
        // Each quad has four vertices of one colour, so every fourth vertex gives one entry per
        // quad, in drawing order.
        for (size_t i = 0; i < device.vertices().size(); i += 4) out.push_back(device.vertices()[i].color);
        return out;
    };
    EXPECT_EQ(colors(),
              (std::vector<uint32_t>{green.ToRgba8(), blue.ToRgba8(), grey.ToRgba8(), red.ToRgba8()}));
    g->SetEnabled(false);
    g->SetEnabled(true); // re-enabling puts it last among its order
    EXPECT_EQ(colors(),
              (std::vector<uint32_t>{blue.ToRgba8(), green.ToRgba8(), grey.ToRgba8(), red.ToRgba8()}));
    g->sceneObject().SetActive(false);
    EXPECT_EQ(colors().size(), 3u);
}

TEST_F(RendererTest, RasterisedFrameShowsTheImageWhereTheCanvasPutsIt) {
    device.Resize(192, 108);
    device.SetRasterize(true);
    eng::Input::SetScreenSize(192, 108); // canvas scale 0.1: 1920 × 1080 units
    eng::SceneObject* ui = MakeOverlay();
    AddUi<eng::Image>(ui, {0, 0, 500, 300})->color = {1, 0, 0, 1}; // bottom-left 50 × 30 pixels
    renderer.Render();
    std::vector<uint8_t> px;
    ASSERT_TRUE(device.ReadPixels(px));
    // Rows count from the top, so the 30-pixel-high image fills rows 78 to 107 and columns 0 to
    // 49.
    const auto at = [&](int x, int yFromTop) { return &px[(yFromTop * 192 + x) * 4]; };
    EXPECT_EQ(at(10, 100)[0], 255) << "red near the bottom-left";
    EXPECT_EQ(at(10, 100)[1], 0);
    EXPECT_EQ(at(60, 100)[0], 0) << "right of the image";
    EXPECT_EQ(at(10, 70)[0], 0) << "above the image";
    EXPECT_EQ(at(49, 78)[0], 255) << "last pixel row and column inside";
}

TEST_F(RendererTest, DrawsOnlyItsOwnScene) {
    MakeCamera();
    MakeSprite({0, 0});
    // The second scene has its own camera, sprite and canvas image, so leaking any of its
    // drawables would change the counts below.
    eng::Scene other;
    eng::SceneObject* cam = other.CreateObject("Other Camera");
    cam->AddComponent<eng::Camera>();
    other.CreateObject("Stranger")->AddComponent<eng::SpriteRenderer>(sprite);
    eng::SceneObject* ui = other.CreateObject("Other Canvas");
    ui->AddComponent<eng::RectTransform>();
    ui->AddComponent<eng::Canvas>();
    other.CreateObject("Img", ui)->AddComponent<eng::RectTransform>();
    ui->child(0)->AddComponent<eng::Image>();
    EXPECT_EQ(eng::Renderer::Of(scene), &renderer);
    // The lookup goes by scene, and one without a renderer yields null.
    EXPECT_EQ(eng::Renderer::Of(other), nullptr);
    renderer.Render();
    EXPECT_EQ(renderer.lastFrame().sprites, 1);
    EXPECT_EQ(renderer.lastFrame().canvases, 0);
    // Two triangles are the single sprite of this scene.
    EXPECT_EQ(device.stats().triangles, 2);
}
