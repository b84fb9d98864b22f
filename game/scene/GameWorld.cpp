/*
 * Builds a whole playable world from its options, advances it frame by frame and takes it down
 * again. Create runs Build, which resets the shared statics, loads the data, sizes the arena and
 * counts to the number of aircraft, obtains the art and then fills the scene between BeginLoad and
 * EndLoad. The order inside Build matters, as later steps use what earlier ones made. Much of the
 * game's state lives in class statics, which both Build and the destructor reset, so two worlds
 * must not be alive at once.
 */
#include "game/scene/GameWorld.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioListener.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/TriggerWorld.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/render/TextureAtlas.hpp"
#include "engine/resources/Resources.hpp"
#include "engine/ui/UIEventSystem.hpp"
#include "game/art/ArtPalette.hpp"
#include "game/core/CachedManager.hpp"
#include "game/core/CanvasManager.hpp"
#include "game/core/FreeCoinTimerManager.hpp"
#include "game/core/GameData.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameSceneManager.hpp"
#include "game/core/LanguageScript.hpp"
#include "game/field/BulletManager.hpp"
#include "game/field/CoinObjectManager.hpp"
#include "game/field/ScoreObjectManager.hpp"
#include "game/input/CameraFollowObject.hpp"
#include "game/input/CameraShake.hpp"
#include "game/input/JoystickController.hpp"
#include "game/input/MiniMap.hpp"
#include "game/scene/ArenaBuilder.hpp"
#include "game/scene/FieldTemplates.hpp"
#include "game/scene/FlightTemplates.hpp"
#include "game/scene/Layers.hpp"
#include "game/scene/SceneParts.hpp"
#include "game/scene/ScreenBuilder.hpp"
#include "game/scene/ServicesBuilder.hpp"
#include "game/services/AdvertiseManager.hpp"
#include "game/services/AnalyticsManager.hpp"
#include "game/services/AndroidBridge.hpp"
#include "game/services/GoogleManager.hpp"
#include "game/services/MultiTaskingManager.hpp"
#include "game/services/ObjectPool.hpp"
#include "game/services/PlatformNotice.hpp"
#include "game/services/ResourcesManager.hpp"
#include "game/services/SoundManager.hpp"
#include "game/ui/UIWindowManager.hpp"

// Area grows in step with the number of aircraft, hence the square root: 100 aircraft get a side
// of 600, four times the area of the 300 that 25 get. Fewer than 25 still get 300.
float GameWorld::MapSizeFor(int aiCount) {
    return 300.0f * std::sqrt(std::max(1.0f, aiCount / 25.0f));
}

// Runs before a world is built and after one is gone, so that nothing carries over between them. A
// class that gains static state has to be added here.
void GameWorld::ResetGameStatics() {
    GameManager::ResetStatics();
    GameSceneManager::ResetStatics();
    CachedManager::ResetStatics();
    CanvasManager::ResetStatics();
    StatData::ResetStatics();
    FlightStat::ResetStatics();
    Settings::ResetStatics();
    LanguageScript::ResetStatics();
    ObjectPool::ResetStatics();
    ResourcesManager::ResetStatics();
    MultiTaskingManager::ResetStatics();
    UIWindowManager::ResetStatics();
    SoundManager::ResetStatics();
    BulletManager::ResetStatics();
    ScoreObjectManager::ResetStatics();
    CoinObjectManager::ResetStatics();
    FreeCoinTimerManager::ResetStatics();
    CameraFollowObject::ResetStatics();
    CameraShake::ResetStatics();
    MiniMap::ResetStatics();
    AnalyticsManager::ResetStatics();
    AdvertiseManager::ResetStatics();
    GoogleManager::ResetStatics();
    AndroidBridge::ResetStatics();
    PlatformNotice::ResetStatics();
    JoystickController::ResetStatics();
    eng::AudioListener::ResetStatics();
    // Drops the registered templates too; their builders point into the art book of the world that
    // registered them.
    eng::Resources::Clear();
}

std::unique_ptr<GameWorld> GameWorld::Create(const GameOptions& options, std::string& error) {
    std::unique_ptr<GameWorld> w(new GameWorld());
    w->mOptions = options;
    // A failed build returns null with the reason in error. The half-built world is destroyed on
    // the way out, so the destructor has to cope with members that were never set.
    if (!w->Build(error)) return nullptr;
    return w;
}

GameWorld::~GameWorld() {
    // The renderer and the event system refer to the scene, and the renderer to the atlas as well,
    // so they go first. The statics are reset last, once no scene object is left to use them.
    mRenderer.reset();
    mEvents.reset();
    mScene.reset();
    mAtlas.reset();
    ResetGameStatics();
}

bool GameWorld::Build(std::string& error) {
    ResetGameStatics();
    eng::Random::Seed(mOptions.seed);
    eng::Time::Reset();
    // Has to follow the reset above, which covers AndroidBridge as well.
    if (!mOptions.locale.empty()) AndroidBridge::SetLocaleOverride(mOptions.locale);

    GameData data;
    // A value from Load is the error message, and the build stops before a scene exists.
    if (auto e = mOptions.assetDir.empty() ? data.Load() : data.Load(mOptions.assetDir)) {
        error = *e;
        return false;
    }
    // A larger world keeps the same density: the arena grows with the number of aircraft.
    // Kept within bounds here too: the pool sizes below multiply it.
    const int ai = std::clamp(mOptions.aiCount, 1, kMaxAiCount);
    // Measured against 25 aircraft: 50 give a scale of 2 and 140 coins. With 10 the scale is 0.4,
    // but the floors of 1 below keep the coins at 70.
    const float scale = static_cast<float>(ai) / 25.0f;
    // The map size from the data is a minimum: a small world never shrinks it.
    data.mStats.MapSize_X = std::max(data.mStats.MapSize_X, MapSizeFor(ai));
    data.mStats.MapSize_Y = std::max(data.mStats.MapSize_Y, MapSizeFor(ai));
    GameManager::mAICount = ai;
    ScoreObjectManager::mCountScale = std::max(1.0f, scale);
    CoinObjectManager::mCoinCount = static_cast<int>(70 * std::max(1.0f, scale));

    // The palette the player chose colours the pictures and every tint; the program paints with
    // the same choice (ArtPalette is shared by its painting threads, so it changes only when it must).
    if (const bool colorBlind = GameManager::StoredColorBlind();
        ArtPalette::Current().colorBlindSafe != colorBlind)
        ArtPalette::Use(ArtPalette::ForOption(colorBlind));
    // Art that is already prepared is taken if there is any; a null result falls through to a new
    // atlas painted here. Without a device neither happens, and the world runs with no atlas and
    // no renderer.
    if (mOptions.device && mOptions.takeArt) mAtlas = mOptions.takeArt(mArt);
    if (mOptions.device && !mAtlas) {
        mAtlas = std::make_unique<eng::TextureAtlas>(*mOptions.device);
        if (mOptions.paintArt) mOptions.paintArt(*mAtlas, mArt);
    }

    mScene = std::make_unique<eng::Scene>();
    eng::Scene& scene = *mScene;
    // First, so that the scene has its screen's size before anything is laid out.
    if (mOptions.device)
        mRenderer = std::make_unique<eng::Renderer>(scene, *mOptions.device, *mAtlas, mOptions.text);
    const float map = data.mStats.MapSize_X;
    eng::TriggerWorld& triggers = eng::TriggerWorld::Of(scene);
    // The bounds reach 8 units past each edge of the arena: a map of 300 gives -158 to 158.
    triggers.SetBounds({-map / 2 - 8, -map / 2 - 8}, {map / 2 + 8, map / 2 + 8}, 8.0f);
    layers::SetUpMatrix(triggers);

    scene.BeginLoad();
    data.CreateDataObjects(scene);
    FlightTemplates::Register(mArt);
    FieldTemplates::Register(mArt);

    eng::SceneObject* managers = scene.CreateObject("Managers");
    managers->AddComponent<CachedManager>();
    managers->AddComponent<CanvasManager>();
    managers->AddComponent<ObjectPool>();
    managers->AddComponent<MultiTaskingManager>();
    managers->AddComponent<ResourcesManager>();
    managers->AddComponent<SoundManager>();
    managers->AddComponent<BulletManager>();
    managers->AddComponent<ScoreObjectManager>();
    managers->AddComponent<CoinObjectManager>();
    managers->AddComponent<FreeCoinTimerManager>();
    managers->AddComponent<AnalyticsManager>();
    managers->AddComponent<GoogleManager>();
    ServicesBuilder::Build(*managers, mOptions, mArt);
    // Kept at hand because the screens it switches between are built further down.
    auto* gsm = managers->AddComponent<GameSceneManager>();

    // Camera rig: the follow object moves, the shake holder tilts, the camera looks.
    eng::SceneObject* rig = scene.CreateObject("CameraRig");
    rig->AddComponent<CameraFollowObject>();
    // The shake has a node of its own between rig and camera, so its tilt adds to the follow
    // movement instead of overwriting it.
    eng::SceneObject* shake = parts::Child(*rig, "Shake");
    shake->AddComponent<CameraShake>();
    eng::SceneObject* camObj = parts::Child(*shake, "IngameCamera");
    auto* camera = camObj->AddComponent<eng::Camera>();
    // Half the visible height: 42 world units from top to bottom, about 17 pixels a unit on a
    // 720-line screen.
    camera->orthographicSize = 21;
    camera->backgroundColor = eng::Color::Rgba8(7, 11, 24);
    auto* listener = camObj->AddComponent<eng::AudioListener>();

    // The arena: the root every battlefield object lives under.
    eng::SceneObject* arena = scene.CreateObject("InGame");
    ArenaBuilder::Build(*arena, mArt, map);

    // The camera and its listener did not exist yet when this manager was added, so they are
    // handed over now.
    CachedManager* cm = managers->GetComponent<CachedManager>();
    cm->IngameCamera = camera;
    cm->Camera_AudioListener = listener;
    ScreenRefs refs = ScreenBuilder::Build(scene, mArt, map);
    gsm->mIntroSceneObject = refs.intro;
    gsm->mLoadingSceneObject = refs.loading;
    gsm->mMainSceneObject = refs.main;
    gsm->mInGameSceneObject = arena;

    ScreenBuilder::FillSprites(*cm, mArt);

    // Managers that read the scene at their creation step go last: the profile is loaded before
    // the windows' start-up pass, whose forced close of the options saves them.
    managers->AddComponent<GameManager>();
    managers->AddComponent<UIWindowManager>();

    // Touches reach the screens in every run, so that tests can tap buttons as a player does.
    mEvents = std::make_unique<eng::UIEventSystem>(scene);
    mEvents->SetCamera(camera);
    // The renderer exists only with a device, while the event system above needs the camera in
    // either case.
    if (mRenderer) mRenderer->SetCamera(camera);
    scene.EndLoad();
    return true;
}

void GameWorld::Tick(float seconds) {
    mScene->Tick(seconds);
}
