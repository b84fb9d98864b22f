#include <gtest/gtest.h>

#include <random>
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

TEST(TextureAtlasTest, PictureLargerThanAPageIsRefusedAndDrawsWhite) {
    eng::HeadlessRenderDevice device;
    eng::TextureAtlas atlas(device, 64);
    const auto px = Solid(64, 8, 9, 9, 9); // 64 + padding does not fit
    const eng::Sprite s = atlas.Add("Wide", 64, 8, px.data());
    EXPECT_EQ(s.pixelRect, atlas.white().pixelRect);
    EXPECT_EQ(atlas.Find("Wide"), nullptr);
}
