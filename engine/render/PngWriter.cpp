/*
 * Builds the whole PNG in memory, then writes it in one go. Encode lays the pixels out as rows,
 * wraps them in a zlib stream of stored blocks and has PutChunk frame that with a length and a
 * CRC. Two checksums are at work: Adler32 covers the raw rows, Crc32 the chunk bytes as they stand
 * in the file.
 */
#include "engine/render/PngWriter.hpp"

#include <algorithm>
#include <array>
#include <cstdio>

#include "engine/core/Log.hpp"

namespace eng {

namespace {

// Entry n is byte n put through eight shifts, lowest bit first: 128 comes down to 1 in seven steps
// and the eighth turns it into 0xEDB88320. Built once, on first use.
const std::array<uint32_t, 256>& CrcTable() {
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

void PutBE32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back(static_cast<uint8_t>(v >> 24));
    out.push_back(static_cast<uint8_t>(v >> 16));
    out.push_back(static_cast<uint8_t>(v >> 8));
    out.push_back(static_cast<uint8_t>(v));
}

// Appends a chunk: length, type, data, CRC over type and data.
void PutChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size) {
    PutBE32(out, static_cast<uint32_t>(size));
    // An index, not a pointer, as the inserts below may move the buffer. The length stays out of
    // the CRC.
    const size_t typeAt = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + size);
    PutBE32(out, PngWriter::Crc32(out.data() + typeAt, size + 4));
}

} // namespace

// Inverting on entry undoes the inversion on return, so a result passed back as `crc` carries on
// over the next piece of data.
uint32_t PngWriter::Crc32(const uint8_t* data, size_t size, uint32_t crc) {
    const auto& t = CrcTable();
    uint32_t c = crc ^ 0xFFFFFFFFu;
    for (size_t i = 0; i < size; ++i) c = t[(c ^ data[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Reducing at every byte keeps both sums under 65521, so neither can overflow. The single byte 97
// from the default start gives a = 98 and b = 98, returned as 0x00620062.
uint32_t PngWriter::Adler32(const uint8_t* data, size_t size, uint32_t adler) {
    uint32_t a = adler & 0xFFFF, b = adler >> 16;
    for (size_t i = 0; i < size; ++i) {
        a = (a + data[i]) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

std::vector<uint8_t> PngWriter::Encode(int width, int height, const uint8_t* rgba) {
    std::vector<uint8_t> out;
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    out.insert(out.end(), kSignature, kSignature + 8);

    std::vector<uint8_t> ihdr;
    PutBE32(ihdr, static_cast<uint32_t>(width));
    PutBE32(ihdr, static_cast<uint32_t>(height));
    ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0}); // 8 bits, RGBA, deflate, adaptive filters, no interlace
    PutChunk(out, "IHDR", ihdr.data(), ihdr.size());

    // The raw stream: each row is a filter byte (0, none) and the row's pixels.
    const size_t rowBytes = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> raw;
    raw.reserve((rowBytes + 1) * height);
    for (int y = 0; y < height; ++y) {
        raw.push_back(0);
        raw.insert(raw.end(), rgba + y * rowBytes, rgba + (y + 1) * rowBytes);
    }

    std::vector<uint8_t> z;
    z.reserve(raw.size() + raw.size() / 65535 * 5 + 16);
    z.push_back(0x78); // deflate, 32 KiB window
    z.push_back(0x01); // no preset dictionary, fastest; 0x7801 is a multiple of 31
    size_t pos = 0;
    do {
        // A stored block's length has 16 bits, so 70000 raw bytes go out as 65535 and 4465.
        const size_t n = std::min<size_t>(raw.size() - pos, 65535);
        const bool last = pos + n == raw.size();
        z.push_back(last ? 1 : 0); // stored block, BFINAL on the last one
        // Low byte first, unlike the chunk fields, then the complement: 40100 (0x9CA4) gives A4 9C
        // 5B 63.
        z.push_back(static_cast<uint8_t>(n));
        z.push_back(static_cast<uint8_t>(n >> 8));
        z.push_back(static_cast<uint8_t>(~n));
        z.push_back(static_cast<uint8_t>(~n >> 8));
        z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
        pos += n;
    } while (pos < raw.size());
    PutBE32(z, Adler32(raw.data(), raw.size()));
    PutChunk(out, "IDAT", z.data(), z.size());
    PutChunk(out, "IEND", nullptr, 0);
    return out;
}

bool PngWriter::Write(const std::string& path, int width, int height, const uint8_t* rgba) {
    if (width <= 0 || height <= 0 || !rgba) {
        Log::Error("PngWriter: nothing to write to '" + path + "'");
        return false;
    }
    const std::vector<uint8_t> png = Encode(width, height, rgba);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        Log::Error("PngWriter: cannot open '" + path + "' for writing");
        return false;
    }
    const bool ok = std::fwrite(png.data(), 1, png.size(), f) == png.size();
    // fclose stands first in the test so that the file is closed even after a short write. It also
    // flushes, so a full disk may show only here.
    if (std::fclose(f) != 0 || !ok) {
        Log::Error("PngWriter: writing '" + path + "' failed");
        return false;
    }
    return true;
}

} // namespace eng
