#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <utility>
#include <vector>

#include "engine/platform/headless/HeadlessRenderDevice.hpp"
#include "engine/render/TextureAtlas.hpp"

namespace {

std::vector<uint8_t> Solid(int w, int h, uint8_t r, uint8_t g, uint8_t b) {
    std::vector<uint8_t> px(w * h * 4);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = r, px[i + 1] = g, px[i + 2] = b, px[i + 3] = 255;
    return px;
}

bool Overlap(const eng::RectInt& a, const eng::RectInt& b) {
    // Including the one-pixel padding of each.
    return a.x - 1 < b.x + b.width + 1 && b.x - 1 < a.x + a.width + 1 && a.y - 1 < b.y + b.height + 1 &&
           b.y - 1 < a.y + a.height + 1;
}

} // namespace

TEST(TextureAtlasTest, PackedRectanglesNeverOverlapAndStayInsideTheirPage) {
    eng::HeadlessRenderDevice device;
    eng::TextureAtlas atlas(device, 256);
    std::mt19937 rng(3);
    std::vector<eng::Sprite> sprites{atlas.white()};
    for (int i = 0; i < 120; ++i) {
        const int w = 4 + static_cast<int>(rng() % 60), h = 4 + static_cast<int>(rng() % 60);
        const auto px = Solid(w, h, 1, 2, 3);
        sprites.push_back(atlas.Add("", w, h, px.data()));
        ASSERT_EQ(sprites.back().pixelRect.width, w);
    }
    EXPECT_GT(atlas.pageCount(), 1u) << "a full page opens another";
    for (size_t i = 0; i < sprites.size(); ++i) {
        const eng::RectInt& r = sprites[i].pixelRect;
        EXPECT_GE(r.x, 1);
        EXPECT_GE(r.y, 1);
        EXPECT_LE(r.x + r.width + 1, 256);
        EXPECT_LE(r.y + r.height + 1, 256);
        for (size_t j = i + 1; j < sprites.size(); ++j)
            if (sprites[i].texture == sprites[j].texture) {
                ASSERT_FALSE(Overlap(r, sprites[j].pixelRect)) << i << " and " << j;
            }
    }
    EXPECT_GT(atlas.occupancy(), 0.5f) << "the skyline packs mixed sizes tightly";
}

TEST(TextureAtlasTest, PixelsUvsPaddingAndUploads) {
    eng::HeadlessRenderDevice device;
    eng::TextureAtlas atlas(device, 128);
    atlas.Upload();
    const int before = device.textureUploads();
    const auto red = Solid(3, 2, 255, 0, 0);
    const eng::Sprite s = atlas.Add("Red", 3, 2, red.data());
    EXPECT_EQ(atlas.Find("Red")->pixelRect, s.pixelRect);
    EXPECT_EQ(atlas.Find("Blue"), nullptr);
    EXPECT_FLOAT_EQ(s.u0, s.pixelRect.x / 128.0f);
    EXPECT_FLOAT_EQ(s.v1, (s.pixelRect.y + 2) / 128.0f);
    EXPECT_FLOAT_EQ(s.worldSize().x, 0.03f);

    atlas.Upload();
    EXPECT_EQ(device.textureUploads(), before + 1) << "one upload of the changed region";
    atlas.Upload();
    EXPECT_EQ(device.textureUploads(), before + 1) << "nothing changed, nothing sent";
    const auto* tex = device.FindTexture(s.texture);
    ASSERT_NE(tex, nullptr);
    const auto texel = [&](int x, int y) { return tex->rgba[(y * 128 + x) * 4]; };
    EXPECT_EQ(texel(s.pixelRect.x, s.pixelRect.y), 255);
    EXPECT_EQ(texel(s.pixelRect.x - 1, s.pixelRect.y - 1), 255) << "padding repeats the edge";
    EXPECT_EQ(texel(s.pixelRect.x + 3, s.pixelRect.y + 2), 255);
    // The white texel sits on page 0 in the same texture as the sprites.
    EXPECT_EQ(atlas.whiteTexture(), s.texture);
    const eng::Vec2 w = atlas.whiteUV();
    EXPECT_EQ(tex->rgba[(static_cast<int>(w.y * 128) * 128 + static_cast<int>(w.x * 128)) * 4 + 1], 255);
}

TEST(TextureAtlasTest, EveryPixelAndItsPaddingReachTheDevice) {
    // Each texel distinct, so a row copied one pixel off or a padding taken from the wrong edge shows.
    eng::HeadlessRenderDevice device;
    eng::TextureAtlas atlas(device, 64);
    const int w = 5, h = 3;
    std::vector<uint8_t> px(w * h * 4);
    for (int i = 0; i < w * h; ++i) px[i * 4] = static_cast<uint8_t>(10 + i), px[i * 4 + 3] = 255;
    atlas.Add("Pad", 1, 1, Solid(1, 1, 1, 1, 1).data()); // so the picture does not sit at the origin
    const eng::Sprite s = atlas.Add("Grad", w, h, px.data());
    atlas.Upload();
    const auto* tex = device.FindTexture(s.texture);
    ASSERT_NE(tex, nullptr);
    for (int y = -1; y <= h; ++y)
        for (int x = -1; x <= w; ++x) {
            const int sx = std::clamp(x, 0, w - 1), sy = std::clamp(y, 0, h - 1);
            const int at = ((s.pixelRect.y + y) * 64 + s.pixelRect.x + x) * 4;
            EXPECT_EQ(tex->rgba[at], 10 + sy * w + sx) << x << "," << y;
            EXPECT_EQ(tex->rgba[at + 3], 255) << x << "," << y;
        }
}

TEST(TextureAtlasTest, PicturesAddedFarApartAreSentAloneNotAsOneBoxAroundThem) {
    // Glyphs of one frame land far apart on a page; one box around them re-sent most of the page.
    eng::HeadlessRenderDevice device;
    eng::TextureAtlas atlas(device, 512);
    // A skyline low at both edges and high between: the white block (6 with its padding) holds the
    // left edge, a picture of the same size the right one, a wall the middle.
    const auto post = Solid(4, 4, 9, 9, 9), wall = Solid(498, 298, 9, 9, 9);
    atlas.Add("Wall", 498, 298, wall.data());
    atlas.Add("Right", 4, 4, post.data());
    atlas.Upload();
    const long long before = device.uploadedTexels();
    const auto dot = Solid(4, 4, 1, 2, 3);
    const eng::Sprite a = atlas.Add("", 4, 4, dot.data());
    const eng::Sprite b = atlas.Add("", 4, 4, dot.data());
    atlas.Add("", 4, 4, dot.data());
    ASSERT_GT(std::abs(a.pixelRect.x - b.pixelRect.x), 400) << "the test needs pictures placed far apart";
    atlas.Upload();
    EXPECT_LE(device.uploadedTexels() - before, 3 * 6 * 6) << "only the three pictures and their padding";
    const auto* tex = device.FindTexture(b.texture);
    EXPECT_EQ(tex->rgba[(b.pixelRect.y * 512 + b.pixelRect.x) * 4 + 2], 3);
}

TEST(TextureAtlasTest, PackedWithoutADeviceThenAttachedDrawsTheSamePictures) {
    eng::HeadlessRenderDevice device; // outlives the atlas, which gives its textures back
    eng::TextureAtlas atlas(64);
    const auto red = Solid(40, 40, 200, 0, 0), blue = Solid(40, 40, 0, 0, 200);
    const eng::Sprite r = atlas.Add("Red", 40, 40, red.data());
    const eng::Sprite b = atlas.Add("Blue", 40, 40, blue.data()); // a second page
    atlas.Upload();                                               // nothing to send to yet
    device.CreateTexture(8, 8); // the device's numbers are not the page numbers
    atlas.Attach(device);
    atlas.Upload();
    for (const auto& [sprite, red8] : {std::pair{r, 200}, std::pair{b, 0}}) {
        const eng::Sprite bound = atlas.Bound(sprite);
        const auto* tex = device.FindTexture(bound.texture);
        ASSERT_NE(tex, nullptr);
        EXPECT_EQ(tex->rgba[(bound.pixelRect.y * 64 + bound.pixelRect.x) * 4], red8);
    }
    EXPECT_NE(atlas.Bound(r).texture, atlas.Bound(b).texture);
    EXPECT_EQ(atlas.Find("Blue")->texture, atlas.Bound(b).texture);
    EXPECT_EQ(atlas.whiteTexture(), atlas.Bound(r).texture) << "the white block shares page 0";
    // Plain opaque covers are found by their device texture; the page number is now someone else's.
    const eng::Vec2 w = atlas.whiteUV();
    EXPECT_TRUE(atlas.IsPlainWhite(atlas.whiteTexture(), w.x, w.y, w.x, w.y));
    EXPECT_FALSE(atlas.IsPlainWhite(1, w.x, w.y, w.x, w.y))
        << "texture 1 is the device's own, not the atlas's";
}

// Packed before there is a device, the last page's texture is only as tall as its pictures plus
// room for a quarter page more; pictures added later fill that room, then go to a full new page.
TEST(TextureAtlasTest, TheLastPageIsCutToItsPicturesAndRoomAndWhatFollowsStaysInside) {
    eng::HeadlessRenderDevice device;
    eng::TextureAtlas atlas(512);
    const auto big = Solid(500, 480, 10, 20, 30), small = Solid(100, 50, 40, 50, 60);
    const eng::Sprite first = atlas.Add("Big", 500, 480, big.data());
    const eng::Sprite second = atlas.Add("Small", 100, 50, small.data()); // a second page, 52 rows
    atlas.Attach(device);
    ASSERT_EQ(atlas.pageCount(), 2u);
    EXPECT_EQ(atlas.pageHeight(0), 512);
    EXPECT_EQ(atlas.pageHeight(1), 192) << "52 rows and a quarter page, to the next eighth";

    // Pictures added once attached, all different, until they spill to a third page.
    std::vector<std::pair<eng::Sprite, std::vector<uint8_t>>> later;
    for (uint8_t i = 1; atlas.pageCount() < 3; ++i) {
        auto px = Solid(90, 60, i, static_cast<uint8_t>(255 - i), 7);
        later.emplace_back(atlas.Add("", 90, 60, px.data()), std::move(px));
    }
    EXPECT_EQ(atlas.pageHeight(2), 512) << "a page made after the cut is a full one";
    atlas.Upload();

    std::vector<std::pair<eng::Sprite, std::vector<uint8_t>>> all = {{atlas.Bound(first), big},
                                                                     {atlas.Bound(second), small}};
    all.insert(all.end(), later.begin(), later.end());
    for (const auto& [s, px] : all) {
        const auto* tex = device.FindTexture(s.texture);
        ASSERT_NE(tex, nullptr);
        const eng::RectInt& r = s.pixelRect;
        ASSERT_LE(r.y + r.height + 1, tex->height) << "inside its texture, padding too";
        // The texture coordinates name the same rows on the cut page as on a full one.
        EXPECT_FLOAT_EQ(s.v0 * static_cast<float>(tex->height), static_cast<float>(r.y));
        EXPECT_FLOAT_EQ(s.v1 * static_cast<float>(tex->height), static_cast<float>(r.y + r.height));
        int wrong = 0;
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width * 4; ++x)
                wrong += tex->rgba[((r.y + y) * tex->width + r.x) * 4 + x] !=
                         px[(static_cast<size_t>(y) * r.width) * 4 + x];
        EXPECT_EQ(wrong, 0);
    }
    EXPECT_EQ(atlas.Find("Small")->v1, atlas.Bound(second).v1) << "kept by name: bound at Attach";
}

TEST(TextureAtlasTest, PictureLargerThanAPageIsRefusedAndDrawsWhite) {
    eng::HeadlessRenderDevice device;
    eng::TextureAtlas atlas(device, 64);
    const auto px = Solid(64, 8, 9, 9, 9); // 64 + padding does not fit
    const eng::Sprite s = atlas.Add("Wide", 64, 8, px.data());
    EXPECT_EQ(s.pixelRect, atlas.white().pixelRect);
    EXPECT_EQ(atlas.Find("Wide"), nullptr);
}
