/*
 * Checks the PNG encoder by decoding its output with a small reader written here rather than with
 * the engine's own code. The bytes pass through ReadChunks, which splits the container, then
 * InflateStored, which unwraps the zlib stream, and the rows are compared with the source pixels.
 * The reader borrows the encoder's Crc32 and Adler32, so those are first checked on their own
 * against known values.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/render/PngWriter.hpp"

using eng::PngWriter;

namespace {

uint32_t BE32(const uint8_t* p) {
    // Widening before the shift keeps a top byte of 0x80 or more out of the sign bit of an int.
    return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | p[3];
}

struct Chunk {
    std::string type;
    std::vector<uint8_t> data;
};

// Splits a PNG into chunks, checking every CRC on the way.
std::vector<Chunk> ReadChunks(const std::vector<uint8_t>& png) {
    std::vector<Chunk> out;
    size_t pos = 8;
    // A chunk takes 12 bytes besides its data: length, type and CRC, four each. The walk starts at
    // 8, past the signature.
    while (pos + 12 <= png.size()) {
        const uint32_t len = BE32(&png[pos]);
        EXPECT_LE(pos + 12 + len, png.size());
        Chunk c;
        c.type.assign(reinterpret_cast<const char*>(&png[pos + 4]), 4);
        c.data.assign(png.begin() + pos + 8, png.begin() + pos + 8 + len);
        // The CRC covers the type and the data but not the length field, hence len + 4 from the
        // type onwards.
        EXPECT_EQ(BE32(&png[pos + 8 + len]), PngWriter::Crc32(&png[pos + 4], len + 4)) << c.type;
        out.push_back(std::move(c));
        pos += 12 + len;
    }
    EXPECT_EQ(pos, png.size());
    return out;
}

// Inflates a zlib stream made only of stored blocks.
std::vector<uint8_t> InflateStored(const std::vector<uint8_t>& z) {
    EXPECT_EQ((z[0] * 256 + z[1]) % 31, 0) << "zlib header check bits";
    EXPECT_EQ(z[0] & 0x0F, 8) << "deflate method";
    std::vector<uint8_t> out;
    size_t pos = 2;
    for (bool last = false; !last;) {
        last = z[pos] & 1;
        EXPECT_EQ((z[pos] >> 1) & 3, 0) << "stored block";
        // Block lengths are little-endian, unlike PNG's own fields. The second is the complement
        // of the first, and with the flag byte they make the 5-byte block header.
        const unsigned len = z[pos + 1] | (z[pos + 2] << 8), nlen = z[pos + 3] | (z[pos + 4] << 8);
        EXPECT_EQ(len ^ 0xFFFF, nlen);
        out.insert(out.end(), z.begin() + pos + 5, z.begin() + pos + 5 + len);
        pos += 5 + len;
    }
    // The checksum is taken over the unpacked bytes, and its four bytes must end the stream.
    EXPECT_EQ(BE32(&z[pos]), PngWriter::Adler32(out.data(), out.size()));
    EXPECT_EQ(pos + 4, z.size());
    return out;
}

} // namespace

TEST(PngWriterTest, ChecksumsMatchKnownValues) {
    const char* check = "123456789";
    EXPECT_EQ(PngWriter::Crc32(reinterpret_cast<const uint8_t*>(check), 9), 0xCBF43926u);
    const char* wiki = "Wikipedia";
    EXPECT_EQ(PngWriter::Adler32(reinterpret_cast<const uint8_t*>(wiki), 9), 0x11E60398u);
}

TEST(PngWriterTest, OutputDecodesToTheSamePixels) {
    // 200 × 90 makes a raw stream above 64 KiB, so more than one stored block is needed.
    const int w = 200, h = 90;
    std::vector<uint8_t> rgba(w * h * 4);
    // Rows begin differently, for example row 0 with 0 and row 1 with 5600 mod 256 = 224, so
    // exchanging them would fail.
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7 + i / 801);
    const std::vector<uint8_t> png = PngWriter::Encode(w, h, rgba.data());

    const uint8_t signature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::memcmp(png.data(), signature, 8), 0);
    const auto chunks = ReadChunks(png);
    ASSERT_EQ(chunks.size(), 3u);
    EXPECT_EQ(chunks[0].type, "IHDR");
    ASSERT_EQ(chunks[0].data.size(), 13u);
    EXPECT_EQ(BE32(&chunks[0].data[0]), uint32_t(w));
    EXPECT_EQ(BE32(&chunks[0].data[4]), uint32_t(h));
    EXPECT_EQ(chunks[0].data[8], 8); // bit depth
    EXPECT_EQ(chunks[0].data[9], 6); // colour type RGBA
    EXPECT_EQ(chunks[1].type, "IDAT");
    EXPECT_EQ(chunks[2].type, "IEND");

    const std::vector<uint8_t> raw = InflateStored(chunks[1].data);
    // Each row has one filter byte before its pixels: 90 × 801 = 72090 bytes, more than the 65535
    // one stored block can hold.
    ASSERT_EQ(raw.size(), size_t(h) * (w * 4 + 1));
    for (int y = 0; y < h; ++y) {
        const uint8_t* row = &raw[y * (w * 4 + 1)];
        ASSERT_EQ(row[0], 0) << "filter byte of row " << y;
        ASSERT_EQ(std::memcmp(row + 1, &rgba[y * w * 4], w * 4), 0) << "row " << y;
    }
}

TEST(PngWriterTest, WriteCreatesTheFileAndReportsFailure) {
    const auto path = std::filesystem::temp_directory_path() / "vantor_png_writer_test.png";
    const uint8_t px[4] = {255, 0, 0, 255};
    ASSERT_TRUE(PngWriter::Write(path.string(), 1, 1, px));
    EXPECT_EQ(std::filesystem::file_size(path), PngWriter::Encode(1, 1, px).size());
    std::filesystem::remove(path);
    std::string logged;
    eng::Log::SetSink([&](eng::LogLevel, std::string_view m) { logged = m; });
    EXPECT_FALSE(PngWriter::Write("/nonexistent-dir/x.png", 1, 1, px));
    // The sink holds a reference to the local string, so it must be removed before the test
    // returns.
    eng::Log::SetSink(nullptr);
    EXPECT_NE(logged.find("/nonexistent-dir/x.png"), std::string::npos);
}
