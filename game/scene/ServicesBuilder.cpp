#include "game/scene/ServicesBuilder.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/storage/FilePreferenceBackend.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "engine/ui/CanvasGroup.hpp"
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
#include "game/services/AnalyticsManager.hpp"
#include "game/services/AndroidBridge.hpp"
#include "game/services/GoogleAdManager.hpp"
#include "game/services/GoogleManager.hpp"
#include "game/services/JsonLinesAnalytics.hpp"
#include "game/services/LocalAdNetwork.hpp"
#include "game/services/LocalGamesServices.hpp"
#include "game/services/LocalNotifications.hpp"
#include "game/services/LocalToast.hpp"
#include "game/services/VideoAdManager.hpp"

using eng::Color;
using namespace widgets;

namespace {

// What a platform draws over the game: above every screen of it, the fade cover included.
constexpr int kPlatformCanvasOrder = 2000;

// The small "Ad" mark every advert carries in its corner.
void AdBadge(eng::SceneObject& parent, float height, const SpriteBook& art) {
    eng::SceneObject* badge = parts::Child(parent, "AdBadge");
    const eng::Vec2 size{height * 1.66f, height};
    parts::Rect(*badge, {0, 1}, size, {height * 0.55f, -height * 0.55f});
    parts::Image(*badge, art.Get("ui/button"), kGold);
    eng::TextLabel* text =
        Label(*badge, "Text", "Ad", height * 0.58f, {0.5f, 0.5f}, size, {}, Color::Rgba8(30, 24, 8));
    text->shadow = false;
}

// The local network's creative: plainly a stand-in, so nobody mistakes it for a real advert.
// Its line is the network's to word in the device's language.
eng::TextLabel* Creative(eng::SceneObject& parent, float size, const SpriteBook& art) {
    Label(parent, "Brand", "LOCAL AD NETWORK", size, {0.5f, 0.5f}, {1300, size * 1.6f}, {0, size * 0.9f},
          kAccent);
    eng::TextLabel* line =
        Label(parent, "Line", "", size * 0.55f, {0.5f, 0.5f}, {1300, size}, {0, -size * 0.55f}, kTextDim);
    AdBadge(parent, std::min(72.0f, size * 1.4f), art);
    return line;
}

LocalAdNetwork::PanelParts BuildAdPanel(eng::SceneObject* canvas, LocalAdNetwork& network,
                                        const SpriteBook& art) {
    LocalAdNetwork::PanelParts p;

    // The half-screen banner in the lower-right corner; it takes the touches it covers.
    p.banner =
        Panel(*canvas, "HalfBanner", {1, 0}, {336, 280}, {-16, 16}, art, Color::Rgba8(28, 40, 86, 245));
    p.bannerLine = Creative(*p.banner, 32, art);

    // A full-screen advert: a dark cover that takes every touch, the creative, the countdown, the close.
    p.cover = parts::Child(*canvas, "AdCover");
    p.cover->AddComponent<eng::RectTransform>()->SetStretch();
    parts::Image(*p.cover, nullptr, Color::Rgba8(3, 5, 12), true);
    eng::SceneObject* frame =
        Panel(*p.cover, "Creative", {0.5f, 0.5f}, {1500, 720}, {0, -10}, art, Color::Rgba8(30, 44, 96));
    p.line = Creative(*frame, 110, art);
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
    p.cover->SetActive(false);
    p.banner->SetActive(false);
    return p;
}

// The games platform's pages: a heading, a summary, eight rows of a mark, a title and a line, the
// page turners and the close button, all over a cover that takes every touch.
LocalGamesServices::PageParts BuildGamesPages(eng::SceneObject& canvas, LocalGamesServices& games,
                                              const SpriteBook& art) {
    LocalGamesServices::PageParts p;
    p.cover = parts::Child(canvas, "GamesServicesPage");
    p.cover->AddComponent<eng::RectTransform>()->SetStretch();
    parts::Image(*p.cover, nullptr, Color::Rgba8(6, 10, 22), true);
    p.heading = Label(*p.cover, "Heading", "", 64, {0.5f, 1}, {1100, 90}, {0, -30}, kAccent);
    p.summary = Label(*p.cover, "Summary", "", 44, {0.5f, 1}, {1100, 60}, {0, -118}, kTextDim);
    const auto row = [&](const std::string& name, eng::Vec2 size, eng::Vec2 pos) {
        LocalGamesServices::Row r;
        r.root = Panel(*p.cover, name.c_str(), {0.5f, 0.5f}, size, pos, art, Color::Rgba8(22, 34, 66));
        eng::SceneObject* mark = parts::Child(*r.root, "Mark");
        parts::Rect(*mark, {0, 0.5f}, {104, 104}, {26, 0});
        r.mark = parts::Image(*mark, art.Get("ui/button_round"), Color::Rgba8(70, 84, 110));
        // Sized for a phone held sideways, where the page is about 390 pixels tall: a long
        // translation shrinks on its line rather than spill out of the row.
        r.title = OneLine(Label(*r.root, "Title", "", 56, {0, 0.5f}, {size.x - 170, 66}, {150, 34}), 40);
        r.title->alignment = eng::TextAlignment::MiddleLeft;
        r.detail = OneLine(
            Label(*r.root, "Detail", "", 46, {0, 0.5f}, {size.x - 170, 58}, {150, -36}, kTextDim), 34);
        r.detail->alignment = eng::TextAlignment::MiddleLeft;
        return r;
    };
    // Two columns of four between the heading and the page turners, read row by row.
    for (int i = 0; i < LocalGamesServices::kRowsPerPage; ++i) {
        const float x = i % 2 == 0 ? -440.0f : 440.0f;
        const float y = 252.0f - 172.0f * static_cast<float>(i / 2);
        p.rows[static_cast<size_t>(i)] = row("Row" + std::to_string(i), {840, 160}, {x, y});
    }
    p.board = row("Board", {1200, 160}, {0, 170});
    ::Button* prev = MakeButton(*p.cover, "Prev", "<", {0.5f, 0}, {160, 130}, {-300, 40}, art);
    prev->onClick.AddListener([&games] { games.TurnPage(-1); });
    p.prev = &prev->sceneObject();
    ::Button* next = MakeButton(*p.cover, "Next", ">", {0.5f, 0}, {160, 130}, {300, 40}, art);
    next->onClick.AddListener([&games] { games.TurnPage(1); });
    p.next = &next->sceneObject();
    p.page = Label(*p.cover, "Page", "", 44, {0.5f, 0}, {300, 130}, {0, 40}, kTextDim);
    ::Button* close = MakeButton(*p.cover, "Close", "CLOSE", {1, 1}, {300, 130}, {-36, -30}, art,
                                 Color::Rgba8(225, 232, 245));
    close->onClick.AddListener([&games] { games.ClosePage(); });
    if (eng::SceneObject* text = close->sceneObject().Find("Text"))
        p.closeText = text->GetComponent<eng::TextLabel>();
    p.cover->SetActive(false);
    return p;
}

// Where a stand-in keeps its file: the profile folder, or memory when the run has none. The
// profile's own store holds the folder's lock; a copy of the game that could not get it writes
// none of these files either.
std::unique_ptr<eng::PreferenceStore> ServiceStore(const GameOptions& options, const char* fileName) {
    if (options.profileFolder.empty()) return std::make_unique<eng::PreferenceStore>();
    using Lock = eng::FilePreferenceBackend::FolderLock;
    const bool readOnly = eng::PreferenceStore::Default().backend().ReadOnly();
    return std::make_unique<eng::PreferenceStore>(std::make_unique<eng::FilePreferenceBackend>(
        options.profileFolder, fileName, readOnly ? Lock::ReadOnly : Lock::HeldByOwner));
}

void BuildGamesServices(eng::SceneObject& managers, const GameOptions& options, const Settings* settings,
                        eng::SceneObject& canvas, const SpriteBook& art) {
    eng::SceneObject* holder = parts::Child(managers, "LocalGamesServices");
    auto* games = holder->AddComponent<LocalGamesServices>();
    if (auto signIn = LocalGamesServices::ParseSignIn(options.signIn))
        games->mSignIn = *signIn;
    else
        eng::Log::Warning("unknown sign-in '" + options.signIn + "'; sign-in succeeds");
    games->SetStore(ServiceStore(options, "games_services.json"));
    // The platform is set up with the game's achievements, each under its configured id.
    for (const AchievementTable::Entry& e : AchievementTable::All()) {
        if (e.kind == AchievementTable::Kind::Leaderboard) continue;
        const std::string id = settings ? settings->GamesServiceId(std::atoi(e.key + 6)) : std::string();
        games->mAchievements.push_back({id.empty() ? e.key : id, &e});
    }
    games->mPages = BuildGamesPages(canvas, *games, art);
    if (GoogleManager* google = managers.GetComponent<GoogleManager>()) google->mClient = games;
}

// The toast: drawn after everything else on the platform's canvas, and never in the way of a touch.
void BuildToast(eng::SceneObject& canvas, const SpriteBook& art) {
    eng::SceneObject* holder = parts::Child(canvas, "Toast");
    holder->AddComponent<eng::RectTransform>()->SetStretch();
    auto* toast = holder->AddComponent<LocalToast>();
    toast->mPill = parts::Child(*holder, "Pill");
    parts::Rect(*toast->mPill, {0.5f, 0}, {1240, 120}, {0, 250});
    parts::Image(*toast->mPill, art.Get("ui/button"), Color::Rgba8(44, 48, 58));
    toast->mGroup = toast->mPill->AddComponent<eng::CanvasGroup>();
    toast->mGroup->blocksRaycasts = false;
    toast->mText = Label(*toast->mPill, "Text", "", 40, {0.5f, 0.5f}, {1180, 110}, {});
    // Two lines at most, smaller if need be: a link that would not open comes with its address.
    toast->mText->wrap = true;
    toast->mText->bestFit = true;
    toast->mText->minFontSize = 24;
    eng::Ref<LocalToast> ref(toast);
    AndroidBridge::SetToastHandler([ref](const std::string& text) {
        if (LocalToast* t = ref.Get()) t->Show(text);
    });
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
    // What the platforms draw over the game: the games pages under the adverts.
    eng::SceneObject* canvas = ScreenCanvas(scene, "Platform", kPlatformCanvasOrder);
    BuildGamesServices(managers, options, settings, *canvas, art);
    local->mPanel = BuildAdPanel(canvas, *local, art);
    BuildToast(*canvas, art);

    // Analytics go to a file of the profile folder; a second copy of the game, which writes nothing
    // there, sends them nowhere but the in-memory record.
    if (AnalyticsManager* analytics = managers.GetComponent<AnalyticsManager>();
        analytics && !options.profileFolder.empty() && !eng::PreferenceStore::Default().backend().ReadOnly())
        analytics->AddClient(std::make_unique<JsonLinesAnalytics>(options.profileFolder));

    auto* notifications = parts::Child(managers, "LocalNotifications")->AddComponent<LocalNotifications>();
    notifications->SetStore(ServiceStore(options, LocalNotifications::kFileName));
    AndroidBridge::SetNotificationClient(notifications);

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
