// Gets the game's pictures ready while the program does its other start-up work: reads them from
// the cache when it holds them under the given key, else paints them on worker threads, and
// afterwards keeps newly painted ones in the cache for the next start.
//
//   ArtLoader art;
//   art.Start(ArtCache::DefaultFolder() + "/pictures.bin", key);   // returns at once
//   ... open the window ...
//   ArtBook::LoadInto(atlas, art.Wait());                            // blocks until ready
//   ... after the first frame: art.StoreInBackground();
#pragma once

#include <string>
#include <thread>
#include <vector>

#include "game/art/ArtImage.hpp"

class ArtLoader {
public:
    ArtLoader() = default;
    ~ArtLoader();
    ArtLoader(const ArtLoader&) = delete;
    ArtLoader& operator=(const ArtLoader&) = delete;

    // An empty path or key paints without a cache.
    void Start(std::string cachePath, std::string key);
    // The pictures, once ready. Start must have been called.
    const std::vector<ArtImage>& Wait();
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
    bool mFromCache = false;
    std::string mMiss;
    std::string mWriteError; // set by the writer thread, read after it is joined
    double mWorkMs = 0;
};
