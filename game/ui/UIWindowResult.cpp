#include "game/ui/UIWindowResult.hpp"

#include <algorithm>

#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/aircraft/Flight_User.hpp"
#include "game/core/CachedManager.hpp"
#include "game/core/FlightTypes.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameSceneManager.hpp"
#include "game/core/Visuals.hpp"
#include "game/services/AdvertiseManager.hpp"
#include "game/services/AnalyticsManager.hpp"
#include "game/services/GoogleManager.hpp"
#include "game/services/SoundManager.hpp"
#include "game/ui/DeathMoment.hpp"
#include "game/ui/UIWindowGiveUp.hpp"
#include "game/ui/UIWindowInGame.hpp"
#include "game/ui/UIWindowReview.hpp"

namespace {
// A record mark: the image's enabled state is what the window reads back; its caption follows it.
void ShowMark(eng::Image* mark, bool on) {
    if (!mark) return;
    mark->SetEnabled(on);
    for (eng::SceneObject* c : mark->sceneObject().children()) c->SetActive(on);
}
} // namespace

// The exit button moves aside while the bonus-video button stands next to it, and back to the
// middle without it; its height is the panel layout's.
void UIWindowResult::PlaceExit(float x) {
    if (!mResult_ExitBtn_Trans) return;
    if (auto* rt = mResult_ExitBtn_Trans->sceneObject().GetComponent<eng::RectTransform>())
        rt->anchoredPosition.x = x;
}

void UIWindowResult::Open(bool tForce) {
    UIWindow::Open(tForce);
    if (tForce) return;
    mLeaving = false;
    GameManager::mUse_Joystick = false;
    if (GameManager* gm = GameManager::instance()) gm->StopUserGamePlayTimer();
    CachedManager* cm = CachedManager::instance();
    Flight_User* p = GameManager::mPlayerData.Get();
    if (mResult_UserCoinText) mResult_UserCoinText->SetText(std::to_string(GameManager::mUser_Coin));
    if (!cm || !p) return;
    if (cm->mResult_KiledByName_Text) cm->mResult_KiledByName_Text->SetText(cm->mUserKilledByNickName_String);
    const int type = std::clamp(GameManager::mActor_FlightType, 0, kFlightTypeCount - 1);
    visuals::Show(mFlight_Img,
                  cm->mUserFlight_Sprite[std::clamp(p->mFlightType_Num, 0, kFlightSpriteCount - 1)]);
    visuals::Show(mFlightSkill_Img, cm->mUserSkill_Sprite[type]);
    if (mFlightSkill_Text)
        mFlightSkill_Text->SetText(GameManager::mIsKorean ? kFlightTypes[type].skillNameKo
                                                          : cm->mMainSkillName[type]);
    auto figure = [](eng::TextLabel* label, const char* name, int value) {
        if (label) label->SetText(std::to_string(value));
        AnalyticsManager::CustomEvent("game over", name, value);
    };
    const int score = p->mGetTotalExp;
    figure(cm->mResult_Score_Text, "score", score);
    figure(cm->mResult_Kill_Text, "kill", p->mKillCount);
    figure(cm->mResult_Level_Text, "level", p->mFlight_Level);
    figure(cm->mResult_Coin_Text, "coin", p->mGetTotalCoin);
    AnalyticsManager::CustomEvent("game over", "special", GameManager::mActor_UseSpecialCount);
    if (mCoinAd_Btn) mCoinAd_Btn->SetActive(true);
    PlaceExit(mCoinAd_Btn ? -183.0f : 0.0f);
    ShowMark(mUser_Bonus_Img, false);
    const bool bestScore = GameManager::mUser_BestScore < score;
    ShowMark(mUser_BestScore_Img, bestScore);
    if (bestScore) {
        GameManager::mUser_BestScore = score;
        GameManager::SaveData_BestScore();
        GoogleManager::SubmitScore("GS_ID_33", score);
    }
    const bool bestKill = GameManager::mUser_BestKill < p->mKillCount;
    ShowMark(mUser_BestKill_Img, bestKill);
    if (bestKill) {
        GameManager::mUser_BestKill = p->mKillCount;
        GameManager::SaveData_BestKill();
    }
    if (GameManager::mIsActive_GiveUpPopUp)
        if (UIWindowGiveUp* g = UIWindowGiveUp::instance()) g->Close();
    if (UIWindowReview::ShouldAsk())
        if (UIWindowReview* review = UIWindowReview::instance()) review->Open();
}

void UIWindowResult::OnAfterOpen() {
    SoundManager::Effect_MenuWindow_Pop();
    StartRoutine(InterstitialAfterEntrance());
}

eng::Routine UIWindowResult::InterstitialAfterEntrance() {
    // The summary is held back while the moment of the death plays; the advert follows a little
    // after the player has seen it.
    const DeathMoment* moment = scene().FindComponent<DeathMoment>();
    while (moment && moment->holding()) co_await eng::NextFrame{};
    co_await mInterstitialDelay;
    if (!IsOpen()) co_return;
    if (AdvertiseManager* ad = AdvertiseManager::instance()) ad->Show_InterstitialAd(false);
}

void UIWindowResult::Btn_CoinBonusAd() {
    if (!HasEntered()) return;
    if (AdvertiseManager* ad = AdvertiseManager::instance())
        ad->Show_RewardAd(AdvertiseManager::kRewardResultCoin);
}

void UIWindowResult::GetCoinReward() {
    if (mCoinAd_Btn) mCoinAd_Btn->SetActive(false);
    CachedManager* cm = CachedManager::instance();
    Flight_User* p = GameManager::mPlayerData.Get();
    if (cm && cm->mResult_Coin_Text && p)
        cm->mResult_Coin_Text->SetText(std::to_string(p->mGetTotalCoin + 50));
    GameManager::SetChangeUser_Coin(50);
    PlaceExit(0);
    ShowMark(mUser_Bonus_Img, true);
    AnalyticsManager::CustomEvent("game over", "ad_bonus", 0);
}

void UIWindowResult::Btn_Exit() {
    if (HasEntered()) GoToMainScene();
}

void UIWindowResult::GoToMainScene() {
    // Once: the window stays in view (and its buttons with it) while the cover darkens the screen.
    if (mLeaving) return;
    mLeaving = true;
    if (!mUser_Bonus_Img || !mUser_Bonus_Img->enabled())
        AnalyticsManager::CustomEvent("game over", "exit", 0);
    if (GameManager* gm = GameManager::instance()) gm->DeleteUser_InGame();
    // Closed under the whole cover, not at the tap: lifting it first showed the battle's HUD at full
    // brightness, its score already 0, for the cover's half second.
    GameSceneManager::ChangeScene(
        GameSceneManager::Main,
        [] {
            if (UIWindowInGame* w = UIWindowInGame::instance()) w->Close();
        },
        [] {
            if (UIWindowResult* w = instance(); w && w->IsOpen()) w->Close(true);
        });
}
