#include "game/art/ArtCache.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string_view>

namespace {

// Version 2 keeps each picture's nine-slice border; version 3 sums the file by words.
constexpr char kMagic[8] = {'V', 'N', 'T', 'R', 'A', 'R', 'T', '3'};
// Far above the real size (about 18 MB): a larger file is not ours.
constexpr long long kMaxFileBytes = 256ll << 20;
constexpr int kMaxSide = 4096;

// Finds a torn or damaged file: four FNV-1a lanes over 8-byte words, then the lanes and the last
// bytes one at a time. Each step is one-to-one in the lane's state, so a changed word always
// changes its lane. A byte at a time took about 25 ms over the whole file (one multiply waiting on
// the last), longer than the window takes to open; this takes about 2.
uint64_t Hash(const uint8_t* data, size_t size) {
    constexpr uint64_t kBasis = 1469598103934665603ull, kPrime = 1099511628211ull;
    uint64_t lane[4] = {kBasis, kBasis ^ 1, kBasis ^ 2, kBasis ^ 3};
    size_t i = 0;
    for (; i + 32 <= size; i += 32)
        for (int k = 0; k < 4; ++k) {
            uint64_t word = 0;
            std::memcpy(&word, data + i + 8 * k, 8);
            lane[k] = (lane[k] ^ word) * kPrime;
        }
    uint64_t h = kBasis ^ size;
    for (const uint64_t l : lane)
        for (int b = 0; b < 8; ++b) h = (h ^ ((l >> (8 * b)) & 0xff)) * kPrime;
    for (; i < size; ++i) h = (h ^ data[i]) * kPrime;
    return h;
}

class Writer {
public:
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const uint8_t*>(p);
        mData.insert(mData.end(), b, b + n);
    }
    void U32(uint32_t v) { Bytes(&v, sizeof v); }
    void F32(float v) { Bytes(&v, sizeof v); }
    void Text(const std::string& s) {
        U32(static_cast<uint32_t>(s.size()));
        Bytes(s.data(), s.size());
    }
    std::vector<uint8_t>& data() { return mData; }

private:
    std::vector<uint8_t> mData;
};

class Reader {
public:
    Reader(const uint8_t* data, size_t size) : mData(data), mSize(size) {}
    bool Bytes(void* p, size_t n) {
        if (n > mSize - mPos) return false;
        std::memcpy(p, mData + mPos, n);
        mPos += n;
        return true;
    }
    bool U32(uint32_t& v) { return Bytes(&v, sizeof v); }
    bool F32(float& v) { return Bytes(&v, sizeof v); }
    bool Text(std::string& s, uint32_t maxLength) {
        std::string_view v;
        if (!Text(v, maxLength)) return false;
        s.assign(v);
        return true;
    }
    // A view into the data, valid as long as the data is.
    bool Text(std::string_view& s, uint32_t maxLength) {
        uint32_t n = 0;
        if (!U32(n) || n > maxLength || n > mSize - mPos) return false;
        s = {reinterpret_cast<const char*>(mData + mPos), n};
        mPos += n;
        return true;
    }
    // The next n bytes where they lie, or nullptr when fewer are left.
    const uint8_t* Skip(size_t n) {
        if (n > mSize - mPos) return nullptr;
        const uint8_t* at = mData + mPos;
        mPos += n;
        return at;
    }
    bool done() const { return mPos == mSize; }

private:
    const uint8_t* mData;
    size_t mSize;
    size_t mPos = 0;
};

bool MakeFolders(const std::string& path) {
    for (size_t i = 1; i <= path.size(); ++i) {
        if (i < path.size() && path[i] != '/') continue;
        const std::string part = path.substr(0, i);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return true;
}

struct FileCloser {
    void operator()(std::FILE* f) const {
        if (f) std::fclose(f);
    }
};

} // namespace

std::string ArtCache::DefaultFolder() {
    if (const char* v = std::getenv("VANTOR_CACHE"); v && *v) return v;
    if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x) return std::string(x) + "/vantor";
    if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.cache/vantor";
    return {};
}

bool ArtCache::Read(const std::string& path, const std::string& key, eng::MappedFile& file,
                    std::vector<ArtImageView>& out, std::string& why) {
    eng::MappedFile opened;
    std::string openWhy;
    if (!opened.Open(path, kMaxFileBytes, openWhy)) {
        // Only a missing file is the ordinary first start; anything else in the way is named.
        why = openWhy == "no such file" ? "no cached pictures yet" : "cannot read " + path + ": " + openWhy;
        return false;
    }
    const std::span<const uint8_t> data = opened.bytes();
    if (data.size() < sizeof kMagic + 8) {
        why = "not a picture cache (too short)";
        return false;
    }
    const size_t body = data.size() - 8;
    uint64_t stored = 0;
    std::memcpy(&stored, data.data() + body, 8);
    if (std::memcmp(data.data(), kMagic, sizeof kMagic) != 0) {
        why = "not a picture cache of this version";
        return false;
    }
    if (Hash(data.data(), body) != stored) {
        why = "damaged or torn";
        return false;
    }
    Reader r(data.data() + sizeof kMagic, body - sizeof kMagic);
    std::string storedKey;
    uint32_t count = 0;
    if (!r.Text(storedKey, 4096) || storedKey != key) {
        why = "made by another build of the game";
        return false;
    }
    std::vector<ArtImageView> views;
    if (!r.U32(count) || count > 100000) {
        why = "damaged (picture count)";
        return false;
    }
    views.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        ArtImageView img;
        uint32_t w = 0, h = 0;
        if (!r.Text(img.name, 1024) || !r.U32(w) || !r.U32(h) || w == 0 || h == 0 || w > kMaxSide ||
            h > kMaxSide || !r.F32(img.pivotX) || !r.F32(img.pivotY) || !r.F32(img.pixelsPerUnit) ||
            !r.F32(img.border.left) || !r.F32(img.border.bottom) || !r.F32(img.border.right) ||
            !r.F32(img.border.top)) {
            why = "damaged (picture " + std::to_string(i) + ")";
            return false;
        }
        img.w = static_cast<int>(w);
        img.h = static_cast<int>(h);
        img.rgba = r.Skip(static_cast<size_t>(w) * h * 4);
        if (!img.rgba) {
            why = "damaged (pixels of " + std::string(img.name) + ")";
            return false;
        }
        views.push_back(img);
    }
    if (!r.done()) {
        why = "damaged (trailing bytes)";
        return false;
    }
    file = std::move(opened);
    out = std::move(views);
    return true;
}

bool ArtCache::Load(const std::string& path, const std::string& key, std::vector<ArtImage>& out,
                    std::string& why) {
    eng::MappedFile file;
    std::vector<ArtImageView> views;
    if (!Read(path, key, file, views, why)) return false;
    std::vector<ArtImage> images;
    images.reserve(views.size());
    for (const ArtImageView& v : views) images.push_back(v.Copy());
    out = std::move(images);
    return true;
}

bool ArtCache::Save(const std::string& path, const std::string& key, const std::vector<ArtImage>& images,
                    std::string& why) {
    Writer w;
    w.Bytes(kMagic, sizeof kMagic);
    w.Text(key);
    w.U32(static_cast<uint32_t>(images.size()));
    for (const ArtImage& img : images) {
        // Naming every field here stops the build when a picture gains one the cache would drop.
        const auto& [name, width, height, rgba, pivotX, pivotY, pixelsPerUnit, border] = img;
        w.Text(name);
        w.U32(static_cast<uint32_t>(width));
        w.U32(static_cast<uint32_t>(height));
        w.F32(pivotX);
        w.F32(pivotY);
        w.F32(pixelsPerUnit);
        w.F32(border.left);
        w.F32(border.bottom);
        w.F32(border.right);
        w.F32(border.top);
        w.Bytes(rgba.data(), rgba.size());
    }
    const uint64_t h = Hash(w.data().data(), w.data().size());
    w.Bytes(&h, sizeof h);

    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0 && !MakeFolders(path.substr(0, slash))) {
        why = "cannot make the folder " + path.substr(0, slash) + ": " + std::strerror(errno);
        return false;
    }
    // A name of its own for every write, so two copies of the game never write one temporary file.
    static std::atomic<unsigned> serial{0};
    const std::string temp =
        path + ".tmp." + std::to_string(getpid()) + "." + std::to_string(serial.fetch_add(1));
    std::unique_ptr<std::FILE, FileCloser> f(std::fopen(temp.c_str(), "wb"));
    if (!f) {
        why = "cannot write " + temp + ": " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(w.data().data(), 1, w.data().size(), f.get()) == w.data().size();
    const bool closed = std::fclose(f.release()) == 0;
    if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
        why = "cannot write " + path + ": " + std::strerror(errno);
        std::remove(temp.c_str());
        return false;
    }
    return true;
}
