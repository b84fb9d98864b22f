// The texture ids a render device hands out for its own texture handles: ids start at 1 (0 is
// no texture), a destroyed texture's id is given to the next one, and a stale or unknown id
// reads as no handle.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/platform/RenderDevice.hpp"

namespace eng {

template <class Handle> class TextureSlots {
public:
    TextureId Add(Handle handle) {
        if (!mFree.empty()) {
            const TextureId id = mFree.back();
            mFree.pop_back();
            mHandles[id - 1] = handle;
            return id;
        }
        mHandles.push_back(handle);
        return static_cast<TextureId>(mHandles.size());
    }
    // The handle of `id`, or an empty one.
    Handle Get(TextureId id) const { return id != 0 && id <= mHandles.size() ? mHandles[id - 1] : Handle{}; }
    // Takes `id`'s handle out (for the caller to free); an empty one when there was none.
    Handle Remove(TextureId id) {
        const Handle h = Get(id);
        if (h == Handle{}) return h;
        mHandles[id - 1] = Handle{};
        mFree.push_back(id);
        return h;
    }
    // Every live handle, for freeing them all; the slots are empty afterwards.
    template <class F> void Clear(F&& free) {
        for (Handle h : mHandles)
            if (h != Handle{}) free(h);
        mHandles.clear();
        mFree.clear();
    }
    size_t count() const { return mHandles.size() - mFree.size(); }

private:
    std::vector<Handle> mHandles; // index = id - 1; freed slots hold an empty handle
    std::vector<TextureId> mFree;
};

} // namespace eng
