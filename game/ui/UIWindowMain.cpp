#include "game/ui/UIWindowMain.hpp"

#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/core/CachedManager.hpp"
#include "game/core/FlightTypes.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/GameSceneManager.hpp"
#include "game/core/LanguageScript.hpp"
#include "game/core/Visuals.hpp"

void UIWindowMain::OnBeforeOpen() {
    if (CachedManager* cm = CachedManager::instance())
        for (eng::TextLabel* l : cm->mUserCoin_Text)
            if (l) l->SetText(std::to_string(GameManager::mUser_Coin));
    if (GameManager::mUser_NickName.empty())
        GameManager::mUser_NickName = LanguageScript::SuggestNickName(GameManager::mIsKorean);
    if (mNickNameField) mNickNameField->SetText(GameManager::mUser_NickName);
    RefreshFlight();
}

void UIWindowMain::OnAfterOpen() {
    ++GameManager::mOpenCount_Main;
}

void UIWindowMain::RefreshFlight() {
    CachedManager* cm = CachedManager::instance();
    if (!cm) return;
    const int type = GameManager::mMainFlightType;
    visuals::Show(cm->mMainFlight_Image, cm->mUserFlight_Sprite[FlightSpriteIndex(type, 0)]);
    visuals::Show(cm->mMainSkill_Image, cm->mUserSkill_Sprite[type]);
    if (cm->mMainSkillName_Text) cm->mMainSkillName_Text->SetText(cm->mMainSkillName[type]);
    if (mFlightName_Text) mFlightName_Text->SetText(FlightSuffix(type));
}

void UIWindowMain::Btn_NextFlight(int tStep) {
    // Only open types can be chosen; type 0 is always open, so the walk always ends.
    int t = GameManager::mMainFlightType;
    for (int i = 0; i < kFlightTypeCount; ++i) {
        t = (t + tStep + kFlightTypeCount) % kFlightTypeCount;
        if (GameManager::mUser_FlightOpen[t]) break;
    }
    GameManager::mMainFlightType = GameManager::mActor_FlightType = t;
    RefreshFlight();
}

void UIWindowMain::Btn_RandomNickName() {
    GameManager::mUser_NickName = LanguageScript::SuggestNickName(GameManager::mIsKorean);
    if (mNickNameField) mNickNameField->SetText(GameManager::mUser_NickName);
}

void UIWindowMain::Btn_FreeCoin() {
    auto& windows = UIWindowManager::m_CachedTotalUIWindowDictionary;
    if (auto it = windows.find("UIWindowFreeCoin"); it != windows.end()) it->second->Open();
    GameManager::mIsReadyFreeCoin = 0;
}

void UIWindowMain::Btn_GameStart() {
    if (mNickNameField && !mNickNameField->text().empty())
        GameManager::mUser_NickName = mNickNameField->text();
    GameManager::mActor_FlightType = GameManager::mMainFlightType;
    GameSceneManager::ChangeScene(GameSceneManager::InGame);
}
