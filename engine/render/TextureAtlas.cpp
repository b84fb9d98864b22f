#include "engine/render/TextureAtlas.hpp"

#include <algorithm>
#include <climits>

#include "engine/core/Log.hpp"
#include "engine/platform/RenderDevice.hpp"

namespace eng {

// A skyline packer: the page's free space is the area above a staircase of segments; a new
// rectangle goes where it lands lowest (then leftmost), which wastes little for mixed sizes.
struct TextureAtlas::Page {
    using Segment = SkylineSegment;
    TextureId texture = 0;
    std::vector<uint8_t> pixels;
    std::vector<Segment> skyline;
    int dirtyX0 = INT_MAX, dirtyY0 = INT_MAX, dirtyX1 = 0, dirtyY1 = 0;

    void MarkDirty(int x, int y, int w, int h) {
        dirtyX0 = std::min(dirtyX0, x);
        dirtyY0 = std::min(dirtyY0, y);
        dirtyX1 = std::max(dirtyX1, x + w);
        dirtyY1 = std::max(dirtyY1, y + h);
    }
};

TextureAtlas::TextureAtlas(RenderDevice& device, int pageSize) : mDevice(device), mPageSize(pageSize) {
    std::vector<uint8_t> white(4 * 4 * 4, 255);
    mWhite = Add("", 4, 4, white.data());
}

TextureAtlas::~TextureAtlas() {
    for (auto& p : mPages) mDevice.DestroyTexture(p->texture);
}

TextureAtlas::Page& TextureAtlas::NewPage() {
    auto p = std::make_unique<Page>();
    p->texture = mDevice.CreateTexture(mPageSize, mPageSize);
    p->pixels.assign(static_cast<size_t>(mPageSize) * mPageSize * 4, 0);
    p->skyline.push_back({0, 0, mPageSize});
    p->MarkDirty(0, 0, mPageSize, mPageSize); // clears whatever the device had
    mPages.push_back(std::move(p));
    return *mPages.back();
}

bool TextureAtlas::Place(Page& page, int w, int h, int& outX, int& outY) {
    auto& sky = page.skyline;
    int bestY = INT_MAX, bestX = 0;
    for (size_t i = 0; i < sky.size(); ++i) {
        const int x = sky[i].x;
        if (x + w > mPageSize) break;
        // The rectangle rests on the highest segment it spans.
        int y = 0;
        for (size_t j = i; j < sky.size() && sky[j].x < x + w; ++j) y = std::max(y, sky[j].y);
        if (y + h <= mPageSize && y < bestY) {
            bestY = y;
            bestX = x;
        }
    }
    if (bestY == INT_MAX) return false;
    // Raise the skyline under the new rectangle: cut the segments it covers, put one on top.
    const int x0 = bestX, x1 = bestX + w;
    mScratch.clear();
    bool inserted = false;
    for (const auto& s : sky) {
        const int s0 = s.x, s1 = s.x + s.width;
        if (s1 <= x0 || s0 >= x1) {
            mScratch.push_back(s);
            continue;
        }
        if (s0 < x0) mScratch.push_back({s0, s.y, x0 - s0});
        if (!inserted) mScratch.push_back({x0, bestY + h, w});
        inserted = true;
        if (s1 > x1) mScratch.push_back({x1, s.y, s1 - x1});
    }
    // Neighbours at the same height merge, keeping the list short.
    sky.clear();
    for (const auto& s : mScratch) {
        if (!sky.empty() && sky.back().y == s.y && sky.back().x + sky.back().width == s.x)
            sky.back().width += s.width;
        else
            sky.push_back(s);
    }
    outX = bestX;
    outY = bestY;
    return true;
}

Sprite TextureAtlas::Add(std::string_view name, int width, int height, const uint8_t* rgba) {
    const int w = width + 2, h = height + 2; // one pixel of padding on every side
    if (width <= 0 || height <= 0 || w > mPageSize || h > mPageSize || !rgba) {
        Log::Error("TextureAtlas: picture '" + std::string(name) + "' of " + std::to_string(width) + "x" +
                   std::to_string(height) + " does not fit a " + std::to_string(mPageSize) + " page");
        return mWhite;
    }
    Page* page = nullptr;
    int px = 0, py = 0;
    for (auto& p : mPages)
        if (Place(*p, w, h, px, py)) {
            page = p.get();
            break;
        }
    if (!page) {
        page = &NewPage();
        if (!Place(*page, w, h, px, py)) return mWhite; // cannot happen: the size was checked
    }
    // Copy with the edge rows and columns repeated into the padding.
    const size_t stride = static_cast<size_t>(mPageSize) * 4;
    for (int y = 0; y < h; ++y) {
        const int sy = std::clamp(y - 1, 0, height - 1);
        uint8_t* dst = page->pixels.data() + (py + y) * stride + static_cast<size_t>(px) * 4;
        const uint8_t* src = rgba + static_cast<size_t>(sy) * width * 4;
        for (int x = 0; x < w; ++x) {
            const int sx = std::clamp(x - 1, 0, width - 1);
            std::copy_n(src + sx * 4, 4, dst + x * 4);
        }
    }
    page->MarkDirty(px, py, w, h);
    mUsedArea += static_cast<long long>(w) * h;

    Sprite s;
    s.texture = page->texture;
    s.pixelRect = {px + 1, py + 1, width, height};
    const float inv = 1.0f / static_cast<float>(mPageSize);
    s.u0 = (px + 1) * inv;
    s.v0 = (py + 1) * inv;
    s.u1 = (px + 1 + width) * inv;
    s.v1 = (py + 1 + height) * inv;
    if (!name.empty()) mByName[std::string(name)] = s;
    const size_t bytes = static_cast<size_t>(width) * height * 4;
    if (std::all_of(rgba, rgba + bytes, [](uint8_t b) { return b == 255; })) mPlainWhite.push_back(s);
    return s;
}

bool TextureAtlas::IsPlainWhite(TextureId texture, float u0, float v0, float u1, float v1) const {
    if (u0 > u1) std::swap(u0, u1);
    if (v0 > v1) std::swap(v0, v1);
    // The padding repeats the edge, so the whole of the rectangle samples white.
    for (const Sprite& s : mPlainWhite)
        if (s.texture == texture && u0 >= s.u0 && u1 <= s.u1 && v0 >= s.v0 && v1 <= s.v1) return true;
    return false;
}

const Sprite* TextureAtlas::Find(std::string_view name) const {
    auto it = mByName.find(std::string(name));
    return it == mByName.end() ? nullptr : &it->second;
}

void TextureAtlas::Upload() {
    const int pitch = mPageSize * 4;
    for (auto& p : mPages) {
        if (p->dirtyX1 <= p->dirtyX0) continue;
        const uint8_t* from = p->pixels.data() + static_cast<size_t>(p->dirtyY0) * pitch + p->dirtyX0 * 4;
        mDevice.UpdateTexture(p->texture, p->dirtyX0, p->dirtyY0, p->dirtyX1 - p->dirtyX0,
                              p->dirtyY1 - p->dirtyY0, from, pitch);
        p->dirtyX0 = p->dirtyY0 = INT_MAX;
        p->dirtyX1 = p->dirtyY1 = 0;
    }
}

TextureId TextureAtlas::pageTexture(size_t i) const {
    return i < mPages.size() ? mPages[i]->texture : 0;
}

const std::vector<uint8_t>& TextureAtlas::pagePixels(size_t i) const {
    return mPages.at(i)->pixels;
}

float TextureAtlas::occupancy() const {
    if (mPages.empty()) return 0;
    return static_cast<float>(static_cast<double>(mUsedArea) /
                              (static_cast<double>(mPageSize) * mPageSize * mPages.size()));
}

} // namespace eng
