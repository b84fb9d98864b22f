// The desktop backend under SDL's off-screen driver: pixels drawn through the real renderer,
// glyphs from the real font, events through SDL's own queue, and the audio device pulling.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "app/common/AppLoop.hpp"
#include "engine/audio/AudioListener.hpp"
#include "engine/core/Scene.hpp"
#include "engine/input/Input.hpp"
#include "engine/platform/sdl/SdlPlatform.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextureAtlas.hpp"
#include "engine/storage/MemoryPreferenceBackend.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/core/CachedManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/scene/GameWorld.hpp"
#include "support/TestAssets.hpp"

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer with a macro, Clang through __has_feature. That test sits in
// a nested #if because a compiler without __has_feature could not parse the call. When neither
// applies, the name stays undefined and #if reads it as 0.
#define VANTOR_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTOR_TEST_ASAN 1
#endif
#endif

namespace {

using eng::Color;
using eng::PlatformEvent;
using eng::RectInt;
using eng::Vertex;
using Type = PlatformEvent::Type;

constexpr Color kArena = Color::Rgba8(12, 20, 38);
// Small enough to read back quickly. The pixel positions in the tests below are chosen for this
// size.
constexpr int kW = 320, kH = 180;

// Red goes into the lowest byte, the order in which At() puts pixels together: Rgba(255, 128, 0)
// is 0xFF0080FF. Alpha is widened before the shift, since 255 << 24 does not fit in a signed int.
uint32_t Rgba(uint8_t r, uint8_t g, uint8_t b, uint8_t a = 255) {
    return r | (g << 8) | (b << 16) | (static_cast<uint32_t>(a) << 24);
}

// Tests share one platform held in static members, so whatever a test leaves behind (queued
// events, handlers, fingers still down) reaches the next one. SetUp empties the event queue; a
// test that installs handlers or leaves fingers down has to clear them itself.
class SdlRender : public testing::Test {
protected:
    // One platform at a time: the driver allows one window here, and opening one per test is slow.
    static void Open(bool software) {
        // Reopens only when the other renderer is wanted, so consecutive tests on the same one
        // share the window.
        if (sPlatform && sSoftware == software) return;
        // The old platform has to be gone before the next opens. On the first call the pointer is
        // null and delete does nothing.
        delete sPlatform;
        sPlatform = new eng::SdlPlatform;
        eng::SdlPlatformDef def;
        def.width = kW;
        def.height = kH;
        def.offscreen = true;
        def.softwareRenderer = software;
        // The result is kept, not asserted, so that each test can skip with the reason on a
        // machine without video.
        sInit = sPlatform->Init(def);
        sSoftware = software;
    }
    static void SetUpTestSuite() {
#if VANTOR_TEST_ASAN
        // Mesa's GL drivers behind the off-screen driver leak at unload, which the leak check
        // would blame on us; the sanitizer build checks the backend on SDL's dummy video
        // driver and software renderer instead.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
#endif
        Open(false);
    }
    static void TearDownTestSuite() {
        delete sPlatform;
        // Reset to null because SdlPixels uses the same static members: its suite must find no
        // platform and open its own.
        sPlatform = nullptr;
    }
    void SetUp() override {
        // GTEST_SKIP leaves SetUp at once, so the event source of a platform that failed to open
        // is never polled.
        if (sInit != eng::SdlPlatform::InitResult::Ok)
            GTEST_SKIP() << "no off-screen video: " << sPlatform->error();
        // Nothing left from an earlier test.
        std::vector<PlatformEvent> drain;
        events().Poll(drain);
    }

    eng::SdlRenderDevice& device() {
        return sPlatform->render;
    }
    eng::SdlEventSource& events() {
        return sPlatform->events;
    }

    std::vector<uint8_t> Read() {
        std::vector<uint8_t> px;
        EXPECT_TRUE(device().ReadPixels(px));
        return px;
    }
    uint32_t At(const std::vector<uint8_t>& px, int x, int y) {
        // Rows run from the top with four bytes per pixel: at a width of 320, pixel (110, 72)
        // starts at byte (72 × 320 + 110) × 4 = 92600.
        const size_t i = (static_cast<size_t>(y) * device().width() + x) * 4;
        return px[i] | (px[i + 1] << 8) | (px[i + 2] << 16) |
               (0xFFu << 24); // alpha of the target is not ours
    }
    // A quad of output pixels showing the whole texture.
    void Quad(eng::TextureId tex, float x0, float y0, float x1, float y1,
              uint32_t color = Rgba(255, 255, 255)) {
        // Corners run clockwise from the top left, in output pixels, with texture coordinates from
        // 0 to 1. Texture 0 draws the plain vertex colour.
        const Vertex v[4] = {
            {x0, y0, 0, 0, color}, {x1, y0, 1, 0, color}, {x1, y1, 1, 1, color}, {x0, y1, 0, 1, color}};
        // Two triangles that share the diagonal from corner 0 to corner 2.
        const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
        device().DrawTriangles(tex, v, 4, idx, 6);
    }
    std::vector<PlatformEvent> PollAll() {
        std::vector<PlatformEvent> out;
        events().Poll(out);
        return out;
    }

    // These belong to the base class, so SdlPixels works on the same platform and not on one of
    // its own.
    static inline eng::SdlPlatform* sPlatform = nullptr;
    static inline eng::SdlPlatform::InitResult sInit = eng::SdlPlatform::InitResult::Failed;
    static inline bool sSoftware = false;
};

// Pixels through both renderers: the accelerated one the game uses where it can, and the
// software one it falls back to (which has its own limits).
class SdlPixels : public SdlRender, public testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        // The renderer is chosen first, because the base SetUp judges the result of the latest
        // Open.
        Open(GetParam());
        SdlRender::SetUp();
    }
};

// Without this function the two runs would be told apart only by an index in their names.
INSTANTIATE_TEST_SUITE_P(Renderers, SdlPixels, testing::Bool(), [](const testing::TestParamInfo<bool>& i) {
    return i.param ? "Software" : "Default";
});

TEST_F(SdlRender, OpensTheRequestedSizeOffScreenWithoutVsync) {
    EXPECT_EQ(device().width(), kW);
    EXPECT_EQ(device().height(), kH);
    EXPECT_FALSE(sPlatform->vsyncActive()); // nothing to wait for: the loop paces itself
    // The interface table handed to the engine must point at this very device, not at a second
    // one.
    EXPECT_EQ(sPlatform->platform().render, &device());
    EXPECT_NE(sPlatform->platform().text, nullptr);
}

TEST_P(SdlPixels, ClearFillsTheWholeFrameEvenWhenAClipIsSet) {
    device().SetClip(RectInt{10, 10, 20, 20});
    device().Clear(kArena);
    const auto px = Read();
    // At() reports every pixel as opaque, so the expected colour gets full alpha before the two
    // are compared.
    const uint32_t arena = kArena.ToRgba8() | 0xFF000000u;
    // The first three points lie outside the clip of 10..30 and the last one inside; a clear that
    // obeyed the clip would miss the first three.
    for (auto [x, y] : {std::pair{0, 0}, {kW - 1, kH - 1}, {kW / 2, kH / 2}, {15, 15}})
        EXPECT_EQ(At(px, x, y), arena);
}

TEST_P(SdlPixels, TexturedQuadShowsItsTexelsWhereItWasDrawnAndNothingElsewhere) {
    // 4×4: left half red, right half green.
    uint8_t texels[4 * 4 * 4];
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            uint8_t* p = &texels[(y * 4 + x) * 4];
            // Columns 0 and 1 are red, 2 and 3 green. Two strong colours show a mirrored image or
            // swapped channels at once.
            p[0] = x < 2 ? 255 : 0;
            p[1] = x < 2 ? 0 : 255;
            p[2] = 0;
            p[3] = 255;
        }
    const eng::TextureId tex = device().CreateTexture(4, 4);
    ASSERT_NE(tex, 0u);
    // The last argument is the length of a row in bytes: 4 texels × 4 bytes = 16.
    device().UpdateTexture(tex, 0, 0, 4, 4, texels, 16);
    device().Clear(kArena);
    // Reset after the clear, so the counts that follow belong to the quad alone.
    device().stats() = {};
    // 64 pixels for 4 texels makes 16 pixels per texel, with the colours meeting at x = 132. The
    // samples at 110 and 154 stay far from that seam, where filtering could mix them.
    Quad(tex, 100, 40, 164, 104);
    EXPECT_EQ(device().stats().drawCalls, 1);
    EXPECT_EQ(device().stats().triangles, 2);

    const auto px = Read();
    EXPECT_EQ(At(px, 110, 72), Rgba(255, 0, 0)); // left half
    EXPECT_EQ(At(px, 154, 72), Rgba(0, 255, 0)); // right half
    EXPECT_EQ(At(px, 110, 45), Rgba(255, 0, 0)); // near the top-left corner: origin is top-left
    const uint32_t arena = kArena.ToRgba8() | 0xFF000000u;
    // Two pixels left of the edge at 100; the next check is two pixels below the edge at 104.
    EXPECT_EQ(At(px, 98, 72), arena); // just outside
    EXPECT_EQ(At(px, 132, 106), arena);
    device().DestroyTexture(tex);
}

TEST_P(SdlPixels, VertexColourTintsAndBlendsWithStraightAlpha) {
    device().Clear(Color::Black());
    Quad(0, 0, 0, 64, 64, Rgba(255, 128, 0));           // untextured, opaque
    Quad(0, 100, 0, 164, 64, Rgba(255, 255, 255, 128)); // half white over black
    const auto px = Read();
    EXPECT_EQ(At(px, 32, 32), Rgba(255, 128, 0));
    // Straight alpha scales the colour while blending: 255 × 128 / 255 = 128 over black. Were the
    // colour taken as already multiplied, the result would be 255. The tolerance of 3 allows for
    // rounding in either renderer.
    const uint32_t half = At(px, 132, 32);
    EXPECT_NEAR(static_cast<int>(half & 0xFF), 128, 3);
}

TEST_P(SdlPixels, TexelAlphaAndVertexAlphaBothBlendTexturedQuads) {
    // The same colour twice, so half transparency can come once from the texel and once from the
    // vertex.
    const uint8_t halfTexel[4] = {200, 100, 40, 128}, solidTexel[4] = {200, 100, 40, 255};
    const eng::TextureId half = device().CreateTexture(1, 1), solid = device().CreateTexture(1, 1);
    device().UpdateTexture(half, 0, 0, 1, 1, halfTexel, 4);
    device().UpdateTexture(solid, 0, 0, 1, 1, solidTexel, 4);
    device().Clear(Color::Black());
    Quad(half, 0, 0, 64, 64);                               // texel alpha
    Quad(solid, 100, 0, 164, 64, Rgba(255, 255, 255, 128)); // vertex alpha
    Quad(solid, 200, 0, 264, 64, Rgba(128, 255, 255, 255)); // vertex colour tints
    const auto px = Read();
    // Both routes must agree: 200, 100 and 40 at alpha 128 over black give about 100, 50 and 20.
    for (int x : {32, 132}) {
        const uint32_t c = At(px, x, 32);
        EXPECT_NEAR(static_cast<int>(c & 0xFF), 100, 3) << x;
        EXPECT_NEAR(static_cast<int>((c >> 8) & 0xFF), 50, 3) << x;
        EXPECT_NEAR(static_cast<int>((c >> 16) & 0xFF), 20, 3) << x;
    }
    // Opaque here, so the darker red comes from the tint alone: 200 × 128 / 255 is about 100.
    EXPECT_NEAR(static_cast<int>(At(px, 232, 32) & 0xFF), 100, 3);
    device().DestroyTexture(half);
    device().DestroyTexture(solid);
}

TEST_P(SdlPixels, HugeTrianglesReachingFarOutsideStillFillTheScreen) {
    // The arena floor is one quad thousands of pixels across, mostly off screen.
    // Textured as sprites are: a few white texels of a big atlas page, stretched over the floor.
    constexpr int kPage = 2048;
    const eng::TextureId tex = device().CreateTexture(kPage, kPage);
    const std::vector<uint8_t> texels(8 * 8 * 4, 255);
    // Fills texels 2028..2035 across and 500..507 down, close to the right edge of the page. Only
    // this small block is given its colour.
    device().UpdateTexture(tex, 2028, 500, 8, 8, texels.data(), 8 * 4);
    // The coordinates stay two texels inside the white block, so filtering at the quad's edges
    // does not reach its neighbours.
    const float u0 = 2030.0f / kPage, u1 = 2034.0f / kPage, v0 = 502.0f / kPage, v1 = 506.0f / kPage;
    device().Clear(Color::Black());
    const uint32_t floor = Rgba(16, 30, 62);
    // About 5140 pixels each way around a 320 × 180 screen, so all four corners are far outside.
    // White texels times this vertex colour give the floor colour exactly.
    const Vertex v[4] = {{-2362, 3034, u0, v1, floor},
                         {2780, 3034, u1, v1, floor},
                         {2780, -2109, u1, v0, floor},
                         {-2362, -2109, u0, v0, floor}};
    const uint32_t idx[6] = {0, 1, 2, 0, 2, 3};
    device().DrawTriangles(tex, v, 4, idx, 6);
    // 80000 pixels tall but only x 20..40 wide, so the three floor samples stay clear of it and
    // (30, 10) lies on it.
    Quad(0, 20, -40000, 40, 40000, Rgba(255, 255, 255)); // a grid line far longer still
    const auto px = Read();
    // The pixels have been read by now, so nothing drawn still needs the texture.
    device().DestroyTexture(tex);
    for (auto [x, y] : {std::pair{0, 0}, {kW - 1, kH - 1}, {kW / 2, kH / 2}})
        EXPECT_EQ(At(px, x, y), Rgba(16, 30, 62));
    EXPECT_EQ(At(px, 30, 10), Rgba(255, 255, 255));
}

TEST_P(SdlPixels, ClipKeepsDrawingInsideItsRectangle) {
    device().Clear(kArena);
    device().SetClip(RectInt{0, 0, kW / 2, kH});
    Quad(0, 0, 0, kW, kH, Rgba(255, 255, 255));
    auto px = Read();
    const uint32_t arena = kArena.ToRgba8() | 0xFF000000u;
    EXPECT_EQ(At(px, 10, 10), Rgba(255, 255, 255));
    // Ten pixels past the clip's right edge at 160, where the full-screen quad must leave the
    // background alone.
    EXPECT_EQ(At(px, kW / 2 + 10, 10), arena);

    // An empty clip draws nothing at all (SDL alone would read it as no clip).
    device().SetClip(RectInt{50, 50, 0, 0});
    // Red appears nowhere else in this test, so a single red pixel would show that the empty clip
    // was taken as no clip.
    Quad(0, 0, 0, kW, kH, Rgba(255, 0, 0));
    px = Read();
    EXPECT_EQ(At(px, kW - 10, 10), arena);

    // nullopt is the way to say no clip; the blue quad must then reach the far corner again.
    device().SetClip(std::nullopt);
    Quad(0, 0, 0, kW, kH, Rgba(0, 0, 255));
    px = Read();
    EXPECT_EQ(At(px, kW - 10, kH - 10), Rgba(0, 0, 255));
}

TEST_P(SdlPixels, TextureIdsAreReusedAndSubRegionUpdatesLandInPlace) {
    const eng::TextureId a = device().CreateTexture(8, 8);
    const eng::TextureId b = device().CreateTexture(8, 8);
    EXPECT_NE(a, b);
    // Counted with both textures alive, so the test does not depend on how many the device held
    // before.
    const size_t before = device().textureCount();
    device().DestroyTexture(a);
    EXPECT_EQ(device().textureCount(), before - 1);
    const eng::TextureId c = device().CreateTexture(2, 2);
    // The freed id comes back even for a texture of another size: an id names a slot, so one kept
    // after DestroyTexture may later mean a different texture.
    EXPECT_EQ(c, a);
    // In a debug build the call runs in a child process that must die with this message; in a
    // release build it simply runs here and has to return.
    EXPECT_DEBUG_DEATH(device().DestroyTexture(12345), "bad texture id"); // release: ignored

    // White texture, then a blue 1×2 column into its right half.
    const uint8_t white[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                               255, 255, 255, 255, 255, 255, 255, 255};
    device().UpdateTexture(c, 0, 0, 2, 2, white, 8);
    const uint8_t blue[8] = {0, 0, 255, 255, 0, 0, 255, 255};
    // Starts at column 1, one texel wide and two high, with 4 bytes per row. Only the right half
    // may change.
    device().UpdateTexture(c, 1, 0, 1, 2, blue, 4);
    device().Clear(Color::Black());
    Quad(c, 0, 0, 80, 80);
    const auto px = Read();
    // Each texel covers 40 pixels, with centres at 20 and 60. The samples at 5 and 75 lie beyond
    // those centres, where linear filtering does not mix the two colours.
    EXPECT_EQ(At(px, 5, 40), Rgba(255, 255, 255));
    EXPECT_EQ(At(px, 75, 40), Rgba(0, 0, 255));
    device().DestroyTexture(b);
    device().DestroyTexture(c);
}

TEST_P(SdlPixels, SceneThroughTheEngineRendererShowsSpriteAndKoreanLabel) {
    eng::Input::SetScreenSize(kW, kH);
    eng::Scene scene;
    eng::TextureAtlas atlas(device(), 512);
    eng::Renderer renderer(scene, device(), atlas, &sPlatform->text);
    // The objects are created between BeginLoad and EndLoad, and the first render comes after the
    // load has ended.
    scene.BeginLoad();
    eng::SceneObject* camObj = scene.CreateObject("Main Camera");
    camObj->transform().SetPosition({0, 0, -10});
    auto* cam = camObj->AddComponent<eng::Camera>();
    // The view is twice this value high, 10 units over 180 pixels, which gives the 18.
    cam->orthographicSize = 5; // 18 output pixels per world unit
    cam->backgroundColor = kArena;
    std::vector<uint8_t> red(100 * 100 * 4);
    // Sets the red and alpha bytes of each pixel; green and blue keep the zero the vector starts
    // with.
    for (size_t i = 0; i < red.size(); i += 4) red[i] = red[i + 3] = 255;
    // 100 texels make one world unit, so the box is 18 pixels wide on screen. The sample 12 pixels
    // from the centre is therefore past its edge at 9.
    const eng::Sprite box = atlas.Add("Box", 100, 100, red.data());
    scene.CreateObject("Box")->AddComponent<eng::SpriteRenderer>(box); // 1 × 1 unit at the centre
    eng::SceneObject* ui = scene.CreateObject("Canvas");
    ui->AddComponent<eng::RectTransform>();
    ui->AddComponent<eng::Canvas>(); // no scaler: canvas units are pixels
    eng::SceneObject* labelObj = scene.CreateObject("Label", ui);
    // A box of 120 × 50 placed 10 from the left and the bottom. Counted from the top of a
    // 180-pixel screen it spans y 120..170.
    labelObj->AddComponent<eng::RectTransform>()->SetFixed({0, 0}, {120, 50}, {10, 10});
    auto* label = labelObj->AddComponent<eng::TextLabel>("한글", 40.0f);
    label->color = Color::White();
    scene.EndLoad();

    renderer.Render();
    // The box and both glyphs have to be batched: one draw call for each of the three would
    // already fail.
    EXPECT_LE(device().stats().drawCalls, 2);
    const auto px = Read();
    const uint32_t arena = kArena.ToRgba8() | 0xFF000000u;
    EXPECT_EQ(At(px, kW / 2, kH / 2), Rgba(255, 0, 0));
    EXPECT_EQ(At(px, kW / 2 + 12, kH / 2), arena); // the box is 18 px wide
    EXPECT_EQ(At(px, 2, 2), arena);
    // The label covers x 10..130, y 120..170 of the output (canvas origin bottom-left).
    int bright = 0, outside = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const uint32_t c = At(px, x, y);
            // All three channels must be bright, which leaves out the dark background, the box
            // with only its red high, and the soft edges of the glyphs.
            const bool white = (c & 0xFF) > 200 && ((c >> 8) & 0xFF) > 200 && ((c >> 16) & 0xFF) > 200;
            if (!white) continue;
            if (x >= 10 && x < 130 && y >= 120 && y < 170)
                ++bright;
            else
                ++outside;
        }
    EXPECT_GT(bright, 150) << "the Korean label drew (nearly) nothing";
    // No ink may spill out of the label's rectangle, so a flipped y axis or a wrong offset fails
    // here even if the text itself is drawn.
    EXPECT_EQ(outside, 0);
}

// Text ------------------------------------------------------------------------------------

TEST_F(SdlRender, KoreanGlyphHasInkInsideItsEmBox) {
    eng::GlyphBitmap g;
    ASSERT_TRUE(sPlatform->text.RasterizeGlyph(0xD55C /* 한 */, 32, g));
    ASSERT_GT(g.width, 10);
    ASSERT_GT(g.height, 10);
    EXPECT_LE(g.width, 40);
    EXPECT_LE(g.height, 40);
    // One alpha byte per pixel with no padding between rows, which is what the index in rowInk
    // below relies on.
    ASSERT_EQ(g.alpha.size(), static_cast<size_t>(g.width) * g.height);
    int inked = 0;
    // Counts pixels more than half covered. At least a sixth of the bitmap must be, which a blank
    // or very faint glyph would not reach.
    for (uint8_t a : g.alpha) inked += a > 128;
    EXPECT_GT(inked, g.width * g.height / 6) << "the glyph came out (nearly) blank";
    // Trimmed to its ink: the outer rows and columns each have some.
    const auto rowInk = [&](int y) {
        int s = 0;
        for (int x = 0; x < g.width; ++x) s += g.alpha[y * g.width + x];
        return s;
    };
    EXPECT_GT(rowInk(0), 0);
    EXPECT_GT(rowInk(g.height - 1), 0);
    const eng::FontMetrics m = sPlatform->text.Metrics(32);
    EXPECT_GT(g.bearingY, 0);
    // bearingY measures from the baseline up to the glyph's top, and that may not rise above the
    // font's ascent.
    EXPECT_LE(g.bearingY, m.ascent);
    EXPECT_GE(g.advance, 28); // Hangul is a full em wide
}

TEST_F(SdlRender, LatinGlyphsSitOnTheBaselineWithNarrowerAdvances) {
    eng::GlyphBitmap a, dot, space, hangul;
    ASSERT_TRUE(sPlatform->text.RasterizeGlyph('A', 32, a));
    ASSERT_TRUE(sPlatform->text.RasterizeGlyph('.', 32, dot));
    ASSERT_TRUE(sPlatform->text.RasterizeGlyph(' ', 32, space));
    ASSERT_TRUE(sPlatform->text.RasterizeGlyph(0xAC00 /* 가 */, 32, hangul));
    EXPECT_LT(a.advance, hangul.advance);
    // 'A' rests on the baseline (Nanum's bold cut dips a pixel or two); '.' is a small mark on it.
    EXPECT_NEAR(a.bearingY - a.height, 0, 2);
    EXPECT_LT(dot.height, a.height / 3);
    EXPECT_LT(dot.bearingY, a.bearingY / 3);
    EXPECT_GT(dot.bearingX, 0);
    // A space succeeds with an empty bitmap: there is nothing to draw, but its advance still moves
    // the pen.
    EXPECT_EQ(space.width, 0);
    EXPECT_TRUE(space.alpha.empty());
    EXPECT_GT(space.advance, 0);
}

TEST_F(SdlRender, FontMetricsGrowWithSizeAndMissingGlyphsAreRefused) {
    const eng::FontMetrics small = sPlatform->text.Metrics(16), big = sPlatform->text.Metrics(48);
    EXPECT_GT(small.ascent, 0);
    EXPECT_GT(small.descent, 0);
    EXPECT_GE(small.lineHeight, small.ascent + small.descent);
    // 48 is three times 16. The ascents are rounded separately and the small one is then tripled,
    // hence the tolerance.
    EXPECT_NEAR(big.ascent, 3 * small.ascent, 3);
    eng::GlyphBitmap g;
    // A character the font lacks, like a size of zero, is reported as false, unlike the space,
    // which is a success with no pixels.
    EXPECT_FALSE(sPlatform->text.RasterizeGlyph(0x1F680 /* rocket emoji, not in Nanum */, 32, g));
    EXPECT_FALSE(sPlatform->text.RasterizeGlyph('A', 0, g));
}

// Events ----------------------------------------------------------------------------------

TEST_F(SdlRender, LeftMouseIsTouchZeroAndMovesOnlyWhilePressed) {
    using ES = eng::SdlEventSource;
    // Six notices go in and three events come out: both hovering moves and the second release must
    // vanish. They pass through SDL's queue, so the translation is tested along with the
    // filtering.
    ES::PushMouseMotion(5, 5, false); // hovering: no touch
    ES::PushMouseButton(true, 10, 20);
    ES::PushMouseMotion(30, 40, true);
    ES::PushMouseButton(false, 30, 40);
    ES::PushMouseButton(false, 30, 40); // a second up without a down
    ES::PushMouseMotion(50, 50, false);
    const auto ev = PollAll();
    ASSERT_EQ(ev.size(), 3u);
    EXPECT_EQ(ev[0].type, Type::TouchDown);
    // Id 0 is kept for the mouse; fingers start at 1, so the two cannot be confused.
    EXPECT_EQ(ev[0].id, 0);
    EXPECT_FLOAT_EQ(ev[0].x, 10);
    EXPECT_FLOAT_EQ(ev[0].y, 20);
    EXPECT_EQ(ev[1].type, Type::TouchMove);
    EXPECT_FLOAT_EQ(ev[1].x, 30);
    EXPECT_EQ(ev[2].type, Type::TouchUp);
}

TEST_F(SdlRender, FingersGetSmallIdsFromOneAndPixelPositions) {
    using ES = eng::SdlEventSource;
    // Finger positions arrive as fractions of the window, so 0.5, 0.5 becomes pixel 160, 90.
    ES::PushFinger(Type::TouchDown, 9001, 0.5f, 0.5f);
    ES::PushFinger(Type::TouchDown, 77, 0.25f, 1.0f);
    ES::PushFinger(Type::TouchMove, 9001, 0.75f, 0.5f);
    ES::PushFinger(Type::TouchUp, 9001, 0.75f, 0.5f);
    // Finger 77 still holds id 2, so the new one takes id 1, which finger 9001 has just given
    // back.
    ES::PushFinger(Type::TouchDown, 4242, 0.0f, 0.0f); // takes the freed id
    ES::PushFinger(Type::TouchMove, 555, 0.1f, 0.1f);  // never landed: ignored
    const auto ev = PollAll();
    // Six pushes make five events, because the move of a finger that never went down is dropped.
    ASSERT_EQ(ev.size(), 5u);
    EXPECT_EQ(ev[0].id, 1);
    EXPECT_FLOAT_EQ(ev[0].x, kW * 0.5f);
    EXPECT_FLOAT_EQ(ev[0].y, kH * 0.5f);
    EXPECT_EQ(ev[1].id, 2);
    EXPECT_FLOAT_EQ(ev[1].y, static_cast<float>(kH));
    EXPECT_EQ(ev[2].type, Type::TouchMove);
    EXPECT_FLOAT_EQ(ev[2].x, kW * 0.75f);
    EXPECT_EQ(ev[3].type, Type::TouchUp);
    EXPECT_EQ(ev[3].id, 1);
    EXPECT_EQ(ev[4].type, Type::TouchDown);
    EXPECT_EQ(ev[4].id, 1);
    // Lifts the two fingers still down. The event source is shared between tests and would
    // otherwise keep their ids taken.
    ES::PushFinger(Type::TouchUp, 77, 0, 0);
    ES::PushFinger(Type::TouchUp, 4242, 0, 0);
    PollAll();
}

TEST_F(SdlRender, KeysMapToEngineKeysAndRepeatsAreDropped) {
    using eng::Key;
    // The strings are SDL's own names for the keys.
    const std::pair<const char*, Key> table[] = {
        {"W", Key::W},
        {"A", Key::A},
        {"S", Key::S},
        {"D", Key::D},
        {"Up", Key::Up},
        {"Down", Key::Down},
        {"Left", Key::Left},
        {"Right", Key::Right},
        {"Space", Key::Space},
        {"Escape", Key::Escape},
        {"AC Back", Key::Back},
        {"Return", Key::Enter},
        {"Backspace", Key::Backspace},
        {"F11", Key::F11},
    };
    for (const auto& [name, key] : table) {
        eng::SdlEventSource::PushKey(true, name);
        // A held key repeats. Of the three pushes only the first press and the release may come
        // through.
        eng::SdlEventSource::PushKey(true, name, /*repeat=*/true);
        eng::SdlEventSource::PushKey(false, name);
        const auto ev = PollAll();
        ASSERT_EQ(ev.size(), 2u) << name;
        EXPECT_EQ(ev[0].type, Type::KeyDown) << name;
        EXPECT_EQ(ev[0].key, key) << name;
        EXPECT_EQ(ev[1].type, Type::KeyUp) << name;
    }
    // A key without an engine counterpart makes no event at all, not one with an unknown key.
    eng::SdlEventSource::PushKey(true, "Q"); // not a game key
    EXPECT_TRUE(PollAll().empty());
}

TEST_F(SdlRender, TextResizePauseResumeAndQuit) {
    using ES = eng::SdlEventSource;
    using WC = ES::WindowChange;
    ES::PushText("한글 ok");
    ES::PushWindowChange(sPlatform->window(), WC::Resized, kW, kH);
    // Minimizing and entering the background both mean pause, and the two returns both mean
    // resume. Each pair must make one event, so seven notices become five.
    ES::PushWindowChange(sPlatform->window(), WC::Minimized);
    ES::PushWindowChange(sPlatform->window(), WC::EnterBackground); // the same pause, once
    ES::PushWindowChange(sPlatform->window(), WC::EnterForeground);
    ES::PushWindowChange(sPlatform->window(), WC::Restored);
    ES::PushQuit();
    const auto ev = PollAll();
    ASSERT_EQ(ev.size(), 5u);
    EXPECT_EQ(ev[0].type, Type::Text);
    EXPECT_EQ(ev[0].text, "한글 ok");
    EXPECT_EQ(ev[1].type, Type::Resize);
    EXPECT_FLOAT_EQ(ev[1].x, static_cast<float>(kW)); // the renderer's output size, in pixels
    EXPECT_FLOAT_EQ(ev[1].y, static_cast<float>(kH));
    EXPECT_EQ(ev[2].type, Type::Pause);
    EXPECT_EQ(ev[3].type, Type::Resume);
    EXPECT_EQ(ev[4].type, Type::Quit);
}

// Audio, clock, shell ---------------------------------------------------------------------

TEST_F(SdlRender, AudioDevicePullsStereoFloatFramesFromTheMixer) {
    // The callback runs on the audio device's own thread, so what it shares with the test has to
    // be atomic.
    std::atomic<long long> frames{0};
    std::atomic<bool> zeroed{true};
    eng::SdlAudioDevice& audio = sPlatform->audio;
    // n counts stereo frames, so the buffer holds 2 × n floats. The callback only reads them, to
    // see in what state the buffer is handed over.
    if (!audio.Open(48000, [&](float* out, int n) {
            for (int i = 0; i < 2 * n; ++i) zeroed = zeroed && out[i] == 0.0f;
            frames += n;
        }))
        GTEST_SKIP() << "no audio driver";
    EXPECT_EQ(audio.sampleRate(), 48000);
    // Waits at most 100 × 10 ms, one second, for the first pull, and goes on as soon as it comes.
    for (int i = 0; i < 100 && frames == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_GT(frames.load(), 0);
    EXPECT_TRUE(zeroed.load()) << "the buffer must be silence before the mixer adds to it";
    audio.Lock(); // the callback cannot run in here
    // Read only after the lock is held, since a pull before that may still raise the count. At
    // 48000 frames a second the 40 ms below are worth 1920 frames, so a callback that ignored the
    // lock would be likely to show.
    const long long held = frames;
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    EXPECT_EQ(frames.load(), held);
    audio.Unlock();
    // The callback refers to local variables of this test, so the device must be closed before
    // they go out of scope.
    audio.Close();
    EXPECT_FALSE(audio.isOpen());
}

TEST_F(SdlRender, ClockSleepsCloseToTheAskedTime) {
    eng::SdlClock& clock = sPlatform->clock;
    const double t0 = clock.Now();
    clock.SleepFor(0.01);
    const double slept = clock.Now() - t0;
    // The sleep may run over but never fall short. The upper limit is loose because a busy machine
    // can wake the thread late.
    EXPECT_GE(slept, 0.01);
    EXPECT_LT(slept, 0.05);
}

TEST(SdlPlatformNoDisplay, SaysSoInsteadOfOpeningAWindowNobodyCanSee) {
    // Without X11 or Wayland and with no driver asked for, SDL would quietly fall back to its
    // off-screen driver; the player is told instead.
    const auto saved = [](const char* name) {
        const char* v = std::getenv(name);
        return v ? std::optional<std::string>(v) : std::nullopt;
    };
    const char* names[] = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY"};
    std::optional<std::string> before[3];
    for (int i = 0; i < 3; ++i) {
        before[i] = saved(names[i]);
        unsetenv(names[i]);
    }
    // A platform of its own, made after the variables are gone, so Init sees an environment with
    // no display.
    eng::SdlPlatform p;
    EXPECT_EQ(p.Init({}), eng::SdlPlatform::InitResult::NoDisplay);
    EXPECT_FALSE(p.error().empty());
    EXPECT_EQ(p.window(), nullptr);
    // Puts back what was set before, so that a platform opened by a later test finds its usual
    // display or driver. Variables that were unset stay unset.
    for (int i = 0; i < 3; ++i)
        if (before[i]) setenv(names[i], before[i]->c_str(), 1);
}

TEST(SdlShell, OnlyWebAndMailLinksAreOpened) {
    // Only these three schemes are accepted, each with something after it.
    for (const char* ok : {"https://example.org/x?y=1", "http://a.b", "mailto:someone@example.org"})
        EXPECT_TRUE(eng::SdlShell::IsOpenableLink(ok)) << ok;
    // A bare scheme without an address is refused too, along with local files, scripts, shell text
    // and other protocols.
    for (const char* bad :
         {"", "https://", "file:///etc/passwd", "javascript:alert(1)", "; rm -rf ~", "ftp://x"})
        EXPECT_FALSE(eng::SdlShell::IsOpenableLink(bad)) << bad;
}

// The opener's verdict reaches the player: one that fails or cannot start leaves a toast with the
// address, one that works leaves none, and whatever the opener prints stays out of the game's output.
TEST(SdlShell, ALinkTheSystemCannotOpenStillGivesThePlayerTheAddress) {
    const std::string url = "https://example.org/more?x=1";
    struct Case {
        const char* opener;
        bool fails;
    };
    // Ordinary commands play the opener: true succeeds silently, echo succeeds but prints the
    // address, false starts and reports failure, and the last name cannot be started at all.
    for (const Case c : {Case{"true", false}, Case{"echo", false}, Case{"false", true},
                         Case{"vantor-no-such-opener", true}}) {
        eng::SdlShell shell;
        std::vector<std::string> toasts;
        shell.SetToastHandler([&](const std::string& t) { toasts.push_back(t); });
        shell.SetLinkFailedText("No link: ");
        shell.SetLinkOpener(c.opener);
        ::testing::internal::CaptureStdout();
        // Called while stdout is captured, so anything the opener prints during its run ends up in
        // the string checked below.
        shell.OpenLink(url);
        // The opener runs on its own after OpenLink returns, and Poll picks up its result. Up to
        // 500 × 10 ms gives a slow one five seconds.
        for (int i = 0; i < 500 && shell.openersRunning() > 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            shell.Poll();
        }
        const std::string printed = ::testing::internal::GetCapturedStdout();
        EXPECT_EQ(shell.openersRunning(), 0u) << c.opener;
        // This matters most for echo, which would print the address if its output were passed on.
        EXPECT_EQ(printed, "") << c.opener;
        if (c.fails) {
            // An assert, since the next line indexes the list. Exactly one toast is wanted, not
            // one per poll.
            ASSERT_EQ(toasts.size(), 1u) << c.opener;
            EXPECT_EQ(toasts[0], "No link: " + url);
        } else {
            EXPECT_TRUE(toasts.empty()) << c.opener;
        }
    }
}

TEST_F(SdlRender, ShareTextToastsAndQuitIsRemembered) {
    eng::SdlShell& shell = sPlatform->shell;
    std::vector<std::string> toasts;
    shell.SetToastHandler([&](const std::string& t) { toasts.push_back(t); });
    shell.SetShareToastText("복사했습니다");
    shell.ShareText("Vantor.IO https://example.org");
    ASSERT_EQ(toasts.size(), 1u);
    EXPECT_EQ(toasts[0], "복사했습니다");
    // The handler refers to the local list, but the shell belongs to the shared platform and lives
    // on, so the handler must go before the test ends.
    shell.SetToastHandler(nullptr);
    EXPECT_FALSE(shell.quitRequested());
}

// The game going to the background as Android tells it: the save happens inside SDL's own
// handling of the notice (Android blocks the event loop right after), nothing moves while away,
// and the game runs on when it is back.
TEST_F(SdlRender, TheGameSavesTheMomentItGoesToTheBackgroundAndResumesOnReturn) {
    using ES = eng::SdlEventSource;
    using WC = ES::WindowChange;
    auto owned = std::make_unique<eng::MemoryPreferenceBackend>();
    // Kept before ownership moves to the store, so the test can look at what was really written
    // and not at what the store holds in memory.
    eng::MemoryPreferenceBackend* profile = owned.get();
    eng::PreferenceStore::SetDefault(std::move(owned));
    GameOptions options;
    options.assetDir = TestAssetDir();
    std::string error;
    std::unique_ptr<GameWorld> world = GameWorld::Create(options, error);
    ASSERT_TRUE(world) << error;
    AppLoop loop(sPlatform->platform(), world->scene());
    // The handler runs while the notice is being delivered, not at the next poll, which is why the
    // save can be checked right after the push.
    events().SetBackgroundHandler([&loop] { loop.PauseNow(); });
    // Two seconds of play, so the pause below meets a game that is already running.
    for (int i = 0; i < 120; ++i) ASSERT_TRUE(loop.Frame(1 / 60.0f));
    const auto stored = [profile](const char* key) {
        auto it = profile->stored().find(key);
        // -1 stands for a key that was never written and cannot be mistaken for the coins expected
        // here.
        return it == profile->stored().end() ? -1 : it->second.i;
    };
    GameManager::mUser_Coin = 4321; // earned, not yet written
    // Makes sure the amount is not in the profile yet; otherwise the check after the pause would
    // prove nothing.
    ASSERT_NE(stored("UserData_Coin"), 4321);

    ES::PushWindowChange(sPlatform->window(), WC::EnterBackground);
    // Saved already, before any poll.
    EXPECT_EQ(stored("UserData_Coin"), 4321);
    EXPECT_TRUE(loop.paused());
    const eng::AudioListener* listener = CachedManager::instance()->Camera_AudioListener;
    // The listener is held by pointer across the pause, so the same one must be enabled again
    // after the return.
    ASSERT_TRUE(listener);
    EXPECT_FALSE(listener->enabled()) << "silent in the background";

    ES::PushWindowChange(sPlatform->window(), WC::DidEnterBackground);
    const long long framesAway = loop.frames();
    // The loop is still called 30 times while away, but its frame count must stand still.
    for (int i = 0; i < 30; ++i) loop.Frame(1 / 60.0f);
    EXPECT_EQ(loop.frames(), framesAway) << "nothing moves in the background";

    ES::PushWindowChange(sPlatform->window(), WC::WillEnterForeground);
    loop.Frame(1 / 60.0f);
    // WillEnterForeground only announces the return; the loop stays paused until EnterForeground.
    EXPECT_TRUE(loop.paused()) << "only the arrival brings the game back";
    ES::PushWindowChange(sPlatform->window(), WC::EnterForeground);
    for (int i = 0; i < 10; ++i) loop.Frame(1 / 60.0f);
    EXPECT_FALSE(loop.paused());
    // All ten calls count, so the one that notices the return already runs a frame, and the 31
    // made while away are not caught up.
    EXPECT_EQ(loop.frames(), framesAway + 10);
    EXPECT_TRUE(listener->enabled());
    // The handler refers to the local loop, while the event source is shared and outlives it. Left
    // in place, a later background notice would call into a loop that no longer exists.
    events().SetBackgroundHandler(nullptr);
}

} // namespace
