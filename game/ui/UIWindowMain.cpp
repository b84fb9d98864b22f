/*
 * Runs the hangar, where the player browses aircraft types, opens locked ones with total score or
 * coins, chooses a nickname and starts a battle. The left and right buttons change the selected
 * type in GameManager, and SetFlightProfile redraws picture, skill, stat bars and lock panel for
 * it; opening and starting then act on that same type. The nickname is held both in the input
 * field and in GameManager, and the nickname methods bring the two together. Side windows are
 * found by name in the window registry, and a routine counts the wallet up when coins come in.
 */
#include "game/ui/UIWindowMain.hpp"

#include <algorithm>

#include "engine/anim/AnimationPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/render/Utf8.hpp"
#include "engine/storage/PreferenceStore.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/core/CachedManager.hpp"
#include "game/core/FlightStat.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameSceneManager.hpp"
#include "game/core/LanguageScript.hpp"
#include "game/core/Settings.hpp"
#include "game/core/StatData.hpp"
#include "game/core/Visuals.hpp"
#include "game/services/AnalyticsManager.hpp"
#include "game/services/GoogleManager.hpp"
#include "game/services/PlatformCover.hpp"
#include "game/services/PlatformShell.hpp"
#include "game/services/SoundManager.hpp"

namespace {

// The side windows are found by their registry names, so the hangar needs none of their headers.
UIWindow* WindowNamed(const char* tName) {
    // A name not registered is logged and gives null, so callers test the result before opening
    // it.
    const auto& windows = UIWindowManager::m_CachedTotalUIWindowDictionary;
    auto it = windows.find(tName);
    if (it != windows.end()) return it->second;
    eng::Log::Warning(std::string("UIWindowMain: no ") + tName + " in this scene");
    return nullptr;
}

void SetActive(eng::SceneObject* tObject, bool tOn) {
    if (tObject) tObject->SetActive(tOn);
}

bool IsOpenType(int tType) {
    // The range test comes first because the type is then used as an index.
    return IsFlightType(tType) && GameManager::mUser_FlightOpen[tType];
}

// The raw value behind a bar, at upgrade level 0 and grade 0.
float BarValue(const FlightStat& s, int tType, int tBar) {
    switch (tBar) {
    case UIWindowMain::kBarFirepower: {
        const float damage = static_cast<float>(s.MissileDamage[0] + s.UP_MissileDamage[0]);
        // The floor keeps the division sound when the upgrade takes away nearly the whole
        // interval. For example, damage 10 with 2 shots and an interval of 0.5 gives 40.
        const float rate = std::max(0.05f, s.MissileRegen[0] - s.UP_MissileRegen[0]);
        return damage * static_cast<float>(kFlightTypes[tType].volleyShots) / rate;
    }
    case UIWindowMain::kBarHull:
        return static_cast<float>(s.MaxHP[0] + s.UP_MaxHP[0]);
    case UIWindowMain::kBarSpeed:
        return s.MoveSpeed[0] + s.UP_MoveSpeed[0];
    case UIWindowMain::kBarRam:
        return static_cast<float>(s.BodyDamage[0] + s.UP_BodyDamage[0]);
    case UIWindowMain::kBarSkill:
        // A shorter recharge is better, so the bar takes the inverse: 10 gives 0.1 and 5 gives
        // 0.2. The floor of 0.5 caps it at 2.
        return 1.0f / std::max(0.5f, s.SpecialRegen[0] + s.UP_SpecialRegen[0]);
    default:
        return 0;
    }
}

} // namespace

// Measures a type against the best value any type has for the same bar, so the best one fills it.
// A value of 30 against a best of 120 gives 0.25; 5 against 120 would give about 0.04 and is
// raised to 0.08, which keeps a weak bar visible. An invalid type or bar, missing stats, or a best
// of zero or less gives 0.
float UIWindowMain::StatBar(int tType, int tBar) {
    StatData* sd = StatData::instance();
    if (!sd || !IsFlightType(tType) || tBar < 0 || tBar >= kBarCount || !sd->FlightStats[tType]) return 0;
    float best = 0;
    for (int t = 0; t < kFlightTypeCount; ++t)
        if (const FlightStat* s = sd->FlightStats[t]) best = std::max(best, BarValue(*s, t, tBar));
    if (best <= 0) return 0;
    return std::clamp(BarValue(*sd->FlightStats[tType], tType, tBar) / best, 0.08f, 1.0f);
}

// --- opening and closing ---

void UIWindowMain::Open(bool tForce) {
    UIWindow::Open(tForce);
    if (!tForce && mArrowEffect_Ani) mArrowEffect_Ani->Play("Open");
}

void UIWindowMain::OnBeforeOpen() {
    for (const LocalText& t : mLocalTexts)
        if (t.label) t.label->SetText(GameManager::mIsKorean ? t.ko : t.en);
    // Draws the selected type again on each opening, so its lock state and price line follow the
    // coins and score of the moment.
    SetFlightProfile(GameManager::mActor_FlightType);
    ShowWallet();
    ShowNotSaved();
    GameManager::LoadData_LastNickName();
    if (!GameManager::mUser_NickName.empty()) {
        // Taking the stored name is no edit: the player's end of editing alone sends nick_write.
        if (mInputField) mInputField->SetText(GameManager::mUser_NickName);
        TakeNickName();
    } else {
        // With no stored name the player starts with a rolled one instead of an empty field.
        Btn_NickNameDice();
    }
}

void UIWindowMain::ShowNotSaved() {
    eng::PreferenceStore& store = eng::PreferenceStore::Default();
    const bool otherCopy = store.backend().ReadOnly();
    // A read-only store is reported as the other copy's doing, so the two messages exclude each
    // other.
    const bool failing = !otherCopy && store.failing();
    SetActive(mNotSaved_Object, otherCopy || failing);
    if (!mNotSaved_Text || !(otherCopy || failing)) return;
    const bool ko = GameManager::mIsKorean;
    if (otherCopy)
        mNotSaved_Text->SetText(ko ? "다른 창에서 실행 중이라 이 창의 진행은 저장되지 않습니다"
                                   : "Another window runs the game: progress here is not saved");
    else
        mNotSaved_Text->SetText(ko ? "프로필을 쓸 수 없어 이 창의 진행은 저장되지 않습니다"
                                   : "The profile cannot be written: progress here is not saved");
}

void UIWindowMain::OnAfterOpen() {
    ++GameManager::mOpenCount_Main;
    // The login is tried on the first opening counted; after that, the achievement and leaderboard
    // buttons ask for it.
    if (GameManager::mOpenCount_Main == 1) GoogleManager::GoogleLogin();
}

void UIWindowMain::OnAfterClose() {
    // A stopped routine never reaches its own ending, so the handle, the coin picture and the
    // wallet text are put right here.
    if (mCoinEffectRoutine) {
        StopRoutine(mCoinEffectRoutine);
        mCoinEffectRoutine.Clear();
    }
    SetActive(mCoinGetEffect, false);
    ShowWallet(); // a count cut short
}

void UIWindowMain::NonCloseBack() {
    if (mUIIntro && mUIIntro->activeSelf()) return;
    if (UIWindow* w = WindowNamed("UIWindowExit")) w->Open();
}

void UIWindowMain::ShowWallet() {
    ShowWalletAmount(GameManager::mUser_Coin);
}

void UIWindowMain::ShowWalletAmount(long long tAmount) {
    if (mUserCoin_Text) mUserCoin_Text->SetText(std::to_string(tAmount));
}

// --- the aircraft shown ---

void UIWindowMain::SetFlightProfile(int tTypeNum) {
    // An invalid type leaves the display as it was and never reaches the tables indexed below.
    if (!IsFlightType(tTypeNum)) return;
    CachedManager* cm = CachedManager::instance();
    const FlightTypeInfo& info = kFlightTypes[tTypeNum];
    const bool ko = GameManager::mIsKorean;
    if (cm) {
        visuals::Show(cm->mMainFlight_Image, cm->mUserFlight_Sprite[FlightSpriteIndex(tTypeNum, 0)]);
        visuals::Show(cm->mMainSkill_Image, cm->mUserSkill_Sprite[tTypeNum]);
        if (cm->mMainSkillName_Text)
            cm->mMainSkillName_Text->SetText(ko ? info.skillNameKo : cm->mMainSkillName[tTypeNum]);
        for (int i = 0; i < kFlightTypeCount; ++i) SetActive(cm->mMainFlight_Bullet[i], i == tTypeNum);
    }
    if (mFlightName_Text) mFlightName_Text->SetText(info.suffix);
    if (mSkillLine_Text) mSkillLine_Text->SetText(ko ? info.skillLineKo : info.skillLineEn);
    for (int b = 0; b < kBarCount; ++b) {
        visuals::Fill(mStatBar_Fill[b], StatBar(tTypeNum, b));
        if (mStatBar_Name[b]) mStatBar_Name[b]->SetText(ko ? kBarNamesKo[b] : kBarNamesEn[b]);
    }
    CheckFlight_Open(tTypeNum);
}

void UIWindowMain::CheckFlight_Open(int tTypeNum) {
    CachedManager* cm = CachedManager::instance();
    eng::SceneObject* panel = cm ? cm->mMainLockFlight : nullptr;
    eng::SceneObject* trial = cm ? cm->mMainTrialAd_Icon : nullptr;
    // An invalid type is treated as open: the lock panel is hidden and the return below comes
    // before kFlightTypes is indexed with it.
    const bool open = IsOpenType(tTypeNum) || !IsFlightType(tTypeNum);
    if (cm) visuals::Tint(cm->mMainFlight_Image, open ? eng::Color::White() : mLockedTint);
    if (open) {
        SetActive(panel, false);
        SetActive(trial, false);
        return;
    }
    SetActive(panel, true);
    SetActive(mLockImg_0, true);
    const FlightTypeInfo& info = kFlightTypes[tTypeNum];
    const bool byScore = info.openRule == FlightOpenRule::TotalScore;
    SetActive(mLockImg_1[0], byScore);
    SetActive(mLockImg_1[1], !byScore);
    if (byScore) {
        // With a score of 300 and a cost of 1000 the text reads 300/1000; from exactly 1000 on,
        // the second text object takes its place.
        const bool below = GameManager::mUser_TotalScore < info.openCost;
        SetActive(mLockScore_TextObject[0], below);
        SetActive(mLockScore_TextObject[1], !below);
        if (below && mLockImg_1_Price[0])
            mLockImg_1_Price[0]->SetText(std::to_string(GameManager::mUser_TotalScore) + "/" +
                                         std::to_string(info.openCost));
        SetActive(mLockScore_Lang[0], GameManager::mIsKorean);
        SetActive(mLockScore_Lang[1], !GameManager::mIsKorean);
    } else if (mLockImg_1_Price[1]) {
        mLockImg_1_Price[1]->SetText(std::to_string(info.openCost));
    }
    SetActive(mLockImg_2, true);
    SetActive(trial, true);
    // Only the button's colour depends on this. Btn_FlightOpen makes the same test again before it
    // opens anything, so the two conditions must stay in step.
    const bool canOpen =
        byScore ? GameManager::mUser_TotalScore >= info.openCost : GameManager::IsCheckCoin(info.openCost);
    visuals::Tint(mOpenButton_Img, canOpen ? eng::Color::White() : eng::Color{0.45f, 0.45f, 0.5f, 1});
}

void UIWindowMain::Btn_LeftChange() {
    // A reference, so the step is written straight into GameManager. Going left from type 0 wraps
    // to the last one. mActor_FlightType must follow, as the open and start buttons read that one.
    int& shown = GameManager::mMainFlightType;
    shown = shown <= 0 ? kFlightTypeCount - 1 : shown - 1;
    GameManager::mActor_FlightType = shown;
    SetFlightProfile(shown);
}

void UIWindowMain::Btn_RightChage() {
    int& shown = GameManager::mMainFlightType;
    // Wraps from the last type back to 0.
    shown = shown >= kFlightTypeCount - 1 ? 0 : shown + 1;
    GameManager::mActor_FlightType = shown;
    SetFlightProfile(shown);
}

void UIWindowMain::Btn_FlightOpen() {
    const int type = GameManager::mActor_FlightType;
    // A second tap on a type just opened would pay again: an open type takes no more taps.
    if (!IsFlightType(type) || IsOpenType(type)) return;
    const FlightTypeInfo& info = kFlightTypes[type];
    // Score is only a threshold and is not spent, while coins are deducted. That is why the coin
    // branch also redraws the wallet and saves the coins along with the opened type.
    switch (info.openRule) {
    case FlightOpenRule::TotalScore:
        if (GameManager::mUser_TotalScore < info.openCost) return;
        GameManager::mUser_FlightOpen[type] = true;
        GameManager::SaveData_FlightOpen();
        break;
    case FlightOpenRule::Coins:
        if (!GameManager::IsCheckCoin(info.openCost)) return;
        GameManager::SetChangeUser_Coin(-info.openCost);
        GameManager::mUser_FlightOpen[type] = true;
        ShowWallet();
        GameManager::SaveData_FlightOpen();
        GameManager::SaveData_Coin();
        break;
    case FlightOpenRule::Always:
        // Nothing to buy under this rule, so the unlock effects below are skipped.
        return;
    }
    SetActive(mLockImg_0, false);
    for (eng::SceneObject* o : mLockImg_1) SetActive(o, false);
    SetActive(mLockImg_2, false);
    if (mOpenEffect_Ani) mOpenEffect_Ani->Play("Open");
    SoundManager::Effect_Flight_UnLock();
    // The second test looks at the first character, so a type without an achievement id reports
    // none.
    if (GameManager::mIsGoogleLogin && *info.achievement)
        GoogleManager::Active_Achievements(info.achievement);
    AnalyticsManager::CustomEvent("menu", "get_plane", type);
    // The panel goes at once: it would otherwise stay up over an open type until the next browse.
    CheckFlight_Open(type);
}

// --- starting ---

void UIWindowMain::SettleNickName() {
    TakeNickName();
    // A name of one character or none is too short to start with and is replaced by the
    // placeholder.
    if (eng::Utf8::Count(GameManager::mUser_NickName) <= 1) {
        GameManager::mUser_NickName = "<UnNamed>";
        if (mInputField) {
            mInputField->SetText(GameManager::mUser_NickName);
            // Read back from the field, which may not keep the text exactly as set, so that name
            // and field still agree. Without a field the placeholder stands as it is.
            GameManager::mUser_NickName = GameManager::CleanNickName(mInputField->text());
        }
    }
}

void UIWindowMain::Btn_GameStart() {
    const int type = GameManager::mActor_FlightType;
    // A locked type leads to the trial question instead of a battle, and the nickname is left
    // alone until a battle really starts.
    if (!IsOpenType(type)) {
        if (UIWindow* w = WindowNamed("UIWindowTrialQuestion")) w->Open();
        return;
    }
    // Where the joystick and the skill button go, and the minimap, the battle's HUD sets as it opens.
    SettleNickName();
    AnalyticsManager::CustomEvent("menu", "start", type);
    GameSceneManager::ChangeScene(GameSceneManager::InGame);
}

// Starts the selected type without asking whether it is open. Nothing here marks it as opened, so
// the trial lasts for the battle and does not unlock the aircraft.
void UIWindowMain::Trial_RewardStart() {
    if (auto& windows = UIWindowManager::m_CachedTotalUIWindowDictionary;
        windows.count("UIWindowTrialQuestion"))
        windows.at("UIWindowTrialQuestion")->Close(false);
    SettleNickName();
    AnalyticsManager::CustomEvent("menu", "ad_start", GameManager::mActor_FlightType);
    GameSceneManager::ChangeScene(GameSceneManager::InGame);
}

// --- nickname ---

void UIWindowMain::Btn_NickNameDice() {
    const auto& words = LanguageScript::mNickName;
    const int n = static_cast<int>(words.size());
    // Each half of the list needs at least one word to draw from.
    if (n < 2) return;
    // The list is split in two, Korean words first. With 200 words Korean draws from 0 to 99 and
    // other languages from 100 to 199; hi is one past the last index, so the draw must exclude it.
    // Both draws may hit the same word.
    const int lo = GameManager::mIsKorean ? 0 : n / 2;
    const int hi = GameManager::mIsKorean ? n / 2 : n;
    mNum_0 = eng::Random::Range(lo, hi);
    mNum_1 = eng::Random::Range(lo, hi);
    const std::string name = words[mNum_0] + words[mNum_1];
    if (mInputField) mInputField->SetText(name);
    eng::Log::Info(std::to_string(mNum_0) + "  :  " + words[mNum_0] + "   , " + std::to_string(mNum_1) +
                   "  :  " + words[mNum_1]);
    // Taken from the field after setting it, so the stored name is what the field shows, cleaned.
    GameManager::mUser_NickName = GameManager::CleanNickName(mInputField ? mInputField->text() : name);
    AnalyticsManager::CustomEvent("menu", "nick_random", 0);
}

void UIWindowMain::TakeNickName() {
    // Without an input field the current name is kept.
    if (mInputField) GameManager::mUser_NickName = GameManager::CleanNickName(mInputField->text());
}

void UIWindowMain::Set_NickName_End() {
    // The field's text was the player's name when the edit began (open, dice and start all keep
    // them equal), so an edit that leaves the name as it was is no nickname written.
    const std::string before = GameManager::mUser_NickName;
    TakeNickName();
    // Kept at once: the full save leaves the nickname out, so a quit before the next battle would
    // lose what the player typed.
    GameManager::SaveData_LastNickName();
    if (GameManager::mUser_NickName != before) AnalyticsManager::CustomEvent("menu", "nick_write", 0);
}

// --- the other buttons ---

void UIWindowMain::Btn_Option() {
    if (UIWindow* w = WindowNamed("UIWindowOption")) w->Open();
}

void UIWindowMain::Btn_Help() {
    if (UIWindow* w = WindowNamed("UIWindowHelp")) w->Open();
}

void UIWindowMain::Btn_FreeCoin() {
    if (UIWindow* w = WindowNamed("UIWindowFreeCoin")) w->Open();
    // The ready mark goes down when the button is used, not when the coins are paid; the free coin
    // window restarts the countdown as it closes.
    GameManager::mIsReadyFreeCoin = 0;
}

void UIWindowMain::Btn_Achieve() {
    // Without a login the tap only asks for one; the player has to press again to see the
    // achievements. The leaderboard button works the same way.
    if (!GameManager::mIsGoogleLogin) {
        GoogleManager::GoogleLogin();
        return;
    }
    GoogleManager::Show_Achievements();
    AnalyticsManager::CustomEvent("menu", "Achievements", 0);
}

void UIWindowMain::Btn_LeaderBoard() {
    if (!GameManager::mIsGoogleLogin) {
        GoogleManager::GoogleLogin();
        return;
    }
    GoogleManager::Show_Leaderboard_ID("GS_ID_33");
    AnalyticsManager::CustomEvent("menu", "leaderboard", 0);
}

void UIWindowMain::Btn_Share() {
    AnalyticsManager::CustomEvent("menu", "share", 0);
    const Settings* s = Settings::instance();
    // Without settings an empty text is passed on.
    PlatformShell::ShareText(s ? s->GameStoreLink : std::string());
}

void UIWindowMain::Btn_MoreGame() {
    const Settings* s = Settings::instance();
    PlatformShell::OpenLink(s ? s->DeveloperStoreLink : std::string());
    eng::Log::Info("BtnMoreGame WindowMain");
    AnalyticsManager::CustomEvent("menu", "moregame", 0);
}

// --- the coins' turn ---

void UIWindowMain::GetCoinEffect(int tFrom) {
    // Two turns at once would fight over the picture, and the first to end would hide the other.
    if (mCoinEffectRoutine) StopRoutine(mCoinEffectRoutine);
    // The handle is kept so that a later turn, or the window's closing, can stop this one.
    mCoinEffectRoutine = StartRoutine(CoinEffectRootine(tFrom));
}

eng::Routine UIWindowMain::CoinEffectRootine(int tFrom) {
    // An advert that came with the coins (the free coins' interstitial) covers the hangar: the
    // wallet keeps its old amount under it, and the coins fly once the player sees the hangar.
    ShowWalletAmount(tFrom);
    while (PlatformCover::Covers()) co_await eng::NextFrame{};
    SetActive(mCoinGetEffect, true);
    // The target is read after the cover has gone, so a balance changed during the wait is counted
    // too.
    const long long from = tFrom, to = GameManager::mUser_Coin;
    // Two rounds over the frames. With no frames this is 0, but the loop body, and with it the
    // division, never runs.
    const long long steps = 2 * static_cast<long long>(mCoinEffect_Sprite.size());
    long long step = 0;
    for (int round = 0; round < 2; ++round)
        for (const eng::Sprite* frame : mCoinEffect_Sprite) {
            visuals::Show(mCoinGetEffect_Img, frame);
            // Multiplying before dividing keeps the count even and ends exactly on the target.
            // From 100 to 150 with five frames there are 10 steps, showing 105, 110 and so on up
            // to 150; the wide type leaves room for the product.
            ShowWalletAmount(from + (to - from) * ++step / steps);
            co_await mCoinFrameWait;
        }
    SetActive(mCoinGetEffect, false);
    // Marks the turn as finished, so that neither OnAfterClose nor the next GetCoinEffect tries to
    // stop a routine that has ended.
    mCoinEffectRoutine.Clear();
}
