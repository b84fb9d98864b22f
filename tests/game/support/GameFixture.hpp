// A whole game built headless with a seeded generator and an in-memory profile, stepped at a fixed
// 60 frames per second. Tests drive it as a player would: frames, injected touches and keys.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/input/Input.hpp"
#include "engine/storage/MemoryPreferenceBackend.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameSceneManager.hpp"
#include "game/core/WallClock.hpp"
#include "game/scene/GameWorld.hpp"
#include "game/ui/UIWindowMain.hpp"
#include "support/TestAssets.hpp"

class GameFixture : public ::testing::Test {
protected:
    static constexpr float kDt = 1.0f / 60.0f;

    void SetUp() override { Build({}); }
    void TearDown() override {
        world.reset();
        WallClock::ResetStatics();
    }

    // A new game over `profile` (a fresh one in memory when null), as a start of the app would.
    void Build(GameOptions options, std::unique_ptr<eng::PreferenceBackend> profile = nullptr) {
        world.reset();
        if (!profile) profile = std::make_unique<eng::MemoryPreferenceBackend>();
        eng::PreferenceStore::SetDefault(std::move(profile));
        Launch(std::move(options));
    }
    // The game closed and started again on the same profile, as after quitting.
    void Restart(GameOptions options = {}) {
        if (world) world->scene().SendApplicationQuit();
        world.reset();
        Launch(std::move(options));
    }
    void Launch(GameOptions options) {
        world.reset();
        eng::Input::Reset();
        eng::Input::SetScreenSize(1920, 1080);
        if (options.seed == 1) options.seed = 7;
        if (options.assetDir.empty()) options.assetDir = TestAssetDir();
        std::string error;
        world = GameWorld::Create(options, error);
        ASSERT_TRUE(world) << error;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            eng::Input::BeginFrame();
            world->Tick(kDt);
            if (afterFrame) afterFrame();
        }
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    // Runs until the hangar is shown (intro 2 s, then the fade in and out).
    void ToHangar() {
        for (int i = 0; i < 600 && GameSceneManager::mCurrentSceneType != GameSceneManager::Main; ++i)
            Frames(1);
        ASSERT_EQ(GameSceneManager::mCurrentSceneType, GameSceneManager::Main);
        Seconds(0.6f); // the cover fades out again
    }
    // From the hangar into a battle, with the given aircraft type.
    void StartBattle(int type = 0) {
        ToHangar();
        // The test flies `type` whether or not the profile has opened it.
        GameManager::mUser_FlightOpen[type] = true;
        GameManager::mMainFlightType = GameManager::mActor_FlightType = type;
        UIWindowMain::instance()->Btn_GameStart();
        for (int i = 0; i < 120 && !GameManager::mPlayerData; ++i) Frames(1);
        ASSERT_TRUE(GameManager::mPlayerData);
        Seconds(0.6f);
    }

    std::unique_ptr<GameWorld> world;
    // Runs after every frame: a test that plays the sound as a device would pulls it here.
    std::function<void()> afterFrame;
};
