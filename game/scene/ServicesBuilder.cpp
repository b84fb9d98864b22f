#include "game/scene/ServicesBuilder.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "game/core/Settings.hpp"
#include "game/scene/GameWorld.hpp"
#include "game/scene/SceneParts.hpp"
#include "game/services/AdvertiseManager.hpp"
#include "game/services/GoogleAdManager.hpp"
#include "game/services/LocalAdNetwork.hpp"
#include "game/services/VideoAdManager.hpp"

void ServicesBuilder::Build(eng::SceneObject& managers, const GameOptions& options, const SpriteBook&) {
    eng::Scene& scene = managers.scene();
    const Settings* settings = scene.FindComponent<Settings>();

    eng::SceneObject* network = parts::Child(managers, "LocalAdNetwork");
    auto* local = network->AddComponent<LocalAdNetwork>();
    if (auto fill = LocalAdNetwork::ParseFill(options.ads))
        local->mFill = *fill;
    else
        eng::Log::Warning("unknown advert fill '" + options.ads + "'; adverts fill");

    eng::SceneObject* ads = parts::Child(managers, "Advertise");
    auto* google = ads->AddComponent<GoogleAdManager>();
    auto* video = ads->AddComponent<VideoAdManager>();
    auto* facade = ads->AddComponent<AdvertiseManager>();
    if (settings) {
        google->App_ID = settings->App_ID;
        google->HalfBanner_Ad_ID = settings->HalfBanner_Ad_ID;
        google->Interstitial_Ad_ID = settings->Interstitial_Ad_ID;
        google->Reward_Ad_ID = settings->Reward_Ad_ID;
        video->mGameId = settings->VideoAd_GameId;
        video->mTestMode = settings->VideoAd_TestMode;
    }
    google->mClient = local;
    video->mClient = local;
    facade->mGoogleAd = google;
    facade->mVideoAd = video;
}
