/*
 * Drives the game towards one named screen, a small step per frame, and reports when that screen
 * is up. Step looks afresh at the current scene and the open windows on each call; the members
 * remember only what must happen once or be timed. Hangar targets are tested first, then battle
 * ones, then those that need the battle to end, so a target returns before the code that would
 * carry the game past it.
 */
#include "app/common/StartScreenDirector.hpp"

#include "engine/core/SceneObject.hpp"
#include "engine/core/Time.hpp"
#include "game/aircraft/Flight_User.hpp"
#include "game/core/CachedManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameSceneManager.hpp"
#include "game/core/StatData.hpp"
#include "game/scene/BotPilot.hpp"
#include "game/scene/ServiceScreens.hpp"
#include "game/services/LocalAdNetwork.hpp"
#include "game/ui/FadeUI.hpp"
#include "game/ui/UIWindowContinueMsg.hpp"
#include "game/ui/UIWindowMain.hpp"
#include "game/ui/UIWindowManager.hpp"
#include "game/ui/UIWindowResult.hpp"

bool StartScreenDirector::Step() {
    using GSM = GameSceneManager;
    const int now = GSM::mCurrentSceneType;
    UIWindowMain* hangar = UIWindowMain::instance();
    // While the covering fade is active the hangar does not count as reached, so nothing is
    // pressed or opened under it.
    const bool inHangar = now == GSM::Main && hangar && hangar->IsOpen() && !Covered();
    const WindowScene* window = FindWindow(mScreen);
    if (mScreen == "intro") return true; // the game opens on it
    if (mScreen == "hangar") return inHangar;
    if (ServiceScreens::Has(mScreen)) return inHangar && ServiceScreens::Reach(mScreen);
    if (window && window->over == Over::Hangar) return inHangar && OpenOnce(window->type);
    // Targets that live in the hangar have returned by now, so the rest need a battle. The flag
    // keeps start from being pressed again if the hangar is still open on later frames.
    if (inHangar && !mStartPressed) {
        mStartPressed = true;
        hangar->Btn_GameStart();
    }
    if (now != GSM::InGame || Covered()) return false;
    Flight_User* player = GameManager::mPlayerData.Get();
    if (mScreen == "battle") return player && !player->mIsDestroy;
    if (BattleMoments::Has(mScreen)) return player && mMoments.Reach(mScreen, *player);
    if (window && window->over == Over::Battle) return player && OpenOnce(window->type);
    // An open offer is itself the goal for "continue"; for a later screen it is declined, which
    // leads on to the result.
    if (UIWindowContinueMsg* c = UIWindowContinueMsg::instance(); c && c->IsOpen()) {
        if (mScreen == "continue") return true;
        c->Btn_CancleContinue();
    }
    if (UIWindowResult* r = UIWindowResult::instance(); r && r->IsOpen()) {
        // The advert has to be out of the way before the result, or a window over it, counts as
        // shown.
        if (!AdvertClosed(*r)) return false;
        if (mScreen == "result") return true;
        if (window && window->over == Over::Result) return OpenOnce(window->type);
    }
    if (mScreen == "continue" && player && !mRaised) {
        // Experience for level 6, as destroyed targets would give it.
        mRaised = true;
        if (StatData* sd = StatData::instance()) player->GetScore(sd->LevelUp_EXP[5], false, "");
    }
    // The rest come after the battle. A natural death takes the better part of a minute, so after a
    // short flight the nearest rival shoots the player down.
    if (player && !player->mIsDestroy) {
        // A negative value means the flight is not yet timed. Timed from 12.0 s, the shot is asked
        // for from 15.0 s on, each frame until the aircraft is destroyed.
        if (mFlyingSince < 0) mFlyingSince = eng::Time::time;
        if (eng::Time::time - mFlyingSince >= kFlight) mMoments.Reach("death", *player);
    }
    BotPilot::SteerAtNearestEnemy(player);
    return false;
}

const StartScreenDirector::WindowScene* StartScreenDirector::FindWindow(std::string_view name) {
    // The table is static, so the pointer returned into it stays valid after the call.
    static constexpr WindowScene kWindows[] = {
        {"options", "UIWindowOption", Over::Hangar},      {"freecoin", "UIWindowFreeCoin", Over::Hangar},
        {"exit", "UIWindowExit", Over::Hangar},           {"help", "UIWindowHelp", Over::Hangar},
        {"trial", "UIWindowTrialQuestion", Over::Hangar}, {"loading", "UIWindowLoading", Over::Hangar},
        {"giveup", "UIWindowGiveUp", Over::Battle},       {"review", "UIWindowReview", Over::Result},
    };
    for (const WindowScene& w : kWindows)
        if (w.name == name) return &w;
    return nullptr;
}

bool StartScreenDirector::Covered() {
    CachedManager* cm = CachedManager::instance();
    return cm && cm->AllCoveredFadeUI && cm->AllCoveredFadeUI->sceneObject().activeSelf();
}

bool StartScreenDirector::AdvertClosed(UIWindowResult& result) {
    LocalAdNetwork* net = LocalAdNetwork::Current();
    if (!net) return true;
    // Close is pressed on each frame the advert shows; once it is gone, mAdvertSeen lets the
    // result through.
    if (net->isShowing()) {
        mAdvertSeen = true;
        net->PressClose();
        return false;
    }
    if (mAdvertSeen) return true;
    if (!result.HasEntered()) return false;
    // No advert has shown yet, so it gets one second from the first frame the entrance is found
    // finished: entered at 20.0, the answer turns true just past 21.0.
    if (mEnteredAt < 0) mEnteredAt = eng::Time::unscaledTime;
    return eng::Time::unscaledTime - mEnteredAt > 1.0;
}

bool StartScreenDirector::OpenOnce(const char* type) {
    auto& all = UIWindowManager::m_CachedTotalUIWindowDictionary;
    auto it = all.find(type);
    if (it == all.end()) {
        mFailure = std::string("this scene has no window ") + type;
        return false;
    }
    // A window that closes again is not reopened; the result is then false.
    if (!mOpened) {
        mOpened = true;
        it->second->Open();
    }
    return it->second->IsOpen();
}
