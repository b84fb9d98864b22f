// The hangar: browse the six aircraft types with their stats, skill and volley; open a closed type
// with coins or the total score, or fly it for one battle after a video; roll or type a nickname;
// start. Its other buttons lead to the options, free coins, achievements, leaderboard and sharing.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/core/RoutineHandle.hpp"
#include "engine/core/Wait.hpp"
#include "game/core/FlightTypes.hpp"
#include "game/ui/UIWindowManager.hpp"

namespace eng {
class AnimationPlayer;
class Image;
class InputField;
class TextLabel;
struct Sprite;
} // namespace eng

class UIWindowMain : public UIWindowOf<UIWindowMain> {
public:
    static constexpr const char* kTypeName = "UIWindowMain";
    UIWindowMain() {
        mIsCanCloseESC = false;
        mIsOnEnable = false;
    }

    // The bars beside the picture: the type's stats at the start of a battle, against the best type.
    enum HangarBar : int { kBarFirepower, kBarHull, kBarSpeed, kBarRam, kBarSkill };
    static constexpr int kBarCount = 5;
    static constexpr std::array<const char*, kBarCount> kBarNamesEn = {"FIREPOWER", "HULL", "SPEED", "RAM",
                                                                       "SKILL"};
    static constexpr std::array<const char*, kBarCount> kBarNamesKo = {"화력", "내구도", "속도", "충돌",
                                                                       "스킬"};
    // 0..1 for `tType`'s bar: its value over the largest among the six types (a shorter skill
    // cool-down reads as a longer bar). Never below a sliver, so every bar is seen.
    static float StatBar(int tType, int tBar);

    static constexpr int kScoreToOpen = kFlightTypes[kFlightLazer].openCost;

    eng::SceneObject* mUIIntro = nullptr; // while it shows, the back key is ignored
    eng::TextLabel* mUserCoin_Text = nullptr;
    eng::InputField* mInputField = nullptr;
    eng::AnimationPlayer* mOpenEffect_Ani = nullptr;
    eng::AnimationPlayer* mArrowEffect_Ani = nullptr;
    eng::SceneObject* mLockImg_0 = nullptr;                   // lock shown for every closed type
    std::array<eng::SceneObject*, 2> mLockImg_1{};            // [0] score lock, [1] coin lock
    std::array<eng::SceneObject*, 2> mLockScore_Lang{};       // score-lock caption: [0] Korean, [1] English
    std::array<eng::TextLabel*, 2> mLockImg_1_Price{};        // [0] "3120/5000", [1] the coin price
    std::array<eng::SceneObject*, 2> mLockScore_TextObject{}; // [0] below the score, [1] reached
    eng::SceneObject* mLockImg_2 = nullptr;                   // second lock decoration
    eng::SceneObject* mCoinGetEffect = nullptr;
    // Shown, with the reason, while this copy of the game does not save its profile: another copy
    // holds it, or its writes fail.
    eng::SceneObject* mNotSaved_Object = nullptr;
    eng::TextLabel* mNotSaved_Text = nullptr;
    eng::Image* mCoinGetEffect_Img = nullptr;
    std::array<const eng::Sprite*, 8> mCoinEffect_Sprite{};
    eng::RoutineHandle mCoinEffectRoutine;
    int mNum_0 = 0;
    int mNum_1 = 0;

    // What the hangar shows beyond the picture.
    eng::TextLabel* mFlightName_Text = nullptr;
    eng::TextLabel* mSkillLine_Text = nullptr;
    std::array<eng::Image*, kBarCount> mStatBar_Fill{};
    std::array<eng::TextLabel*, kBarCount> mStatBar_Name{};
    // Labels whose words follow the language, which is known only once the game has started.
    struct LocalText {
        eng::TextLabel* label;
        const char* ko;
        const char* en;
    };
    std::vector<LocalText> mLocalTexts;
    // The lock's open button, greyed while the wallet or the total score falls short.
    eng::Image* mOpenButton_Img = nullptr;
    // The aircraft picture is dimmed while its type is closed.
    eng::Color mLockedTint{0.34f, 0.38f, 0.48f, 1};

    void Open(bool tForce = false) override;
    void OnBeforeOpen() override;
    // The line under the title while the profile is not being saved, with its reason.
    void ShowNotSaved();
    void OnAfterOpen() override;
    void OnAfterClose() override;
    void NonCloseBack() override;

    void Btn_LeftChange();
    void Btn_RightChage();
    void Btn_FlightOpen();
    void Btn_GameStart();
    void Btn_NickNameDice();
    // The end of typing in the nickname field: takes the name the field holds.
    void Set_NickName_End();
    void Btn_Option();
    // Opens the free-coin window; the coins are paid when it closes.
    void Btn_FreeCoin();
    void Btn_Help();
    void Btn_Achieve();
    void Btn_LeaderBoard();
    void Btn_Share();
    void Btn_MoreGame();

    void SetFlightProfile(int tTypeNum);
    void CheckFlight_Open(int tTypeNum);
    // The reward of a watched trial video: one battle with the shown type, which stays closed.
    void Trial_RewardStart();
    // The coins' turn over the hangar after a free-coin reward.
    // Coins gained from `tFrom` in the wallet: they fly and the wallet counts up to its amount.
    void GetCoinEffect(int tFrom);
    eng::Routine CoinEffectRootine(int tFrom);

private:
    // Steps shared by START and the trial: the nickname is settled before the battle begins.
    void SettleNickName();
    // The nickname from the field's text, cleaned.
    void TakeNickName();
    void ShowWallet();
    void ShowWalletAmount(long long tAmount);
    eng::Wait mCoinFrameWait{0.1f};
};
