#include "game/scene/HudBuilder.hpp"

#include <string>

#include "engine/anim/AnimationPlayer.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Scene.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/core/CachedManager.hpp"
#include "game/core/CanvasManager.hpp"
#include "game/core/FlightTypes.hpp"
#include "game/core/GameManager.hpp"
#include "game/input/JoystickController.hpp"
#include "game/input/MiniMap.hpp"
#include "game/input/PushButton.hpp"
#include "game/scene/Layers.hpp"
#include "game/scene/SceneParts.hpp"
#include "game/scene/SpriteBook.hpp"
#include "game/services/SoundManager.hpp"
#include "game/ui/FadeUI.hpp"
#include "game/ui/OffscreenArrows.hpp"
#include "game/ui/UIWindowContinueMsg.hpp"
#include "game/ui/UIWindowGiveUp.hpp"
#include "game/ui/UIWindowInGame.hpp"
#include "game/ui/UIWindowIntro.hpp"
#include "game/ui/UIWindowMain.hpp"
#include "game/ui/UIWindowResult.hpp"

namespace {

using eng::Color;
using eng::Vec2;

const Color kPanel = Color::Rgba8(16, 28, 54, 235);
const Color kAccent = Color::Rgba8(70, 210, 255);
const Color kGold = Color::Rgba8(255, 205, 70);
const Color kTextDim = Color::Rgba8(170, 195, 225);

eng::SceneObject* ScreenCanvas(eng::Scene& scene, const char* name, int order) {
    eng::SceneObject* o = scene.CreateObject(name);
    auto* c = o->AddComponent<eng::Canvas>();
    c->sortingOrder = order;
    o->AddComponent<eng::RectTransform>();
    auto* scaler = o->AddComponent<eng::CanvasScaler>();
    if (CanvasManager* cm = o->scene().FindComponent<CanvasManager>()) cm->mpCanvas.push_back(scaler);
    return o;
}

eng::SceneObject* Panel(eng::SceneObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 pos,
                        const SpriteBook& art, Color c = kPanel) {
    eng::SceneObject* o = parts::Child(parent, name);
    parts::Rect(*o, anchor, size, pos);
    parts::Image(*o, art.Get("ui/panel"), c, true);
    return o;
}

eng::TextLabel* Label(eng::SceneObject& parent, const char* name, const std::string& text, float size,
                      Vec2 anchor, Vec2 box, Vec2 pos, Color c = Color::White()) {
    eng::SceneObject* o = parts::Child(parent, name);
    parts::Rect(*o, anchor, box, pos);
    eng::TextLabel* t = parts::Text(*o, text, size, c);
    t->shadow = true;
    return t;
}

::Button* MakeButton(eng::SceneObject& parent, const char* name, const std::string& text, Vec2 anchor,
                     Vec2 size, Vec2 pos, const SpriteBook& art, Color c = kAccent) {
    eng::SceneObject* o = parts::Child(parent, name);
    parts::Rect(*o, anchor, size, pos);
    parts::Image(*o, art.Get("ui/button"), c, true);
    auto* b = o->AddComponent<::Button>();
    b->onClick.AddListener([] { SoundManager::Effect_Click(); }); // every button clicks
    if (!text.empty()) Label(*o, "Text", text, 46, {0.5f, 0.5f}, size, {}, Color::Rgba8(10, 20, 40));
    return b;
}

eng::Image* Gauge(eng::SceneObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 pos, Color fill,
                  const SpriteBook& art) {
    eng::SceneObject* back = parts::Child(parent, name);
    parts::Rect(*back, anchor, size, pos);
    parts::Image(*back, art.Get("ui/gauge_back"), Color{0, 0, 0, 0.6f});
    eng::SceneObject* f = parts::Child(*back, "Fill");
    f->AddComponent<eng::RectTransform>()->SetStretch(4, 4, 4, 4);
    eng::Image* img = parts::Image(*f, art.Get("ui/gauge_fill"), fill);
    img->type = eng::Image::Type::Filled;
    img->fillMethod = eng::Image::FillMethod::Horizontal;
    img->fillAmount = 0;
    return img;
}

// A window over the battle: a full-screen shade that dims the world and takes the touches, with
// the panel in its middle. Returns the panel; the window component goes on the shade.
eng::SceneObject* ModalPanel(eng::SceneObject& canvas, const char* name, Vec2 size, const SpriteBook& art,
                             eng::SceneObject*& window) {
    window = parts::Child(canvas, name);
    window->AddComponent<eng::RectTransform>()->SetStretch();
    parts::Image(*window, nullptr, Color{0.01f, 0.02f, 0.06f, 0.6f}, true);
    return Panel(*window, "Panel", {0.5f, 0.5f}, size, {0, 0}, art);
}

template <class F> void OnClick(::Button* b, F f) {
    b->onClick.AddListener(f);
}
template <class F> void OnDown(::Button* b, F f) {
    b->onDown.AddListener(f);
}

// An "Open" pop: the window grows from 90 % to full size.
void PopAnimation(eng::SceneObject& window) {
    auto* player = window.AddComponent<eng::AnimationPlayer>();
    eng::Transform* t = &window.transform();
    player->AddClip("Open", eng::AnimationClip(0.18f, false, [t](float time) {
                        float k = std::min(1.0f, time / 0.18f);
                        float s = 0.9f + 0.1f * k;
                        t->SetLocalScale({s, s, 1});
                    }));
}

void BuildHud(eng::SceneObject& canvas, CachedManager& cm, const SpriteBook& art, float mapSize,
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
    OnDown(skillBtn, [win] { win->Btn_Skill(); });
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
    static const char* kStatNames[8] = {"DAMAGE",    "BODY",  "MAX HP",   "HP REGEN",
                                        "FIRE RATE", "SPEED", "CRITICAL", "SKILL"};
    for (int k = 0; k < 8; ++k) {
        const float x = k < 4 ? -170.0f : 170.0f;
        const float y = 180.0f - 135.0f * static_cast<float>(k % 4) - 45.0f;
        ::Button* b = MakeButton(*menu, ("SkillUp" + std::to_string(k)).c_str(), "", {0.5f, 0.5f}, {320, 125},
                                 {x, y}, art, Color::Rgba8(36, 62, 110));
        Label(b->sceneObject(), "Name", kStatNames[k], 36, {0.5f, 1}, {300, 50}, {0, -35});
        cm.mUserSkill_Gauge[k] =
            Gauge(b->sceneObject(), "Gauge", {0.5f, 0}, {270, 30}, {0, 28}, kAccent, art);
        OnDown(b, [k] {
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
    OnClick(rankBtn, [win] { win->Btn_RankClose(); });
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
        parts::Image(*a, art.Get("ui/icon_play"), Color::Rgba8(255, 110, 80, 230));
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

void BuildContinue(eng::SceneObject& canvas, CachedManager& cm, const SpriteBook& art) {
    eng::SceneObject* root = nullptr;
    eng::SceneObject* w = ModalPanel(canvas, "ContinueWindow", {980, 620}, art, root);
    auto* win = root->AddComponent<UIWindowContinueMsg>();
    PopAnimation(*root);
    cm.mUIDialog[5] = Label(*w, "Question", "", 50, {0.5f, 1}, {900, 200}, {0, -130});
    win->mContinueGuage_Img = Gauge(*w, "Countdown", {0.5f, 0.5f}, {760, 34}, {0, 20}, kGold, art);
    win->mContinueCost_Text = Label(*w, "Cost", "50", 56, {0.5f, 0.5f}, {300, 80}, {-140, -75}, kGold);
    win->mContinue_UserCoinText = Label(*w, "Wallet", "0", 36, {0.5f, 0.5f}, {300, 60}, {180, -75}, kTextDim);
    ::Button* yes = MakeButton(*w, "Continue", "CONTINUE", {0.5f, 0}, {400, 130}, {-215, 100}, art, kGold);
    OnClick(yes, [win] { win->Btn_DoContinue_Coin(); });
    ::Button* no = MakeButton(*w, "Cancel", "NO THANKS", {0.5f, 0}, {400, 130}, {215, 100}, art,
                              Color::Rgba8(150, 170, 200));
    OnClick(no, [win] { win->Btn_CancleContinue(); });
    cm.mUserCoin_Text[2] = win->mContinue_UserCoinText;
}

void BuildGiveUp(eng::SceneObject& canvas, CachedManager& cm, const SpriteBook& art) {
    eng::SceneObject* root = nullptr;
    eng::SceneObject* w = ModalPanel(canvas, "GiveUpWindow", {900, 520}, art, root);
    auto* win = root->AddComponent<UIWindowGiveUp>();
    PopAnimation(*root);
    cm.mUIDialog[4] = Label(*w, "Question", "", 50, {0.5f, 1}, {820, 220}, {0, -150});
    ::Button* yes =
        MakeButton(*w, "Yes", "YES", {0.5f, 0}, {340, 130}, {-190, 100}, art, Color::Rgba8(255, 120, 90));
    OnClick(yes, [win] { win->DoGiveUp_Btn(); });
    ::Button* no = MakeButton(*w, "No", "NO", {0.5f, 0}, {340, 130}, {190, 100}, art);
    OnClick(no, [win] { win->Close(); });
}

void BuildResult(eng::SceneObject& canvas, CachedManager& cm, const SpriteBook& art) {
    eng::SceneObject* root = nullptr;
    eng::SceneObject* w = ModalPanel(canvas, "ResultWindow", {1100, 820}, art, root);
    auto* win = root->AddComponent<UIWindowResult>();
    PopAnimation(*root);
    Label(*w, "Title", "RESULT", 64, {0.5f, 1}, {600, 90}, {0, -40}, kAccent);
    Label(*w, "KilledByTitle", "SHOT DOWN BY", 28, {0.5f, 1}, {600, 40}, {0, -125}, kTextDim);
    cm.mResult_KiledByName_Text =
        Label(*w, "KilledBy", "", 40, {0.5f, 1}, {900, 60}, {0, -160}, Color::Rgba8(255, 160, 140));
    eng::SceneObject* pic = parts::Child(*w, "Flight");
    parts::Rect(*pic, {0.5f, 0.5f}, {230, 230}, {-330, 60});
    win->mFlight_Img = parts::Picture(*pic);
    eng::SceneObject* sk = parts::Child(*w, "Skill");
    parts::Rect(*sk, {0.5f, 0.5f}, {110, 110}, {-390, -130});
    win->mFlightSkill_Img = parts::Picture(*sk);
    win->mFlightSkill_Text = Label(*w, "SkillName", "", 34, {0.5f, 0.5f}, {240, 50}, {-250, -130}, kTextDim);
    const char* names[4] = {"SCORE", "KILL", "LEVEL", "COIN"};
    eng::TextLabel** values[4] = {&cm.mResult_Score_Text, &cm.mResult_Kill_Text, &cm.mResult_Level_Text,
                                  &cm.mResult_Coin_Text};
    for (int i = 0; i < 4; ++i) {
        const float y = 150 - 85.0f * static_cast<float>(i);
        Label(*w, names[i], names[i], 40, {0.5f, 0.5f}, {240, 70}, {40, y}, kTextDim);
        *values[i] = Label(*w, "Value", "0", 50, {0.5f, 0.5f}, {300, 70}, {300, y});
    }
    auto mark = [&](const char* n, float y) {
        eng::SceneObject* o = parts::Child(*w, n);
        parts::Rect(*o, {0.5f, 0.5f}, {110, 50}, {480, y});
        eng::Image* img = parts::Image(*o, art.Get("ui/button"), kGold);
        Label(*o, "New", "NEW", 28, {0.5f, 0.5f}, {110, 50}, {}, Color::Rgba8(60, 30, 0));
        return img;
    };
    win->mUser_BestScore_Img = mark("BestScore", 150);
    win->mUser_BestKill_Img = mark("BestKill", 65);
    eng::SceneObject* walletIcon = parts::Child(*w, "WalletIcon");
    parts::Rect(*walletIcon, {1, 1}, {54, 54}, {-200, -45});
    parts::Image(*walletIcon, art.Get("ui/icon_coin"));
    win->mResult_UserCoinText = Label(*w, "Wallet", "0", 40, {1, 1}, {160, 60}, {-30, -42}, kGold);
    cm.mUserCoin_Text[3] = win->mResult_UserCoinText;
    ::Button* exit = MakeButton(*w, "Exit", "EXIT", {0.5f, 0}, {420, 140}, {0, 100}, art);
    OnClick(exit, [win] { win->GoToMainScene(); });
    win->mResult_ExitBtn_Trans = &exit->transform();
}

eng::SceneObject* BuildHangar(eng::Scene& scene, CachedManager& cm, const SpriteBook& art) {
    eng::SceneObject* root = ScreenCanvas(scene, "Main", 10);
    eng::SceneObject* w = parts::Child(*root, "HangarWindow");
    w->AddComponent<eng::RectTransform>()->SetStretch();
    auto* win = w->AddComponent<UIWindowMain>();
    eng::SceneObject* shade = parts::Child(*w, "Shade");
    shade->AddComponent<eng::RectTransform>()->SetStretch();
    parts::Image(*shade, nullptr, Color{0.02f, 0.04f, 0.1f, 0.55f});
    Label(*w, "Title", "VANTOR.IO", 120, {0.5f, 1}, {1200, 160}, {0, -115}, kAccent);
    Label(*w, "Tagline", "ARENA AIR COMBAT", 40, {0.5f, 1}, {1200, 60}, {0, -262}, kTextDim);
    eng::SceneObject* card = Panel(*w, "Card", {0.5f, 0.5f}, {760, 520}, {0, -20}, art);
    eng::SceneObject* pic = parts::Child(*card, "Flight");
    parts::Rect(*pic, {0.5f, 0.5f}, {300, 300}, {0, 45});
    cm.mMainFlight_Image = parts::Picture(*pic);
    cm.mMainFlight_Image->preserveAspect = true;
    win->mFlightName_Text = Label(*card, "Name", "", 48, {0.5f, 1}, {600, 70}, {0, -45});
    eng::SceneObject* sk = parts::Child(*card, "Skill");
    parts::Rect(*sk, {0.5f, 0}, {96, 96}, {-110, 110});
    cm.mMainSkill_Image = parts::Picture(*sk);
    cm.mMainSkillName_Text = Label(*card, "SkillName", "", 40, {0.5f, 0}, {300, 70}, {60, 110}, kGold);
    ::Button* left = MakeButton(*w, "Prev", "<", {0.5f, 0.5f}, {140, 180}, {-480, -20}, art);
    OnClick(left, [win] { win->Btn_NextFlight(-1); });
    ::Button* right = MakeButton(*w, "Next", ">", {0.5f, 0.5f}, {140, 180}, {480, -20}, art);
    OnClick(right, [win] { win->Btn_NextFlight(1); });

    eng::SceneObject* nameBox = parts::Child(*w, "NickName");
    parts::Rect(*nameBox, {0.5f, 0}, {560, 110}, {-80, 250});
    parts::Image(*nameBox, art.Get("ui/panel"), Color::Rgba8(30, 50, 90), true);
    eng::TextLabel* nameText = Label(*nameBox, "Text", "", 46, {0.5f, 0.5f}, {520, 100}, {});
    auto* field = nameBox->AddComponent<eng::InputField>();
    field->textComponent = nameText;
    field->characterLimit = 16;
    field->onEndEdit.AddListener([](const std::string& text) {
        if (!text.empty()) GameManager::mUser_NickName = text;
    });
    win->mNickNameField = field;
    ::Button* dice = MakeButton(*w, "Dice", "?", {0.5f, 0}, {130, 120}, {280, 250}, art, kGold);
    OnClick(dice, [win] { win->Btn_RandomNickName(); });
    ::Button* start = MakeButton(*w, "Start", "START", {0.5f, 0}, {520, 150}, {0, 90}, art, kGold);
    OnClick(start, [win] { win->Btn_GameStart(); });
    eng::SceneObject* coinIcon = parts::Child(*w, "CoinIcon");
    parts::Rect(*coinIcon, {1, 1}, {64, 64}, {-290, -62});
    parts::Image(*coinIcon, art.Get("ui/icon_coin"));
    cm.mUserCoin_Text[0] = Label(*w, "Coins", "0", 48, {1, 1}, {220, 70}, {-50, -60}, kGold);
    cm.mUserCoin_Text[0]->alignment = eng::TextAlignment::MiddleLeft;
    return root;
}

} // namespace

void HudBuilder::BuildArena(eng::SceneObject& arena, const SpriteBook& art, float map) {
    const eng::Sprite* white = art.Get("ui/white");
    auto quad = [&](const char* name, eng::Vec3 pos, eng::Vec2 size, Color c, int order) {
        eng::SceneObject* o = parts::Child(arena, name, pos);
        eng::SpriteRenderer* r = parts::Sprite(*o, white, order, c);
        // The white sprite is one pixel at 100 per unit: scale it to the size wanted.
        const float px = white ? white->worldSize().x : 1.0f;
        o->transform().SetLocalScale({size.x / px, size.y / px, 1});
        return r;
    };
    quad("Field", {}, {map, map}, Color::Rgba8(16, 30, 62), -100);
    const float step = 10.0f;
    const int lines = static_cast<int>(map / step);
    for (int i = 1; i < lines; ++i) {
        const float p = -map / 2 + step * static_cast<float>(i);
        quad("GridX", {p, 0, 0}, {0.12f, map}, Color::Rgba8(60, 100, 170, 60), -99);
        quad("GridY", {0, p, 0}, {map, 0.12f}, Color::Rgba8(60, 100, 170, 60), -99);
    }
    const Color border = Color::Rgba8(90, 200, 255, 220);
    const float t = 0.6f;
    quad("BorderN", {0, map / 2 + t / 2, 0}, {map + 2 * t, t}, border, -98);
    quad("BorderS", {0, -map / 2 - t / 2, 0}, {map + 2 * t, t}, border, -98);
    quad("BorderE", {map / 2 + t / 2, 0, 0}, {t, map + 2 * t}, border, -98);
    quad("BorderW", {-map / 2 - t / 2, 0, 0}, {t, map + 2 * t}, border, -98);
    // Walls: their inner faces stand half a unit inside the edge, where a sensor meets them as its
    // aircraft reaches the edge band that turns a computer aircraft around.
    const float thick = 10.0f, inner = map / 2 - 0.5f;
    struct W {
        const char* n;
        eng::Vec3 p;
        eng::Vec2 s;
    } walls[] = {{"WallN", {0, inner + thick / 2, 0}, {map + 2 * thick, thick}},
                 {"WallS", {0, -inner - thick / 2, 0}, {map + 2 * thick, thick}},
                 {"WallE", {inner + thick / 2, 0, 0}, {thick, map + 2 * thick}},
                 {"WallW", {-inner - thick / 2, 0, 0}, {thick, map + 2 * thick}}};
    for (const W& w : walls) parts::Box(*parts::Child(arena, w.n, w.p), w.s, layers::Wall, "Wall");
}

HudRefs HudBuilder::Build(eng::Scene& scene, const SpriteBook& art, float mapSize) {
    HudRefs refs;
    CachedManager& cm = *scene.FindComponent<CachedManager>();

    eng::SceneObject* intro = ScreenCanvas(scene, "Intro", 30);
    eng::SceneObject* introWin = parts::Child(*intro, "IntroWindow");
    introWin->AddComponent<eng::RectTransform>()->SetStretch();
    introWin->AddComponent<UIWindowIntro>();
    eng::SceneObject* bg = parts::Child(*introWin, "Backdrop");
    bg->AddComponent<eng::RectTransform>()->SetStretch();
    parts::Image(*bg, nullptr, Color::Rgba8(7, 12, 28, 235));
    Label(*introWin, "Title", "VANTOR.IO", 150, {0.5f, 0.5f}, {1400, 220}, {0, 60}, kAccent);
    Label(*introWin, "Sub", "READY FOR TAKE-OFF", 44, {0.5f, 0.5f}, {1200, 80}, {0, -80}, kTextDim);
    refs.intro = intro;
    refs.loading = scene.CreateObject("Loading");
    refs.main = BuildHangar(scene, cm, art);

    eng::SceneObject* hud = ScreenCanvas(scene, "Hud", 20);
    BuildHud(*hud, cm, art, mapSize, cm.IngameCamera);
    BuildContinue(*hud, cm, art);
    BuildGiveUp(*hud, cm, art);
    BuildResult(*hud, cm, art);

    eng::SceneObject* coverCanvas = ScreenCanvas(scene, "Cover", 1000);
    eng::SceneObject* cover = parts::Child(*coverCanvas, "FadeCover");
    cover->AddComponent<eng::RectTransform>()->SetStretch();
    parts::Image(*cover, nullptr, Color::Rgba8(4, 6, 14), true);
    auto* group = cover->AddComponent<eng::CanvasGroup>();
    group->alpha = 0;
    cm.AllCoveredFadeUI = cover->AddComponent<FadeUI>();
    cover->SetActive(false);
    return refs;
}

void HudBuilder::FillSprites(CachedManager& cm, const SpriteBook& art) {
    for (int t = 0; t < kFlightTypeCount; ++t) {
        for (int g = 0; g < 4; ++g) {
            const std::string id = std::to_string(t) + "_" + std::to_string(g);
            cm.mUserFlight_Sprite[t * 4 + g] = art.Get("flight/user/" + id);
            cm.mAIFlight_Sprite[t * 4 + g] = art.Get("flight/ai/" + id);
        }
        cm.mUserSkill_Sprite[t] = art.Get("skill/" + std::to_string(t));
        cm.mUserSkill_UnActive_Sprite[t] = art.Get("skill_off/" + std::to_string(t));
    }
    static const char* kSkillNames[6] = {"HEAL", "LASER", "WINGMEN", "SHIELD", "DASH", "BOMB"};
    for (int t = 0; t < kFlightTypeCount; ++t) cm.mMainSkillName[t] = kSkillNames[t];
    cm.mUserBullet_Sprite[0] = art.Get("bullet/user");
    cm.mAIBullet_Sprite[0] = art.Get("bullet/ai");
    for (int g = 0; g < 4; ++g) cm.mFlightGrade_Sprite[g] = art.Get("grade/" + std::to_string(g));
    for (int i = 0; i < 5; ++i) cm.mScoreObject_Sprite[i] = art.Get("target/" + std::to_string(i));
    for (int i = 0; i < 2; ++i) cm.mFlight_RankIcon[i] = art.Get("rank/" + std::to_string(i));
}
