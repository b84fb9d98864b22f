/*
 * Maps real files through eng::MappedFile and compares the view with the bytes written. One test
 * follows a view through replacement of its file, a move, closing and reopening; the other goes
 * through paths that Open must refuse, each with its exact reason.
 */
#include "engine/storage/MappedFile.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

class MappedFileTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time out of each other's folder.
        mDir = fs::temp_directory_path() / ("vantor-mapped-" + std::to_string(getpid()));
        fs::remove_all(mDir);
        fs::create_directories(mDir);
    }
    void TearDown() override { fs::remove_all(mDir); }
    std::string Write(const std::string& name, const std::string& bytes) {
        const std::string path = (mDir / name).string();
        // The unnamed stream closes at the end of the statement, so the bytes are in the file
        // before the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    fs::path mDir;
};

TEST_F(MappedFileTest, SeesTheWholeFileUntilClosedAndMovesWithoutLettingGo) {
    // 12305 bytes: three blocks of 4096 and 17 more, so the view does not end on a block boundary.
    std::string bytes(3 * 4096 + 17, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 31 + 7);
    const std::string path = Write("data.bin", bytes);
    eng::MappedFile file;
    std::string why;
    // The limit equals the file's size, so a file exactly at the limit is accepted.
    ASSERT_TRUE(file.Open(path, bytes.size(), why)) << why;
    EXPECT_TRUE(file.mapped());
    ASSERT_EQ(file.bytes().size(), bytes.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.bytes().data()), bytes.size()), bytes);

    // Replaced by a rename, as the game replaces its files: the open view keeps the old content.
    const std::string next = Write("next.bin", std::string(10, 'x'));
    // The rename gives the path a new file; the mapping still refers to the old one.
    fs::rename(next, path);
    eng::MappedFile moved = std::move(file);
    EXPECT_TRUE(file.bytes().empty());
    ASSERT_EQ(moved.bytes().size(), bytes.size());
    EXPECT_EQ(moved.bytes()[bytes.size() - 1], static_cast<uint8_t>(bytes.back()));
    moved.Close();
    EXPECT_TRUE(moved.bytes().empty());

    // A moved-from object can be opened again.
    ASSERT_TRUE(file.Open(Write("empty.bin", ""), 10, why)) << why;
    EXPECT_TRUE(file.bytes().empty()) << "an empty file is an empty view";
}

TEST_F(MappedFileTest, RefusesWhatIsNotASmallEnoughRegularFile) {
    const std::string fifo = (mDir / "pipe").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        std::string path;
        size_t maxBytes;
        const char* why;
    };
    // 101 bytes is one over the limit. The pipe and /dev/zero must be refused by type, as neither
    // has a useful size to check.
    const std::vector<Case> cases = {
        {(mDir / "missing").string(), 100, "no such file"},
        {mDir.string(), 100, "a folder, not a file"},
        {fifo, 100, "a special file, not a regular one"},
        {"/dev/zero", 100, "a special file, not a regular one"},
        {Write("big.bin", std::string(101, 'b')), 100, "larger than 100 bytes"},
    };
    for (const Case& c : cases) {
        eng::MappedFile file;
        std::string why;
        EXPECT_FALSE(file.Open(c.path, c.maxBytes, why)) << c.path;
        EXPECT_EQ(why, c.why) << c.path;
        EXPECT_TRUE(file.bytes().empty()) << c.path;
    }
}

} // namespace
