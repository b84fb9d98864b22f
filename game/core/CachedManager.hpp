// The scene references the game code needs: labels, images, sprite sets, HUD parts, board rows,
// the fade cover and the audio listener. Set by the scene construction, only read by code.
#pragma once

#include <array>
#include <string>

#include "engine/core/Ref.hpp"
#include "game/core/FlightTypes.hpp"
#include "game/core/Singleton.hpp"

namespace eng {
// Names alone are enough here, since the class keeps only pointers to these types; code that uses
// their members must include their own headers.
class AudioListener;
class Camera;
class Image;
struct Sprite;
class TextLabel;
class Animator;
} // namespace eng
class BaseGameObject;
class FadeUI;
class JoystickController;
class MiniMap;

// The plain pointers own nothing: the class deletes none of them, and each is null until the scene
// sets it, so test one before use as Start does.
class CachedManager : public Singleton<CachedManager> {
public:
    // The braces matter: without them a std::array of pointers would start with indeterminate
    // values instead of nulls.
    std::array<eng::TextLabel*, 4> mUserCoin_Text{};
    eng::Camera* IngameCamera = nullptr;
    eng::AudioListener* Camera_AudioListener = nullptr;
    FadeUI* AllCoveredFadeUI = nullptr;
    std::array<eng::TextLabel*, 6> mUIDialog{};

    // Hangar.
    eng::Image* mMainFlight_Image = nullptr;
    eng::Image* mMainSkill_Image = nullptr;
    eng::TextLabel* mMainSkillName_Text = nullptr;
    // Sized by kFlightTypeCount, so a new aircraft type adds an empty string here and a null in
    // the pointer arrays of that size until the scene fills them.
    std::array<std::string, kFlightTypeCount> mMainSkillName{};
    std::array<eng::SceneObject*, kFlightTypeCount> mMainFlight_Bullet{};
    eng::SceneObject* mMainTrialAd_Icon = nullptr;
    eng::SceneObject* mMainLockFlight = nullptr;

    // In-game HUD.
    JoystickController* mJoystickController = nullptr;
    eng::Image* mSkillBtn_Img = nullptr;
    eng::Image* mSkillBtn_Img_UnActive = nullptr;
    eng::Image* mSkillBtn_CoolImg = nullptr;
    MiniMap* mpMiniMap = nullptr;
    eng::SceneObject* mSkillUP_Menu = nullptr;
    eng::SceneObject* mSkillUp_OpenAni = nullptr;
    eng::Image* mUserExp_Gauge = nullptr;
    eng::TextLabel* mUserLevel_Text = nullptr;
    eng::TextLabel* mUserLevel_ShadowText = nullptr;
    eng::TextLabel* mUserSkillPoint_Text = nullptr;
    eng::SceneObject* mExpFrame = nullptr;
    eng::SceneObject* mRankingBtn = nullptr;

    // Sprite sets, by type id × 4 + grade, type id, grade or target type.
    std::array<const eng::Sprite*, kFlightSpriteCount> mUserFlight_Sprite{};
    // There are 6 × 4 = 24 slots: type 5 at grade 3 is 5 × 4 + 3 = 23, the last. Check the grade
    // before indexing, because type 1 with grade 4 gives 8, which is the first picture of type 2.
    std::array<const eng::Sprite*, kFlightSpriteCount> mAIFlight_Sprite{};
    std::array<const eng::Sprite*, 1> mUserBullet_Sprite{};
    std::array<const eng::Sprite*, 1> mAIBullet_Sprite{};
    std::array<const eng::Sprite*, kFlightTypeCount> mUserSkill_Sprite{};
    std::array<const eng::Sprite*, kFlightTypeCount> mUserSkill_UnActive_Sprite{};
    // Indexed by the result of GradeOfLevel, 0 to 3; level 30, for example, gives 2.
    std::array<const eng::Sprite*, kGradeCount> mFlightGrade_Sprite{};
    std::array<const eng::Sprite*, 5> mScoreObject_Sprite{};
    std::array<const eng::Sprite*, 2> mFlight_RankIcon{};

    std::array<eng::Image*, kStatCount> mUserSkill_Gauge{};

    // Ranking board rows.
    std::array<eng::SceneObject*, 5> mRanking_MyFrame{};
    std::array<eng::Image*, 5> mRanking_FlightImg{};
    std::array<eng::TextLabel*, 5> mRanking_NickName{};
    std::array<eng::TextLabel*, 5> mRanking_Score{};
    std::array<eng::Image*, 5> mRanking_Gauge{};
    eng::TextLabel* mRanking_5_Number = nullptr;

    // What destroyed the player; these outlive nothing they point at.
    eng::Ref<BaseGameObject> mUserKilledByAI;
    eng::Ref<BaseGameObject> mUserKilledByObject;
    // Holds its own characters rather than a pointer into another object, so the text stays valid
    // after its source is gone.
    std::string mUserKilledByNickName_String;

    eng::TextLabel* mKilledNickName = nullptr;
    eng::SceneObject* mKilledAniObject = nullptr;
    eng::Animator* mKilledAnimator = nullptr;

    eng::TextLabel* mResult_KiledByName_Text = nullptr;
    eng::TextLabel* mResult_Score_Text = nullptr;
    eng::TextLabel* mResult_Kill_Text = nullptr;
    eng::TextLabel* mResult_Level_Text = nullptr;
    eng::TextLabel* mResult_Coin_Text = nullptr;

    // The level and skill-point labels must be set before this runs; a null one is skipped
    // silently and is not written later.
    void Start() override;
};
