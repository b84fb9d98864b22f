/*
 * Writes and reads small wave files in the temporary folder to check that float samples survive a
 * round trip, that 16-bit samples are scaled to floats, and that unusable input is refused with an
 * error text. The expected sizes and values follow from the bytes and samples given here.
 */
#include "engine/audio/WavFile.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace eng {
namespace {

std::string TempPath(const char* name) {
    return (std::filesystem::temp_directory_path() / (std::string("vantor-wav-") + name)).string();
}

TEST(WavFile, WrittenInPiecesReadsBackExactly) {
    const std::string path = TempPath("pieces.wav");
    // Write counts frames, not floats: four stereo floats are 2 frames and the last two are 1. The
    // value -1.5 would show clipping, and 1e-7 would vanish if rounded to 16 bits.
    std::vector<float> first = {0.5f, -0.5f, 0.25f, -1.5f}, second = {1e-7f, 0};
    {
        WavFile::Writer w;
        ASSERT_TRUE(w.Open(path, 44100, 2));
        w.Write(first.data(), 2);
        w.Write(second.data(), 1);
        EXPECT_EQ(w.frames(), 3u);
        EXPECT_TRUE(w.Close());
    }
    WavFile::Audio a;
    std::string error;
    ASSERT_TRUE(WavFile::Read(path, a, error)) << error;
    EXPECT_EQ(a.sampleRate, 44100);
    EXPECT_EQ(a.channels, 2);
    EXPECT_EQ(a.samples, (std::vector<float>{0.5f, -0.5f, 0.25f, -1.5f, 1e-7f, 0}))
        << "nothing clipped or rounded";
    // Six floats of 4 bytes after a 44-byte header make 68 bytes.
    EXPECT_EQ(std::filesystem::file_size(path), 44u + 6 * 4) << "the header's sizes were filled in";
    std::filesystem::remove(path);
}

TEST(WavFile, ReadsSixteenBitPcmAndRefusesWhatItCannotRead) {
    const std::string path = TempPath("pcm.wav");
    // A mono 16-bit file made by hand: 8 kHz, samples 16384 and -32768.
    const unsigned char bytes[] = {'R',  'I',  'F', 'F', 40,   0,    0, 0, 'W',  'A',  'V',  'E',
                                   'f',  'm',  't', ' ', 16,   0,    0, 0, 1,    0,    1,    0,
                                   0x40, 0x1f, 0,   0,   0x80, 0x3e, 0, 0, 2,    0,    16,   0,
                                   'd',  'a',  't', 'a', 4,    0,    0, 0, 0x00, 0x40, 0x00, 0x80};
    std::FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_TRUE(f);
    std::fwrite(bytes, 1, sizeof bytes, f);
    std::fclose(f);
    WavFile::Audio a;
    std::string error;
    ASSERT_TRUE(WavFile::Read(path, a, error)) << error;
    EXPECT_EQ(a.sampleRate, 8000);
    // Full scale is 32768, so 16384 / 32768 gives 0.5 and -32768 gives exactly -1.
    EXPECT_EQ(a.samples, (std::vector<float>{0.5f, -1.0f}));

    // Opening with "wb" empties the file, so nothing of the valid one is left behind the broken
    // header.
    f = std::fopen(path.c_str(), "wb");
    std::fputs("RIFF....WAVEjunk", f);
    std::fclose(f);
    EXPECT_FALSE(WavFile::Read(path, a, error));
    EXPECT_NE(error.find("only"), std::string::npos) << error;
    EXPECT_FALSE(WavFile::Read(TempPath("missing.wav"), a, error));
    std::filesystem::remove(path);
}

} // namespace
} // namespace eng
