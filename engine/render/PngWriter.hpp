// Writes rgba8 images as PNG files for screenshots, with no image library: the pixel data goes
// into uncompressed (stored) deflate blocks, so the files are big but trivially correct.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

class PngWriter {
public:
    // `rgba` holds height rows of width*4 bytes, top row first.
    static std::vector<uint8_t> Encode(int width, int height, const uint8_t* rgba);
    // Logs and returns false when the file cannot be written.
    static bool Write(const std::string& path, int width, int height, const uint8_t* rgba);

    static uint32_t Crc32(const uint8_t* data, size_t size, uint32_t crc = 0);
    static uint32_t Adler32(const uint8_t* data, size_t size, uint32_t adler = 1);
};

} // namespace eng
