#include "game/art/ArtLoader.hpp"

#include <chrono>

#include "engine/core/Log.hpp"
#include "game/art/ArtBook.hpp"
#include "game/art/ArtCache.hpp"

ArtLoader::~ArtLoader() {
    if (mWorker.joinable()) mWorker.join();
    if (mWriter.joinable()) {
        mWriter.join();
        // Reported here, on the thread that made the loader: the log is not for other threads.
        if (!mWriteError.empty()) eng::Log::Warning("art: pictures not cached: " + mWriteError);
    }
}

void ArtLoader::Start(std::string cachePath, std::string key) {
    mPath = std::move(cachePath);
    mKey = std::move(key);
    mWorker = std::thread([this] {
        const auto t0 = std::chrono::steady_clock::now();
        // Cached pictures go from the mapped file straight into the atlas: reading the file into
        // memory and copying each picture out of it first kept this thread faulting in fresh
        // pages for 18 MB twice over, which slowed the window opening beside it by about 15 ms.
        eng::MappedFile file;
        std::vector<ArtImageView> cached;
        if (mPath.empty() || mKey.empty())
            mMiss = "no cache folder";
        else
            mFromCache = ArtCache::Read(mPath, mKey, file, cached, mMiss);
        mAtlas = std::make_unique<eng::TextureAtlas>();
        if (mFromCache) {
            mSprites = ArtBook::LoadInto(*mAtlas, cached);
            mCount = cached.size();
        } else {
            mImages = ArtBook::DrawAllParallel();
            mSprites = ArtBook::LoadInto(*mAtlas, mImages);
            mCount = mImages.size();
        }
        mWorkMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    });
}

const std::vector<ArtImage>& ArtLoader::Wait() {
    if (mWorker.joinable()) {
        mWorker.join();
        if (mFromCache)
            eng::Log::Info("art: " + std::to_string(mCount) + " pictures read from " + mPath);
        else
            eng::Log::Info("art: " + std::to_string(mCount) + " pictures painted (" + mMiss + ")");
    }
    return mImages;
}

std::unique_ptr<eng::TextureAtlas>
ArtLoader::TakeAtlas(eng::RenderDevice& device, std::unordered_map<std::string, eng::Sprite>& sprites) {
    Wait();
    if (!mAtlas) return nullptr;
    mAtlas->Attach(device);
    sprites.clear();
    for (auto& [name, sprite] : mSprites) sprites.emplace(name, mAtlas->Bound(sprite));
    mSprites.clear();
    return std::move(mAtlas);
}

void ArtLoader::StoreInBackground() {
    if (mFromCache || mPath.empty() || mKey.empty() || mWorker.joinable() || mWriter.joinable()) return;
    // The writer reads the pictures while the game only reads them too (they are in the atlas now).
    mWriter = std::thread([this] {
        std::string why;
        if (!ArtCache::Save(mPath, mKey, mImages, why)) mWriteError = why.empty() ? "unknown" : why;
    });
}
