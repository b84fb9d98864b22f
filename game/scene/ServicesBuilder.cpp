#include "game/scene/ServicesBuilder.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/core/Settings.hpp"
#include "game/input/PushButton.hpp"
#include "game/scene/GameWorld.hpp"
#include "game/scene/SceneParts.hpp"
#include "game/scene/SpriteBook.hpp"
#include "game/scene/WidgetParts.hpp"
#include "game/services/AdvertiseManager.hpp"
#include "game/services/GoogleAdManager.hpp"
#include "game/services/LocalAdNetwork.hpp"
#include "game/services/VideoAdManager.hpp"

using eng::Color;
using namespace widgets;

namespace {

// What a platform draws over the game: above every screen of it, the fade cover included.
constexpr int kPlatformCanvasOrder = 2000;

// The small "Ad" mark every advert carries in its corner.
void AdBadge(eng::SceneObject& parent, const SpriteBook& art) {
    eng::SceneObject* badge = parts::Child(parent, "AdBadge");
    parts::Rect(*badge, {0, 1}, {120, 72}, {40, -40});
    parts::Image(*badge, art.Get("ui/button"), kGold);
    eng::TextLabel* text =
        Label(*badge, "Text", "Ad", 42, {0.5f, 0.5f}, {120, 72}, {}, Color::Rgba8(30, 24, 8));
    text->shadow = false;
}

// The local network's creative: plainly a stand-in, so nobody mistakes it for a real advert.
void Creative(eng::SceneObject& parent, const char* line, float size, const SpriteBook& art) {
    Label(parent, "Brand", "LOCAL AD NETWORK", size, {0.5f, 0.5f}, {1300, size * 1.6f}, {0, size * 0.9f},
          kAccent);
    Label(parent, "Line", line, size * 0.55f, {0.5f, 0.5f}, {1300, size}, {0, -size * 0.55f}, kTextDim);
    AdBadge(parent, art);
}

LocalAdNetwork::PanelParts BuildAdPanel(eng::Scene& scene, LocalAdNetwork& network, const SpriteBook& art) {
    LocalAdNetwork::PanelParts p;
    eng::SceneObject* canvas = ScreenCanvas(scene, "Adverts", kPlatformCanvasOrder);

    // The half-screen banner in the lower-right corner; it takes the touches it covers.
    p.banner =
        Panel(*canvas, "HalfBanner", {1, 0}, {538, 448}, {-24, 24}, art, Color::Rgba8(28, 40, 86, 245));
    Creative(*p.banner, "336 x 280 banner", 46, art);

    // A full-screen advert: a dark cover that takes every touch, the creative, the countdown, the close.
    p.cover = parts::Child(*canvas, "AdCover");
    p.cover->AddComponent<eng::RectTransform>()->SetStretch();
    parts::Image(*p.cover, nullptr, Color::Rgba8(3, 5, 12), true);
    eng::SceneObject* frame =
        Panel(*p.cover, "Creative", {0.5f, 0.5f}, {1500, 720}, {0, -10}, art, Color::Rgba8(30, 44, 96));
    Creative(*frame, "An advert would play here", 110, art);
    p.title = Label(*p.cover, "Title", "", 52, {0, 1}, {900, 90}, {40, -40});
    p.title->alignment = eng::TextAlignment::MiddleLeft;
    p.title->sceneObject().GetComponent<eng::RectTransform>()->pivot = {0, 1};
    p.countdown = Label(*p.cover, "Countdown", "", 52, {0.5f, 0}, {900, 90}, {0, 95}, kGold);
    p.progress = Gauge(*p.cover, "Progress", {0.5f, 0}, {1500, 26}, {0, 52}, kGold, art);
    ::Button* close = MakeButton(*p.cover, "Close", "CLOSE", {1, 1}, {300, 130}, {-36, -30}, art,
                                 Color::Rgba8(225, 232, 245));
    close->onClick.AddListener([&network] { network.PressClose(); });
    p.close = &close->sceneObject();
    if (eng::SceneObject* text = p.close->Find("Text")) p.closeText = text->GetComponent<eng::TextLabel>();
    return p;
}

} // namespace

void ServicesBuilder::Build(eng::SceneObject& managers, const GameOptions& options, const SpriteBook& art) {
    eng::Scene& scene = managers.scene();
    const Settings* settings = scene.FindComponent<Settings>();

    eng::SceneObject* network = parts::Child(managers, "LocalAdNetwork");
    auto* local = network->AddComponent<LocalAdNetwork>();
    if (auto fill = LocalAdNetwork::ParseFill(options.ads))
        local->mFill = *fill;
    else
        eng::Log::Warning("unknown advert fill '" + options.ads + "'; adverts fill");
    local->mPanel = BuildAdPanel(scene, *local, art);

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
