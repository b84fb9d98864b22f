// Gets the game's pictures ready while the program does its other start-up work: reads them from
// the cache when it holds them under the given key, else paints them on worker threads, packs
// them into an atlas of their own, and afterwards keeps newly painted ones in the cache for the
// next start.
//
//   ArtLoader art;
//   art.Start(ArtCache::DefaultFolder() + "/pictures.bin", key);   // returns at once
//   ... open the window ...
//   auto atlas = art.TakeAtlas(device, sprites);                     // blocks until ready
//   ... after the first frame: art.StoreInBackground();
#pragma once

#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/render/Sprite.hpp"
#include "engine/render/TextureAtlas.hpp"
#include "game/art/ArtImage.hpp"

class ArtLoader {
public:
    ArtLoader() = default;
    ~ArtLoader();
    ArtLoader(const ArtLoader&) = delete;
    ArtLoader& operator=(const ArtLoader&) = delete;

    // An empty path or key paints without a cache.
    void Start(std::string cachePath, std::string key);
    // Blocks until the pictures are in the atlas. Start must have been called. Painted pictures
    // are returned (kept for the cache); cached ones went straight into the atlas, so the list
    // is empty then.
    const std::vector<ArtImage>& Wait();
    // The atlas they were packed into on the worker, given the device (call on the device's
    // thread), and their sprites by name. Once; after Wait or in its place.
    std::unique_ptr<eng::TextureAtlas> TakeAtlas(eng::RenderDevice& device,
                                                 std::unordered_map<std::string, eng::Sprite>& sprites);
    // Writes freshly painted pictures to the cache on a thread of its own; nothing when they came
    // from the cache or there is none. Call after Wait.
    void StoreInBackground();

    bool fromCache() const { return mFromCache; }
    // Why the cache was not used (empty when it was), for the log.
    const std::string& cacheMiss() const { return mMiss; }
    // Milliseconds spent reading or painting, on the worker.
    double workMs() const { return mWorkMs; }

private:
    std::string mPath, mKey;
    std::thread mWorker, mWriter;
    std::vector<ArtImage> mImages;
    // Packed on the worker while the window opens: copying 17 MB of pictures into the pages took
    // 15 ms of the first frame's time on the main thread.
    std::unique_ptr<eng::TextureAtlas> mAtlas;
    std::unordered_map<std::string, eng::Sprite> mSprites;
    size_t mCount = 0;
    bool mFromCache = false;
    std::string mMiss;
    std::string mWriteError; // set by the writer thread, read after it is joined
    double mWorkMs = 0;
};
