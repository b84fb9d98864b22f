#include "game/scene/HudBuilder.hpp"

#include <algorithm>
#include <string>

#include "engine/anim/AnimationPlayer.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/art/ArtPalette.hpp"
#include "game/core/CachedManager.hpp"
#include "game/core/FlightTypes.hpp"
#include "game/core/GameManager.hpp"
#include "game/input/JoystickController.hpp"
#include "game/input/MiniMap.hpp"
#include "game/input/PushButton.hpp"
#include "game/scene/SceneParts.hpp"
#include "game/scene/SpriteBook.hpp"
#include "game/scene/WidgetParts.hpp"
#include "game/ui/OffscreenArrows.hpp"
#include "game/ui/UIWindowInGame.hpp"

using eng::Color;
using namespace widgets;

void HudBuilder::Build(eng::SceneObject& canvas, CachedManager& cm, const SpriteBook& art, float mapSize,
                       eng::Camera* camera) {
    eng::SceneObject* hud = parts::Child(canvas, "InGameWindow");
    hud->AddComponent<eng::RectTransform>()->SetStretch();
    auto* win = hud->AddComponent<UIWindowInGame>();

    // Joystick: a zone in the lower-left corner, the base in it, the knob on the base.
    eng::SceneObject* zone = parts::Child(*hud, "Joystick");
    eng::RectTransform* zoneRect = parts::Rect(*zone, {0, 0}, {560, 560}, {0, 0});
    zoneRect->pivot = {0, 0};
    parts::Image(*zone, nullptr, Color{1, 1, 1, 0}, true);
    auto* joy = zone->AddComponent<JoystickController>();
    eng::SceneObject* base = parts::Child(*zone, "Base");
    joy->mBaseRect = parts::Rect(*base, {0.5f, 0.5f}, {320, 320}, {10, 0});
    parts::Image(*base, art.Get("ui/joystick_base"), Color{1, 1, 1, 0.85f});
    eng::SceneObject* knob = parts::Child(*base, "Knob");
    joy->joystickImageRectTransform = parts::Rect(*knob, {0.5f, 0.5f}, {150, 150});
    parts::Image(*knob, art.Get("ui/joystick_knob"));
    cm.mJoystickController = joy;
    win->mJoystickRect = zoneRect;

    // Skill button, lower right: the dim icon, the cool-down fill over it, the ready icon on top.
    eng::SceneObject* skill = parts::Child(*hud, "SkillButton");
    eng::RectTransform* skillRect = parts::Rect(*skill, {1, 0}, {240, 240}, {-230, 220});
    parts::Image(*skill, art.Get("ui/button_round"), Color{1, 1, 1, 0.9f}, true);
    auto* skillBtn = skill->AddComponent<::Button>();
    skillBtn->onDown.AddListener([win] { win->Btn_Skill(); });
    auto icon = [&](const char* n) {
        eng::SceneObject* o = parts::Child(*skill, n);
        parts::Rect(*o, {0.5f, 0.5f}, {170, 170});
        return parts::Picture(*o);
    };
    cm.mSkillBtn_Img_UnActive = icon("Dim");
    // The cool-down sweeps round the button as a radial fill over the dim icon.
    eng::SceneObject* cool = parts::Child(*skill, "Cool");
    parts::Rect(*cool, {0.5f, 0.5f}, {240, 240});
    cm.mSkillBtn_CoolImg = parts::Image(*cool, art.Get("ui/button_round"), Color::Rgba8(120, 220, 255, 110));
    cm.mSkillBtn_CoolImg->type = eng::Image::Type::Filled;
    cm.mSkillBtn_CoolImg->fillMethod = eng::Image::FillMethod::Radial360;
    cm.mSkillBtn_Img = icon("Ready");
    win->mSkillRect = skillRect;

    // Experience bar and level, bottom centre.
    eng::SceneObject* exp = parts::Child(*hud, "ExpFrame");
    parts::Rect(*exp, {0.5f, 0}, {820, 120}, {0, 70});
    cm.mUserExp_Gauge = Gauge(*exp, "ExpGauge", {0.5f, 0}, {820, 36}, {0, 0}, kGold, art);
    cm.mUserLevel_ShadowText =
        Label(*exp, "LevelShadow", "Lv. 1", 52, {0.5f, 1}, {400, 70}, {3, -33}, Color{0, 0, 0, 0.6f});
    cm.mUserLevel_Text = Label(*exp, "Level", "Lv. 1", 52, {0.5f, 1}, {400, 70}, {0, -30});
    cm.mExpFrame = exp;

    // Skill-up panel: eight upgrades in two columns.
    eng::SceneObject* menu = Panel(*hud, "SkillUpMenu", {0, 1}, {700, 640}, {360, -20}, art);
    menu->GetComponent<eng::RectTransform>()->pivot = {0, 1};
    cm.mUserSkillPoint_Text =
        Label(*menu, "Points", "SKILL POINT : 0", 44, {0.5f, 1}, {660, 70}, {0, -45}, kGold);
    constexpr int kRows = (kStatCount + 1) / 2;
    for (int k = 0; k < kStatCount; ++k) {
        const float x = k < kRows ? -170.0f : 170.0f;
        const float y = 180.0f - 135.0f * static_cast<float>(k % kRows) - 45.0f;
        ::Button* b = MakeButton(*menu, ("SkillUp" + std::to_string(k)).c_str(), "", {0.5f, 0.5f}, {320, 125},
                                 {x, y}, art, Color::Rgba8(36, 62, 110));
        Label(b->sceneObject(), "Name", kStatNames[k], 36, {0.5f, 1}, {300, 50}, {0, -35});
        cm.mUserSkill_Gauge[k] =
            Gauge(b->sceneObject(), "Gauge", {0.5f, 0}, {270, 30}, {0, 28}, kAccent, art);
        b->onDown.AddListener([k] {
            if (GameManager* gm = GameManager::instance()) gm->SkillUP(k);
        });
    }
    eng::SceneObject* flash = parts::Child(*menu, "OpenFlash");
    flash->AddComponent<eng::RectTransform>()->SetStretch();
    eng::Image* flashImg = parts::Image(*flash, art.Get("ui/panel"), Color{1, 1, 1, 0});
    auto* flashPlay = flash->AddComponent<eng::AnimationPlayer>();
    flashPlay
        ->AddClip("Open", eng::AnimationClip(0.35f, false,
                                             [flashImg](float t) {
                                                 flashImg->color = Color{1, 1, 1, 0.35f * (1 - t / 0.35f)};
                                             }))
        .OnEnd([flash] { flash->SetActive(false); });
    flashPlay->SetDefaultClip("Open");
    cm.mSkillUP_Menu = menu;
    cm.mSkillUp_OpenAni = flash;
    menu->SetActive(false);

    // Ranking board, top right, and its toggle.
    eng::SceneObject* board = Panel(*hud, "Ranking", {1, 1}, {600, 390}, {-20, -20}, art);
    win->mRankObject = board;
    for (int row = 0; row < 5; ++row) {
        const float y = 150 - 72.0f * static_cast<float>(row);
        eng::SceneObject* frame = parts::Child(*board, ("Row" + std::to_string(row)).c_str());
        parts::Rect(*frame, {0.5f, 0.5f}, {580, 68}, {0, y});
        parts::Image(*frame, art.Get("ui/panel"), Color::Rgba8(70, 210, 255, 70));
        cm.mRanking_MyFrame[row] = frame;
        frame->SetActive(false);
        eng::TextLabel* num =
            Label(*board, "Place", std::to_string(row + 1), 38, {0.5f, 0.5f}, {60, 60}, {-260, y}, kGold);
        if (row == 4) cm.mRanking_5_Number = num;
        eng::SceneObject* img = parts::Child(*board, "Flight");
        parts::Rect(*img, {0.5f, 0.5f}, {60, 60}, {-195, y});
        cm.mRanking_FlightImg[row] = parts::Picture(*img);
        cm.mRanking_NickName[row] = Label(*board, "Name", "", 32, {0.5f, 0.5f}, {260, 40}, {-20, y + 10});
        cm.mRanking_NickName[row]->alignment = eng::TextAlignment::MiddleLeft;
        cm.mRanking_Score[row] =
            Label(*board, "Score", "", 32, {0.5f, 0.5f}, {120, 40}, {225, y + 10}, kGold);
        cm.mRanking_Gauge[row] = Gauge(*board, "Gauge", {0.5f, 0.5f}, {380, 14}, {50, y - 20}, kAccent, art);
    }
    ::Button* rankBtn = MakeButton(*hud, "RankingButton", "RANK", {1, 1}, {170, 120}, {-20, -430}, art);
    rankBtn->onClick.AddListener([win] { win->Btn_RankClose(); });
    cm.mRankingBtn = &rankBtn->sceneObject();

    // Minimap, top left: markers sit on a child scaled so the arena fits the panel.
    eng::SceneObject* map =
        Panel(*hud, "MiniMap", {0, 1}, {320, 320}, {20, -20}, art, Color::Rgba8(10, 18, 40, 200));
    eng::SceneObject* markers = parts::Child(*map, "Markers");
    parts::Rect(*markers, {0.5f, 0.5f}, {0, 0});
    const float fit = 150.0f / (MiniMap::kScale * mapSize * 0.5f);
    markers->transform().SetLocalScale({fit, fit, 1});
    auto* mini = map->AddComponent<MiniMap>();
    auto marker = [&](const char* name, float size, Color c, const char* sprite) {
        eng::SceneObject* o = parts::Child(*markers, name);
        eng::RectTransform* rt = parts::Rect(*o, {0.5f, 0.5f}, {size / fit, size / fit});
        parts::Image(*o, art.Get(sprite), c);
        MiniMap::Hide(rt);
        return rt;
    };
    for (size_t i = 0; i < mini->mMiniMapCurser.size(); ++i)
        mini->mMiniMapCurser[i] = marker("Cursor", 14, Color::White(), "minimap/ai");
    mini->mMiniMapSkull = marker("Skull", 30, Color::White(), "minimap/skull");
    mini->mMiniMapCrown = marker("Crown", 30, Color::White(), "minimap/crown");
    mini->mMiniMapPlayer = marker("Player", 22, Color::White(), "minimap/user");
    cm.mpMiniMap = mini;

    // Arrows at the screen edge towards nearby enemies out of view.
    eng::SceneObject* edge = parts::Child(*hud, "EnemyArrows");
    edge->AddComponent<eng::RectTransform>()->SetStretch();
    auto* arrows = edge->AddComponent<OffscreenArrows>();
    arrows->mCamera = camera;
    for (int i = 0; i < OffscreenArrows::kArrows; ++i) {
        eng::SceneObject* a = parts::Child(*edge, "Arrow");
        arrows->mArrows[i] = parts::Rect(*a, {0.5f, 0.5f}, {56, 56});
        parts::Image(*a, art.Get("ui/icon_play"), ArtSidePalette::Ai().main.WithAlpha(0.9f));
        a->SetActive(false);
    }

    // Kill banner.
    eng::SceneObject* kill = parts::Child(*hud, "KillBanner");
    parts::Rect(*kill, {0.5f, 1}, {760, 110}, {0, -140});
    parts::Image(*kill, art.Get("ui/panel"), Color::Rgba8(120, 20, 30, 200));
    Label(*kill, "Title", "DESTROYED", 30, {0.5f, 1}, {700, 40}, {0, -25}, Color::Rgba8(255, 190, 170));
    cm.mKilledNickName = Label(*kill, "Name", "", 44, {0.5f, 0}, {700, 60}, {0, 35});
    auto* killAnim = kill->AddComponent<eng::Animator>();
    auto* killGroup = kill->AddComponent<eng::CanvasGroup>();
    killGroup->blocksRaycasts = false;
    killAnim->AddState("Idle", eng::AnimationClip(1, true));
    killAnim->AddState("KilledAni", eng::AnimationClip(1.8f, false, [killGroup](float t) {
                                        killGroup->alpha =
                                            t < 1.3f ? 1.0f : std::max(0.0f, 1 - (t - 1.3f) / 0.5f);
                                    }).OnEnd([kill] { kill->SetActive(false); }));
    cm.mKilledAniObject = kill;
    cm.mKilledAnimator = killAnim;
    kill->SetActive(false);

    cm.mUserCoin_Text[1] = Label(*hud, "Coins", "0", 40, {0.5f, 1}, {300, 60}, {0, -40}, kGold);
}
