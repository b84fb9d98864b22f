/*
 * Brings up a service screen by name and reports whether it is showing. Reach is meant to be
 * called repeatedly: a call may only start a step, such as signing in, and return false until a
 * later call finds the screen open. Sign-in state is kept between calls in sSignInAsked, while the
 * page and advert states are read afresh from the local services.
 */
#include "game/scene/ServiceScreens.hpp"

#include <algorithm>

#include "game/core/GameManager.hpp"
#include "game/services/AchievementTable.hpp"
#include "game/services/AdvertiseManager.hpp"
#include "game/services/AndroidBridge.hpp"
#include "game/services/GoogleAdManager.hpp"
#include "game/services/GoogleManager.hpp"
#include "game/services/LocalAdNetwork.hpp"
#include "game/services/LocalGamesServices.hpp"

const std::vector<std::string_view>& ServiceScreens::Names() {
    static const std::vector<std::string_view> names = {"advert",       "interstitial", "banner",
                                                        "achievements", "leaderboard",  "toast"};
    return names;
}

// The match is exact and case-sensitive. Reach does not call this itself: an unknown name there
// falls through to the advert checks and just reports whether an advert is showing.
bool ServiceScreens::Has(std::string_view tName) {
    const auto& n = Names();
    return std::find(n.begin(), n.end(), tName) != n.end();
}

bool ServiceScreens::Reach(std::string_view tName) {
    if (tName == "toast") {
        // The toast a fifth press on a video button finds when there is no video.
        AndroidBridge::ToastMessage(GameManager::mIsKorean ? AdvertiseManager::kNoAdsToastKo
                                                           : AdvertiseManager::kNoAdsToastEn);
        return true;
    }
    if (tName == "achievements" || tName == "leaderboard") {
        LocalGamesServices* games = LocalGamesServices::Current();
        if (!games) return false;
        // Any open page counts, even the other one of the two, so a page must be closed before the
        // second name can bring up its own.
        if (games->page() != LocalGamesServices::Page::None) return true;
        // Signed in as the hangar's buttons would, then the page the button opens.
        if (!GameManager::mIsGoogleLogin) {
            // The request goes out once only; later calls just wait for mIsGoogleLogin, so polling
            // does not start a sign-in each time.
            if (!sSignInAsked) GoogleManager::GoogleLogin();
            sSignInAsked = true;
            return false;
        }
        if (tName == "achievements")
            GoogleManager::Show_Achievements();
        else
            GoogleManager::Show_Leaderboard_ID(AchievementTable::kBestScoreBoard);
        return games->page() != LocalGamesServices::Page::None;
    }
    AdvertiseManager* ad = AdvertiseManager::instance();
    LocalAdNetwork* net = LocalAdNetwork::Current();
    if (!ad || !ad->mGoogleAd || !net) return false;
    if (tName == "banner") {
        // Asked for only while hidden, so repeated calls leave a visible banner alone.
        if (!net->bannerVisible()) ad->Show_HalfAd();
        return net->bannerVisible();
    }
    // An advert already on show ends the wait for either name and keeps a second one from being
    // started over it.
    if (net->isShowing()) return true;
    // Each waits for its advert to load, as a player pressing too early would.
    if (tName == "advert" && ad->mGoogleAd->GetRewardIsLoaded())
        ad->Show_RewardAd(AdvertiseManager::kRewardFreeCoin);
    // The interstitial object may not exist yet, so it is tested before IsLoaded is called on it.
    if (tName == "interstitial" && ad->mGoogleAd->mInterstitialAd &&
        ad->mGoogleAd->mInterstitialAd->IsLoaded())
        ad->Show_InterstitialAd(false);
    return net->isShowing();
}
