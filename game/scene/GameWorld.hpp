// The whole game in one object: the scene with its managers, data, templates, arena, camera and
// screens, plus the renderer and UI event system when there is a screen to draw on. Every program
// (desktop, simulation, tests, benchmarks) builds the game through it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "game/scene/SpriteBook.hpp"

namespace eng {
class Scene;
class RenderDevice;
class TextRasterizer;
class TextureAtlas;
class Renderer;
class UIEventSystem;
} // namespace eng

struct GameOptions {
    uint64_t seed = 1;
    int aiCount = 25;     // computer aircraft; the arena, targets and coins grow with it
    std::string assetDir; // empty: the folder the build was made from
    std::string locale;   // empty: the environment's (LC_ALL, LANG)
    std::string ads;      // the local advert network: "fill" (empty), "nofill", "fail"
    std::string signIn;   // the local games services' sign-in: "ok" (empty) or "fail"
    // Where the platform stand-ins keep their files (games services, reminder, analytics); empty:
    // in memory only.
    std::string profileFolder;
    eng::RenderDevice* device = nullptr; // null: nothing is drawn (simulation, tests)
    eng::TextRasterizer* text = nullptr;
    // Paints the pictures into the atlas; without it (headless runs) objects have no pictures.
    std::function<void(eng::TextureAtlas&, SpriteBook&)> paintArt;
    // Or hands over an atlas already packed (and given `device`) and fills the book: the desktop
    // packs while its window opens. Used in place of paintArt when set.
    std::function<std::unique_ptr<eng::TextureAtlas>(SpriteBook&)> takeArt;
};

class GameWorld {
public:
    // Builds the game; on bad data files returns null and sets `error` to the one message.
    static std::unique_ptr<GameWorld> Create(const GameOptions& options, std::string& error);
    ~GameWorld();
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    eng::Scene& scene() { return *mScene; }
    eng::Renderer* renderer() { return mRenderer.get(); }
    eng::TextureAtlas* atlas() { return mAtlas.get(); }
    const SpriteBook& art() const { return mArt; }
    const GameOptions& options() const { return mOptions; }

    // One frame: input has been applied to eng::Input by the caller.
    void Tick(float seconds);

    // The largest world the programs build: four hundred times the game's, about 0.7 GB.
    static constexpr int kMaxAiCount = 10000;

    // The arena's side for a world of `aiCount` computer aircraft.
    static float MapSizeFor(int aiCount);

    // Every static of the game back to its first value; run before a world is built and after it goes.
    static void ResetGameStatics();

private:
    GameWorld() = default;
    bool Build(std::string& error);

    GameOptions mOptions;
    SpriteBook mArt;
    std::unique_ptr<eng::TextureAtlas> mAtlas;
    std::unique_ptr<eng::Scene> mScene;
    std::unique_ptr<eng::UIEventSystem> mEvents;
    std::unique_ptr<eng::Renderer> mRenderer;
};
