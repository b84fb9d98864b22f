/*
 * Streams interleaved float samples to a WAV file and reads whole WAV files back as floats. Open
 * puts down a header with zero sizes, Write appends samples and counts frames, and Close returns
 * to the start to write the header again with the final count. A failed write only sets a flag,
 * which Close reports. Header numbers go through byte shifts, so the file is little-endian on any
 * host. Read loads the whole file, walks its chunks and changes the output only once the format is
 * accepted.
 */
#include "engine/audio/WavFile.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "engine/core/Log.hpp"

namespace eng {
namespace {

constexpr uint16_t kPcm = 1, kFloat = 3;
// 12 bytes of RIFF and WAVE, 24 of the format chunk and 8 heading the data chunk; the samples
// follow directly.
constexpr long kHeaderSize = 44;

void Put16(uint8_t* p, uint16_t v) {
    p[0] = static_cast<uint8_t>(v);
    p[1] = static_cast<uint8_t>(v >> 8);
}
void Put32(uint8_t* p, uint32_t v) {
    for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}
uint16_t Get16(const uint8_t* p) {
    return static_cast<uint16_t>(p[0] | p[1] << 8);
}
uint32_t Get32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

// The RIFF size leaves out its own first 8 bytes, hence 36 more than the data. 100 stereo frames
// give 100 * 2 * 4 = 800 data bytes and a RIFF size of 836.
void Header(uint8_t* h, int rate, int channels, size_t frames) {
    const auto data = static_cast<uint32_t>(frames * static_cast<size_t>(channels) * 4);
    std::memcpy(h, "RIFF", 4);
    Put32(h + 4, 36 + data);
    std::memcpy(h + 8, "WAVEfmt ", 8);
    Put32(h + 16, 16);
    Put16(h + 20, kFloat);
    Put16(h + 22, static_cast<uint16_t>(channels));
    Put32(h + 24, static_cast<uint32_t>(rate));
    Put32(h + 28, static_cast<uint32_t>(rate * channels * 4));
    Put16(h + 32, static_cast<uint16_t>(channels * 4));
    Put16(h + 34, 32);
    std::memcpy(h + 36, "data", 4);
    Put32(h + 40, data);
}

bool LittleEndian() {
    const uint16_t one = 1;
    uint8_t first;
    std::memcpy(&first, &one, 1);
    return first == 1;
}

} // namespace

bool WavFile::Writer::Open(const std::string& path, int sampleRate, int channels) {
    // Finishes a file still open, so that it gets its sizes before the members are reused for the
    // new one.
    Close();
    mPath = path;
    mChannels = channels;
    mFrames = 0;
    mFailed = false;
    mFile = std::fopen(path.c_str(), "wb");
    if (!mFile) {
        Log::Error("WavFile: cannot write " + path);
        return false;
    }
    mRate = sampleRate;
    uint8_t h[kHeaderSize];
    Header(h, sampleRate, channels, 0); // written again with the sizes at Close
    mFailed = std::fwrite(h, 1, sizeof h, mFile) != sizeof h;
    return !mFailed;
}

void WavFile::Writer::Write(const float* interleaved, size_t frames) {
    if (!mFile || frames == 0) return;
    const size_t n = frames * static_cast<size_t>(mChannels);
    // Here floats in memory already have the file's byte order, so the block goes out in one call;
    // other hosts turn each sample's bits into bytes.
    if (LittleEndian()) {
        mFailed |= std::fwrite(interleaved, sizeof(float), n, mFile) != n;
    } else {
        for (size_t i = 0; i < n; ++i) {
            uint32_t bits;
            std::memcpy(&bits, interleaved + i, 4);
            uint8_t b[4];
            Put32(b, bits);
            mFailed |= std::fwrite(b, 1, 4, mFile) != 4;
        }
    }
    mFrames += frames;
}

bool WavFile::Writer::Close() {
    // With no file open, a repeated Close gives the earlier result again.
    if (!mFile) return !mFailed;
    std::FILE* f = mFile;
    mFile = nullptr;
    uint8_t h[kHeaderSize];
    Header(h, mRate, mChannels, mFrames);
    mFailed |= std::fseek(f, 0, SEEK_SET) != 0 || std::fwrite(h, 1, sizeof h, f) != sizeof h;
    // Closing flushes buffered samples, so a write error may show up only here.
    mFailed |= std::fclose(f) != 0;
    if (mFailed) Log::Error("WavFile: writing " + mPath + " failed");
    return !mFailed;
}

bool WavFile::Read(const std::string& path, Audio& out, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        error = "cannot open " + path;
        return false;
    }
    std::vector<uint8_t> bytes;
    uint8_t buffer[65536];
    for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;)
        bytes.insert(bytes.end(), buffer, buffer + n);
    std::fclose(f);
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = path + " is not a WAV file";
        return false;
    }
    uint16_t format = 0, channels = 0, bits = 0;
    uint32_t rate = 0;
    const uint8_t* data = nullptr;
    size_t dataSize = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint8_t* chunk = bytes.data() + at;
        const size_t size = Get32(chunk + 4);
        const size_t body = at + 8;
        // A chunk that claims more than the file holds is cut to the bytes present.
        const size_t available = std::min(size, bytes.size() - body);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && available >= 16) {
            format = Get16(chunk + 8);
            channels = Get16(chunk + 10);
            rate = Get32(chunk + 12);
            bits = Get16(chunk + 22);
            // The extensible form keeps the real format code in the first two bytes of its
            // subformat, 24 bytes into the chunk body.
            if (format == 0xFFFE && available >= 26) format = Get16(chunk + 32); // the extensible form
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Only noted here and decoded after the walk, so the format chunk may also come later.
            data = bytes.data() + body;
            dataSize = available;
        }
        // Chunks are padded to an even length: a body of 5 bytes moves on by 8 + 5 + 1 = 14.
        at = body + size + (size & 1);
    }
    const bool floats = format == kFloat && bits == 32, shorts = format == kPcm && bits == 16;
    if (!data || (!floats && !shorts) || channels < 1 || channels > 2 || rate == 0) {
        error = path + ": only 32-bit float or 16-bit PCM WAV with one or two channels is read";
        return false;
    }
    out.sampleRate = static_cast<int>(rate);
    out.channels = channels;
    const size_t width = floats ? 4 : 2;
    // Drops an incomplete last frame: 11 bytes of 16-bit stereo hold 5 samples, kept as 4.
    const size_t n = dataSize / width / channels * channels;
    out.samples.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const uint8_t* p = data + i * width;
        if (floats) {
            const uint32_t b = Get32(p);
            std::memcpy(&out.samples[i], &b, 4);
        } else {
            // The signed cast restores negative values: -32768 becomes -1, and 32767 ends just
            // under 1.
            out.samples[i] = static_cast<float>(static_cast<int16_t>(Get16(p))) / 32768.0f;
        }
    }
    return true;
}

} // namespace eng
