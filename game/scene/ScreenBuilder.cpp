/*
 * Assembles the game's screens by calling the other builders in a fixed order, and separately
 * loads the sprite tables that the game reads by flight type and grade. Build returns the intro,
 * loading and main roots, and links the intro to the hangar and battle windows once all of them
 * exist. FillSprites is not called from Build, so the caller has to run it as well.
 */
#include "game/scene/ScreenBuilder.hpp"

#include <string>

#include "engine/core/Scene.hpp"
#include "game/core/CachedManager.hpp"
#include "game/core/FlightTypes.hpp"
#include "game/scene/HangarBuilder.hpp"
#include "game/scene/HudBuilder.hpp"
#include "game/scene/SideWindowBuilder.hpp"
#include "game/scene/SpriteBook.hpp"
#include "game/scene/WidgetParts.hpp"
#include "game/scene/WindowBuilder.hpp"
#include "game/ui/UIWindowInGame.hpp"
#include "game/ui/UIWindowMain.hpp"

ScreenRefs ScreenBuilder::Build(eng::Scene& scene, const SpriteBook& art, float mapSize) {
    ScreenRefs refs;
    // The scene must already hold a CachedManager, because the result is dereferenced without a
    // check.
    CachedManager& cm = *scene.FindComponent<CachedManager>();

    refs.intro = WindowBuilder::Intro(scene);
    refs.loading = scene.CreateObject("Loading");
    refs.main = HangarBuilder::Build(scene, cm, art);

    eng::SceneObject* hud = widgets::ScreenCanvas(scene, "Hud", 20);
    // IngameCamera is read at this moment and passed on as a pointer, so it has to be assigned
    // before Build runs.
    HudBuilder::Build(*hud, cm, art, mapSize, cm.IngameCamera);
    WindowBuilder::Continue(*hud, cm, art);
    WindowBuilder::GiveUp(*hud, cm, art);
    WindowBuilder::Result(*hud, cm, art);

    // The side windows over both screens: the hangar's, and the review request over the result.
    eng::SceneObject* windows = widgets::ScreenCanvas(scene, "Windows", 25);
    SideWindowBuilder::Options(*windows, art);
    SideWindowBuilder::FreeCoin(*windows, art);
    SideWindowBuilder::Exit(*windows, cm, art);
    SideWindowBuilder::Review(*windows, art);
    SideWindowBuilder::Help(*windows, art);
    SideWindowBuilder::Trial(*windows, cm, art);
    SideWindowBuilder::Loading(*windows, art);

    WindowBuilder::FadeCover(scene, cm);

    // While the intro shows, the back key means nothing to the screens under it.
    if (auto* w = hud->GetComponentInChildren<UIWindowInGame>(true)) w->mUIIntro = refs.intro;
    if (auto* w = refs.main->GetComponentInChildren<UIWindowMain>(true)) w->mUIIntro = refs.intro;
    return refs;
}

void ScreenBuilder::FillSprites(CachedManager& cm, const SpriteBook& art) {
    for (int t = 0; t < kFlightTypeCount; ++t) {
        for (int g = 0; g < kGradeCount; ++g) {
            // The key joins type and grade: type 2 with grade 1 gives "2_1", so the user's picture
            // is looked up as "flight/user/2_1" and the rival's as "flight/ai/2_1". Both land at
            // the same FlightSpriteIndex in their own tables.
            const std::string id = std::to_string(t) + "_" + std::to_string(g);
            cm.mUserFlight_Sprite[FlightSpriteIndex(t, g)] = art.Get("flight/user/" + id);
            cm.mAIFlight_Sprite[FlightSpriteIndex(t, g)] = art.Get("flight/ai/" + id);
        }
        // Skill pictures depend on the type alone, so they are set once per type, outside the
        // grade loop.
        cm.mUserSkill_Sprite[t] = art.Get("skill/" + std::to_string(t));
        cm.mUserSkill_UnActive_Sprite[t] = art.Get("skill_off/" + std::to_string(t));
    }
    for (int t = 0; t < kFlightTypeCount; ++t) cm.mMainSkillName[t] = kFlightTypes[t].skillName;
    // Only slot 0 of each bullet table is filled here.
    cm.mUserBullet_Sprite[0] = art.Get("bullet/user");
    cm.mAIBullet_Sprite[0] = art.Get("bullet/ai");
    for (int g = 0; g < kGradeCount; ++g) cm.mFlightGrade_Sprite[g] = art.Get("grade/" + std::to_string(g));
    for (int i = 0; i < 5; ++i) cm.mScoreObject_Sprite[i] = art.Get("target/" + std::to_string(i));
    for (int i = 0; i < 2; ++i) cm.mFlight_RankIcon[i] = art.Get("rank/" + std::to_string(i));
}
