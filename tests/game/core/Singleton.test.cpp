#include "game/core/Singleton.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"

// Outside any namespace, so that its name reads the same with every compiler.
struct LoneManager : Singleton<LoneManager> {};

namespace {

TEST(SingletonTest, AMissingManagerIsLoggedByItsTypeAndLookedUpAgainLater) {
    LoneManager::ResetStatics();
    std::string logged;
    eng::Log::SetSink([&](eng::LogLevel, std::string_view m) { logged += std::string(m) + "\n"; });
    eng::Scene scene;
    EXPECT_EQ(LoneManager::instance(), nullptr);
    EXPECT_NE(logged.find("Singleton null error: no LoneManager in the scene"), std::string::npos) << logged;

    // Once it exists the next call finds it.
    LoneManager* made = scene.CreateObject("Managers")->AddComponent<LoneManager>();
    EXPECT_EQ(LoneManager::instance(), made);
    eng::Log::SetSink(nullptr);
    LoneManager::ResetStatics();
}

} // namespace
