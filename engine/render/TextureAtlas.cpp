#include "engine/render/TextureAtlas.hpp"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <new>

#include "engine/core/Assert.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/RenderDevice.hpp"

namespace eng {

// A skyline packer: the page's free space is the area above a staircase of segments; a new
// rectangle goes where it lands lowest (then leftmost), which wastes little for mixed sizes.
struct TextureAtlas::Page {
    using Segment = SkylineSegment;
    struct Free {
        void operator()(uint8_t* p) const { std::free(p); }
    };
    TextureId texture = 0;
    // Rows the page (and its texture) has: the page size, or fewer for a last page cut to fit
    // (see Attach).
    int height = 0;
    // From calloc: a page this large comes straight from the system already zeroed, so only the
    // parts pictures are copied into are ever touched (zero-filling 16 MB per page was a good part
    // of the time to the first frame).
    std::unique_ptr<uint8_t[], Free> pixels;
    std::vector<Segment> skyline;
    // What changed since the last upload, as a few rectangles: glyphs added in one frame land far
    // apart on a page, and one box around them all re-sent most of the page (33 ms on a software
    // renderer, in the middle of the first frame).
    std::vector<RectInt> dirty;

    static RectInt Box(const RectInt& a, const RectInt& b) {
        const int x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
        const int x1 = std::max(a.x + a.width, b.x + b.width), y1 = std::max(a.y + a.height, b.y + b.height);
        return {x0, y0, x1 - x0, y1 - y0};
    }

    void MarkDirty(RectInt r) {
        // Joined with any it touches, so that a run of neighbours goes as one.
        for (size_t i = 0; i < dirty.size();) {
            const RectInt& d = dirty[i];
            if (r.x <= d.x + d.width && d.x <= r.x + r.width && r.y <= d.y + d.height &&
                d.y <= r.y + r.height) {
                r = Box(r, d);
                dirty[i] = dirty.back();
                dirty.pop_back();
                i = 0; // the grown rectangle may touch one already passed
            } else {
                ++i;
            }
        }
        dirty.push_back(r);
        if (dirty.size() > kMaxDirty) {
            // Past a handful, one upload of the box around them costs less than many small ones.
            RectInt box = dirty[0];
            for (const RectInt& d : dirty) box = Box(box, d);
            dirty.assign(1, box);
        }
    }
    static constexpr size_t kMaxDirty = 32;
};

TextureAtlas::TextureAtlas(RenderDevice& device, int pageSize) : mDevice(&device), mPageSize(pageSize) {
    AddWhite();
}

TextureAtlas::TextureAtlas(int pageSize) : mPageSize(pageSize) {
    AddWhite();
}

void TextureAtlas::AddWhite() {
    std::vector<uint8_t> white(4 * 4 * 4, 255);
    mWhite = Add("", 4, 4, white.data());
}

TextureAtlas::~TextureAtlas() {
    if (mDevice)
        for (auto& p : mPages) mDevice->DestroyTexture(p->texture);
}

void TextureAtlas::Attach(RenderDevice& device) {
    if (!ENG_ASSERT(!mDevice, "atlas already has a device")) return;
    mDevice = &device;
    mPageTextures.clear();
    // The last page is made only as tall as its pictures plus a quarter page of room for what
    // comes later (glyphs), in steps of an eighth of a page: a texture costs time in proportion to its size,
    // about 6 ms a quarter page on a software renderer, and this one is made before the first
    // frame. When it fills up a full page follows, as for any other.
    if (!mPages.empty()) {
        Page& last = *mPages.back();
        int used = 0;
        for (const SkylineSegment& seg : last.skyline) used = std::max(used, seg.y);
        const int step = std::max(1, mPageSize / 8);
        last.height = std::min(mPageSize, (used + mPageSize / 4 + step - 1) / step * step);
    }
    for (auto& p : mPages) {
        p->texture = device.CreateTexture(mPageSize, p->height);
        mPageTextures.push_back(p->texture);
    }
    for (auto& [name, sprite] : mByName) sprite = Bound(sprite);
    for (Sprite& s : mPlainWhite) s = Bound(s);
    mWhite = Bound(mWhite);
}

Sprite TextureAtlas::Bound(Sprite s) const {
    if (s.texture < 1 || s.texture > mPageTextures.size()) return s;
    const Page& page = *mPages[s.texture - 1];
    s.texture = mPageTextures[s.texture - 1];
    if (page.height != mPageSize) {
        // Handed out while the page was a full one: its rows are now a larger part of the page.
        const float inv = 1.0f / static_cast<float>(page.height);
        s.v0 = static_cast<float>(s.pixelRect.y) * inv;
        s.v1 = static_cast<float>(s.pixelRect.y + s.pixelRect.height) * inv;
    }
    return s;
}

TextureAtlas::Page& TextureAtlas::NewPage() {
    auto p = std::make_unique<Page>();
    // Without a device yet, a page is named by its number (see Bound).
    p->texture =
        mDevice ? mDevice->CreateTexture(mPageSize, mPageSize) : static_cast<TextureId>(mPages.size() + 1);
    p->height = mPageSize;
    p->pixels.reset(static_cast<uint8_t*>(std::calloc(pageBytes(), 1)));
    if (!p->pixels) throw std::bad_alloc();
    p->skyline.push_back({0, 0, mPageSize});
    // Only what pictures are copied into reaches the device: the rest of a page is never sampled
    // (every rectangle carries its own padding), so it need not be cleared there.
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
        if (y + h <= page.height && y < bestY) {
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
    const size_t row = static_cast<size_t>(width) * 4;
    for (int y = 0; y < h; ++y) {
        const int sy = std::clamp(y - 1, 0, height - 1);
        uint8_t* dst = page->pixels.get() + (py + y) * stride + static_cast<size_t>(px) * 4;
        const uint8_t* src = rgba + static_cast<size_t>(sy) * row;
        std::copy_n(src, 4, dst);
        std::copy_n(src, row, dst + 4);
        std::copy_n(src + row - 4, 4, dst + 4 + row);
    }
    page->MarkDirty({px, py, w, h});
    mUsedArea += static_cast<long long>(w) * h;

    Sprite s;
    s.texture = page->texture;
    s.pixelRect = {px + 1, py + 1, width, height};
    const float inv = 1.0f / static_cast<float>(mPageSize);
    const float invRows = 1.0f / static_cast<float>(page->height);
    s.u0 = (px + 1) * inv;
    s.v0 = (py + 1) * invRows;
    s.u1 = (px + 1 + width) * inv;
    s.v1 = (py + 1 + height) * invRows;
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
    if (!mDevice) return;
    const int pitch = mPageSize * 4;
    for (auto& p : mPages) {
        for (const RectInt& r : p->dirty) {
            const uint8_t* from =
                p->pixels.get() + static_cast<size_t>(r.y) * pitch + static_cast<size_t>(r.x) * 4;
            mDevice->UpdateTexture(p->texture, r.x, r.y, r.width, r.height, from, pitch);
        }
        p->dirty.clear();
    }
}

TextureId TextureAtlas::pageTexture(size_t i) const {
    return i < mPages.size() ? mPages[i]->texture : 0;
}

int TextureAtlas::pageHeight(size_t i) const {
    return i < mPages.size() ? mPages[i]->height : 0;
}

std::span<const uint8_t> TextureAtlas::pagePixels(size_t i) const {
    const Page& p = *mPages.at(i);
    return {p.pixels.get(), static_cast<size_t>(mPageSize) * p.height * 4};
}

float TextureAtlas::occupancy() const {
    double area = 0;
    for (const auto& p : mPages) area += static_cast<double>(mPageSize) * p->height;
    return area > 0 ? static_cast<float>(static_cast<double>(mUsedArea) / area) : 0.0f;
}

} // namespace eng
