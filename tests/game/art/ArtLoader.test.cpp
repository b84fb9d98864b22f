#include "game/art/ArtLoader.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "engine/platform/headless/HeadlessRenderDevice.hpp"
#include "game/art/ArtCache.hpp"
#include "support/PatternPicture.hpp"

namespace fs = std::filesystem;

// The pictures are packed on the loader's thread before there is a device; once handed over,
// every one of them must reach the device whole, where its sprite says.
TEST(ArtLoaderTest, PicturesPackedOnTheWorkerReachTheDeviceWhereTheirSpritesSay) {
    const fs::path dir = fs::temp_directory_path() / ("vantor-artloader-" + std::to_string(getpid()));
    fs::remove_all(dir);
    const std::string path = (dir / "pictures.bin").string();
    // Large enough to need a second page, so that pages are told apart.
    const std::vector<ArtImage> images = {PatternPicture("a", 3, 2, 1), PatternPicture("big", 1500, 1500, 5),
                                          PatternPicture("second", 1200, 900, 9),
                                          PatternPicture("c", 40, 30, 3)};
    std::string why;
    ASSERT_TRUE(ArtCache::Save(path, "key", images, why)) << why;

    ArtLoader art;
    art.Start(path, "key");
    eng::HeadlessRenderDevice device;
    device.CreateTexture(4, 4); // so that the device's texture numbers are not the page numbers
    std::unordered_map<std::string, eng::Sprite> sprites;
    std::unique_ptr<eng::TextureAtlas> atlas = art.TakeAtlas(device, sprites);
    ASSERT_TRUE(art.fromCache()) << art.cacheMiss();
    ASSERT_NE(atlas, nullptr);
    EXPECT_GE(atlas->pageCount(), 2u);
    atlas->Upload();
    for (const ArtImage& img : images) {
        ASSERT_TRUE(sprites.contains(img.name)) << img.name;
        const eng::Sprite& s = sprites.at(img.name);
        EXPECT_FLOAT_EQ(s.pivot.y, 0.75f) << img.name;
        EXPECT_FLOAT_EQ(s.pixelsPerUnit, 96) << img.name;
        const auto* tex = device.FindTexture(s.texture);
        ASSERT_NE(tex, nullptr) << img.name << ": not a texture of the device";
        EXPECT_EQ(atlas->Find(img.name)->texture, s.texture) << img.name;
        const int page = atlas->pageSize();
        int wrong = 0;
        for (int y = 0; y < img.h; ++y)
            for (int x = 0; x < img.w * 4; ++x)
                wrong += tex->rgba[((s.pixelRect.y + y) * page + s.pixelRect.x) * 4 + x] !=
                         img.rgba[(static_cast<size_t>(y) * img.w) * 4 + x];
        EXPECT_EQ(wrong, 0) << img.name;
    }
    // The white block for plain quads is drawable too.
    EXPECT_NE(device.FindTexture(atlas->whiteTexture()), nullptr);
    fs::remove_all(dir);
}
