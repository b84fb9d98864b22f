/*
 * Stores a small set of pictures and loads it back, checking that ArtCache returns exactly what
 * was saved or else refuses the file. The fixture gives each test two pattern pictures and a path
 * inside a folder that does not exist yet, so a test that needs something at that path puts it
 * there first. The why string handed to Save and Load carries the reason for a miss, and some
 * tests check its wording.
 */
#include "game/art/ArtCache.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "support/PatternPicture.hpp"

namespace {

namespace fs = std::filesystem;

class ArtCacheTest : public testing::Test {
protected:
    void SetUp() override {
        // The process number keeps test processes running side by side out of each other's folder.
        mDir = fs::temp_directory_path() / ("vantor-artcache-" + std::to_string(getpid()));
        fs::remove_all(mDir);
        mPath = (mDir / "deeper" / "pictures.bin").string();
        mImages = {PatternPicture("a", 3, 2, 1), PatternPicture("flight/user/0_0", 5, 7, 9)};
    }
    void TearDown() override { fs::remove_all(mDir); }

    // Drops the result of Load, so a refused load shows only as an empty list and the text in why.
    std::vector<ArtImage> LoadOrEmpty(const std::string& key, std::string& why) {
        std::vector<ArtImage> out;
        ArtCache::Load(mPath, key, out, why);
        return out;
    }

    fs::path mDir;
    std::string mPath;
    std::vector<ArtImage> mImages;
};

TEST_F(ArtCacheTest, PicturesComeBackExactlyUnderTheirKeyAndTheFolderIsMade) {
    std::string why;
    ASSERT_TRUE(ArtCache::Save(mPath, "build 1", mImages, why)) << why;
    std::vector<ArtImage> back;
    ASSERT_TRUE(ArtCache::Load(mPath, "build 1", back, why)) << why;
    ASSERT_EQ(back.size(), mImages.size());
    for (size_t i = 0; i < back.size(); ++i) {
        EXPECT_EQ(back[i].name, mImages[i].name);
        EXPECT_EQ(back[i].w, mImages[i].w);
        EXPECT_EQ(back[i].h, mImages[i].h);
        EXPECT_EQ(back[i].rgba, mImages[i].rgba);
        EXPECT_EQ(back[i].pivotX, mImages[i].pivotX);
        EXPECT_EQ(back[i].pivotY, mImages[i].pivotY);
        EXPECT_EQ(back[i].pixelsPerUnit, mImages[i].pixelsPerUnit);
        EXPECT_EQ(back[i].border, mImages[i].border) << "a stretched picture keeps its corners";
    }
    // No temporary file is left behind.
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(mDir / "deeper")) ++files;
    EXPECT_EQ(files, 1);
}

TEST_F(ArtCacheTest, AnotherKeyAMissingFileAndEveryDamageAreNotUsed) {
    std::string why;
    EXPECT_TRUE(LoadOrEmpty("build 1", why).empty()) << "missing file";
    ASSERT_TRUE(ArtCache::Save(mPath, "build 1", mImages, why)) << why;
    // The file is whole here and only the key differs, so the reason must speak of the build, not
    // of damage.
    EXPECT_TRUE(LoadOrEmpty("build 2", why).empty());
    EXPECT_NE(why.find("another build"), std::string::npos) << why;

    const auto original = fs::file_size(mPath);
    // Cut short at several points, and one byte flipped at several points.
    for (uintmax_t keep : {uintmax_t{0}, uintmax_t{5}, uintmax_t{40}, original / 2, original - 1}) {
        ASSERT_TRUE(ArtCache::Save(mPath, "build 1", mImages, why));
        fs::resize_file(mPath, keep);
        std::vector<ArtImage> out = {PatternPicture("untouched", 1, 1, 0)};
        EXPECT_FALSE(ArtCache::Load(mPath, "build 1", out, why)) << "cut to " << keep;
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].name, "untouched") << "a failed load leaves the output alone";
    }
    // Also the last byte summed one at a time, and the last of the words.
    for (uintmax_t at : {uintmax_t{3}, uintmax_t{20}, original / 2, original - 9,
                         (original - 8) / 32 * 32 - 1, original - 3}) {
        // Each round starts from a whole file, since the last one left it damaged. For a file of
        // 1005 bytes the last three offsets are 996, just before the final eight bytes, 991, the
        // end of the last full 32-byte block before them, and 1002, within those eight.
        ASSERT_TRUE(ArtCache::Save(mPath, "build 1", mImages, why));
        std::fstream f(mPath, std::ios::in | std::ios::out | std::ios::binary);
        f.seekg(static_cast<std::streamoff>(at));
        char c = 0;
        f.read(&c, 1);
        // The read moved the position on by one, and a file stream needs a seek between reading
        // and writing.
        f.seekp(static_cast<std::streamoff>(at));
        c = static_cast<char>(c ^ 0x40);
        f.write(&c, 1);
        // Closing flushes the changed byte to disk before Load opens the file.
        f.close();
        EXPECT_TRUE(LoadOrEmpty("build 1", why).empty()) << "flipped at " << at;
    }
}

TEST_F(ArtCacheTest, ASpecialFileIsNeverRead) {
    fs::create_directories(mDir / "deeper");
    // Opening a pipe that has no writer normally blocks, so a Load that simply opened the path
    // would hang here.
    ASSERT_EQ(mkfifo(mPath.c_str(), 0600), 0);
    std::string why;
    EXPECT_TRUE(LoadOrEmpty("build 1", why).empty());
    fs::remove(mPath);
    // Reading /dev/zero never reaches an end, and the link hides the device behind an ordinary
    // path.
    fs::create_symlink("/dev/zero", mPath);
    EXPECT_TRUE(LoadOrEmpty("build 1", why).empty());
}

// A missing file is the first start; whatever else stands in the file's way is named with the
// file, so that a cache folder set to the wrong place can be found from the log line alone.
TEST_F(ArtCacheTest, AMissReadsAsAFirstStartOnlyWhenTheFileIsMissing) {
    std::string why;
    EXPECT_TRUE(LoadOrEmpty("build 1", why).empty());
    EXPECT_EQ(why, "no cached pictures yet");

    fs::create_directories(mPath);
    EXPECT_TRUE(LoadOrEmpty("build 1", why).empty());
    EXPECT_EQ(why, "cannot read " + mPath + ": a folder, not a file");
    fs::remove(mPath);

    // A plain file now stands where the path needs a folder, so opening fails for another reason
    // than a missing file.
    std::ofstream(mDir / "deeper" / "file") << "x";
    mPath = (mDir / "deeper" / "file" / "pictures.bin").string();
    EXPECT_TRUE(LoadOrEmpty("build 1", why).empty());
    // Finding the text at position 0 makes this a prefix check; the system's own wording after it
    // is left open.
    EXPECT_EQ(why.rfind("cannot read " + mPath + ": ", 0), 0u) << why;
    EXPECT_EQ(why.find("no cached pictures"), std::string::npos) << why;
}

} // namespace
