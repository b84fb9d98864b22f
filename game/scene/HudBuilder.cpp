#include "game/scene/HudBuilder.hpp"

#include <algorithm>
#include <string>

#include "engine/anim/AnimationPlayer.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/core/Scene.hpp"
#include "engine/render/SpriteRenderer.hpp"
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
#include "game/ui/DeathMoment.hpp"
#include "game/ui/FirstBattleGuide.hpp"
#include "game/ui/HudReadout.hpp"
#include "game/ui/LevelUpBanner.hpp"
#include "game/ui/OffscreenArrows.hpp"
#include "game/ui/SkillUpPanel.hpp"
#include "game/ui/UIWindowInGame.hpp"

using eng::Color;
using namespace widgets;
using eng::Vec2;

namespace {
const Color kExperience = ArtHex(ArtPalette::Current().levelUp);
const Color kAccentLight = Color::Rgba8(150, 230, 255);
} // namespace

void HudBuilder::Build(eng::SceneObject& canvas, CachedManager& cm, const SpriteBook& art, float mapSize,
                       eng::Camera* camera) {
    eng::SceneObject* hud = parts::Child(canvas, "InGameWindow");
    hud->AddComponent<eng::RectTransform>()->SetStretch();
    auto* win = hud->AddComponent<UIWindowInGame>();
    // Dimmed behind the end-of-life windows; its own group, apart from the windows' groups.
    auto* hudGroup = hud->AddComponent<eng::CanvasGroup>();

    // Joystick: a zone in the lower-left corner, the base in it, the knob on the base.
    eng::SceneObject* zone = parts::Child(*hud, "Joystick");
    eng::RectTransform* zoneRect = parts::Rect(*zone, {0, 0}, {560, 560}, {0, 0});
    zoneRect->pivot = {0, 0};
    eng::Image* zoneLook = parts::Image(*zone, nullptr, Color{1, 1, 1, 0}, true);
    auto* joy = zone->AddComponent<JoystickController>();
    joy->targetGraphic = zoneLook;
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
    eng::RectTransform* skillRect = parts::Rect(*skill, {1, 0}, {240, 240}, {-80, 70});
    // Centred on its anchor's side: the same place whichever corner the option puts it in.
    skillRect->pivot = {0.5f, 0.5f};
    skillRect->anchoredPosition = {-200, 190};
    eng::Image* skillLook = parts::Image(*skill, art.Get("ui/button_round"), Color{1, 1, 1, 0.9f}, true);
    auto* skillBtn = skill->AddComponent<::Button>();
    skillBtn->targetGraphic = skillLook;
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
    parts::Rect(*exp, {0.5f, 0}, {760, 120}, {0, 70});
    cm.mUserExp_Gauge = Gauge(*exp, "ExpGauge", {0.5f, 0}, {760, 36}, {0, 0}, kExperience, art);
    cm.mUserLevel_ShadowText =
        Label(*exp, "LevelShadow", "Lv. 1", 52, {0.5f, 1}, {400, 70}, {3, -33}, Color{0, 0, 0, 0.6f});
    cm.mUserLevel_Text = Label(*exp, "Level", "Lv. 1", 52, {0.5f, 1}, {400, 70}, {0, -30});
    cm.mExpFrame = exp;

    BuildSkillUpPanel(*hud, *win, cm, art);
    BuildRanking(*hud, *win, cm, art);
    BuildMiniMap(*hud, cm, art, mapSize, camera);
    auto* skillUp = cm.mSkillUP_Menu->GetComponent<SkillUpPanel>();
    skillUp->mBoard = win->mRankObject;
    skillUp->mMiniMap = &cm.mpMiniMap->sceneObject();
    BuildTopBar(*hud, cm, art);

    // Arrows at the screen edge towards nearby enemies out of view.
    eng::SceneObject* edge = parts::Child(*hud, "EnemyArrows");
    edge->AddComponent<eng::RectTransform>()->SetStretch();
    auto* arrows = edge->AddComponent<OffscreenArrows>();
    arrows->mCamera = camera;
    for (eng::SceneObject* panel :
         {&cm.mpMiniMap->sceneObject(), hud->Find("ScoreBar"), hud->Find("Wallet"), win->mRankObject,
          cm.mRankingBtn, cm.mSkillUP_Menu, &win->mSkillRect->sceneObject(), cm.mExpFrame})
        if (panel) arrows->mKeepClear.push_back(panel->GetComponent<eng::RectTransform>());
    for (int i = 0; i < OffscreenArrows::kArrows; ++i) {
        eng::SceneObject* a = parts::Child(*edge, "Arrow");
        arrows->mArrows[i] = parts::Rect(*a, {0.5f, 0.5f}, {56, 56});
        parts::Image(*a, art.Get("ui/icon_play"), ArtSidePalette::Ai().main.WithAlpha(0.9f));
        a->SetActive(false);
    }

    BuildKillBanner(*hud, cm, art);
    BuildDeathMoment(canvas, *hud, *hudGroup, art);
    BuildLevelUp(*hud, art);
    BuildGuide(*hud, *win, *joy, art);
}

// The first battle's coach mark: one panel with its text and an arrow, moved beside what it is about.
void HudBuilder::BuildGuide(eng::SceneObject& hud, UIWindowInGame& win, JoystickController& joy,
                            const SpriteBook& art) {
    eng::SceneObject* mark = Panel(hud, "CoachMark", {0, 0}, FirstBattleGuide::kMarkSize, {0, 0}, art,
                                   Color::Rgba8(10, 40, 70, 240));
    eng::RectTransform* rect = mark->GetComponent<eng::RectTransform>();
    rect->pivot = {0.5f, 0.5f};
    auto* group = mark->AddComponent<eng::CanvasGroup>();
    group->blocksRaycasts = false;
    auto* guide = hud.AddComponent<FirstBattleGuide>();
    guide->mMark = rect;
    guide->mGroup = group;
    guide->mText = Label(*mark, "Text", "", 36, {0.5f, 0.5f}, {570, 80}, {0, 0});
    guide->mText->sceneObject().GetComponent<eng::RectTransform>()->SetStretch(15, 6, 15, 6); // as the mark
    guide->mText->alignment = eng::TextAlignment::MiddleCenter;
    guide->mText->wrap = true; // the narrow mark takes two lines
    guide->mText->bestFit = true;
    eng::SceneObject* arrow = parts::Child(*mark, "Arrow");
    guide->mArrow = parts::Rect(*arrow, {0.5f, 0.5f}, {64, 64});
    parts::Image(*arrow, art.Get("ui/icon_play"), kAccent);
    guide->mJoystick = joy.mBaseRect;
    guide->mSkillButton = win.mSkillRect;
    guide->mSkillUpPanel = win.mSkillUpRect;
    mark->SetActive(false);
}

// "LEVEL UP" with the new level under the score, and a ring round the aircraft in the world.
void HudBuilder::BuildLevelUp(eng::SceneObject& hud, const SpriteBook& art) {
    eng::SceneObject* banner = parts::Child(hud, "LevelUpBanner");
    parts::Rect(*banner, {0.5f, 1}, {620, 150}, {0, -222});
    auto* group = banner->AddComponent<eng::CanvasGroup>();
    group->blocksRaycasts = false;
    auto* up = hud.AddComponent<LevelUpBanner>();
    up->mGroup = group;
    up->mTitle = Label(*banner, "Title", "LEVEL UP", 40, {0.5f, 1}, {600, 50}, {0, 0}, kExperience);
    up->mTitle->outline = true;
    up->mLevel = Label(*banner, "Level", "Lv. 2", 76, {0.5f, 0}, {600, 96}, {0, 0});
    up->mLevel->outline = true;
    up->mLevel->outlineDistance = 3;
    eng::SceneObject* badge = parts::Child(*banner, "Badge");
    parts::Rect(*badge, {0.5f, 0}, {84, 84}, {-190, 6});
    up->mBadge = parts::Picture(*badge);
    for (int g = 0; g < kGradeCount; ++g)
        up->mGradeBadges[static_cast<size_t>(g)] = art.Get("grade/" + std::to_string(g));
    banner->SetActive(false);

    eng::SceneObject* ring = hud.scene().CreateObject("LevelUpRing");
    up->mRing = parts::Sprite(*ring, nullptr, 32);
    up->mRing->SetEnabled(false);
    const auto frames = art.Frames("fx/levelup_");
    for (size_t i = 0; i < up->mRingFrames.size() && i < frames.size(); ++i) up->mRingFrames[i] = frames[i];
}

// "SHOT DOWN BY" and the killer's name over the explosion, on the canvas beside the HUD so that
// it stays bright while the HUD dims.
void HudBuilder::BuildDeathMoment(eng::SceneObject& canvas, eng::SceneObject& hud, eng::CanvasGroup& hudGroup,
                                  const SpriteBook& art) {
    eng::SceneObject* banner =
        Panel(canvas, "ShotDownBanner", {0.5f, 1}, {900, 150}, {0, -190}, art, Color::Rgba8(14, 18, 34, 240));
    Korean(Label(*banner, "Title", "SHOT DOWN BY", 34, {0.5f, 1}, {860, 46}, {0, -14}, kTextDim),
           "격추한 상대");
    eng::TextLabel* name =
        Label(*banner, "Name", "", 64, {0.5f, 0}, {860, 84}, {0, 12}, ArtSidePalette::Ai().light);
    name->bestFit = true;
    auto* moment = hud.AddComponent<DeathMoment>();
    moment->mHud = &hudGroup;
    moment->mBanner = banner;
    moment->mKillerName = name;
    banner->SetActive(false);
}

// Skill-up panel in the top corner on the joystick's other side (the ranking board or the minimap
// there steps aside while it is offered), clear of the middle of the screen at every shape from 4:3 to 21:9:
// the points and the level with its experience (which the HUD hides while the panel is offered) on top, then
// the eight upgrades two by two, each a thumb-sized button with its name and level.
void HudBuilder::BuildSkillUpPanel(eng::SceneObject& hud, UIWindowInGame& win, CachedManager& cm,
                                   const SpriteBook& art) {
    eng::SceneObject* menu = Panel(hud, "SkillUpMenu", {1, 1}, kSkillUpSize, {-kEdge, -kEdge}, art);
    win.mSkillUpRect = menu->GetComponent<eng::RectTransform>();
    auto* panel = menu->AddComponent<SkillUpPanel>();
    cm.mUserSkillPoint_Text =
        Label(*menu, "Points", "SKILL POINT : 0", 36, {0, 1}, {330, 48}, {18, -10}, kAccentLight);
    cm.mUserSkillPoint_Text->alignment = eng::TextAlignment::MiddleLeft;
    panel->mLevelLabel = Label(*menu, "Level", "Lv. 1", 36, {1, 1}, {180, 48}, {-18, -10});
    panel->mLevelLabel->alignment = eng::TextAlignment::MiddleRight;
    panel->mExpGauge = Gauge(*menu, "Exp", {0.5f, 1}, {kSkillUpSize.x - 36, 16}, {0, -66}, kExperience, art);

    constexpr float kPad = 12, kGap = 8, kTop = 92;
    constexpr float kCellW = (kSkillUpSize.x - 2 * kPad - kGap) / 2, kCellH = 128;
    auto cellPos = [&](int cell) {
        const int col = cell % 2, row = cell / 2;
        return Vec2{(kCellW + kGap) * (static_cast<float>(col) - 0.5f),
                    kSkillUpSize.y * 0.5f - kTop - kCellH * 0.5f - (kCellH + kGap) * static_cast<float>(row)};
    };
    for (int k = 0; k < kStatCount; ++k) {
        const size_t i = static_cast<size_t>(k);
        ::Button* b = MakeButton(*menu, ("SkillUp" + std::to_string(k)).c_str(), "", {0.5f, 0.5f},
                                 {kCellW, kCellH}, cellPos(k), art, Color::Rgba8(40, 92, 160));
        eng::SceneObject& o = b->sceneObject();
        panel->mButtonImage[i] = o.GetComponent<eng::Image>();
        eng::TextLabel* name = Korean(
            Label(o, "Name", kStatNames[i], 36, {0, 1}, {kCellW - 28, 50}, {14, -12}), kStatNamesKo[i]);
        name->alignment = eng::TextAlignment::MiddleLeft;
        name->bestFit = true;
        cm.mUserSkill_Gauge[i] = Gauge(o, "Gauge", {0, 0}, {kCellW - 120, 20}, {14, 24}, kAccent, art);
        eng::TextLabel* level = Label(o, "Level", "0/7", 34, {1, 0}, {90, 46}, {-12, 11}, kTextDim);
        level->alignment = eng::TextAlignment::MiddleRight;
        panel->mLevelText[i] = level;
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
}

// Ranking board, top right, and its toggle under it (hidden while the skill-up panel takes its place).
void HudBuilder::BuildRanking(eng::SceneObject& hud, UIWindowInGame& win, CachedManager& cm,
                              const SpriteBook& art) {
    eng::SceneObject* board = Panel(hud, "Ranking", {1, 1}, kBoardSize, {-kEdge, -kEdge}, art);
    win.mRankObject = board;
    for (int row = 0; row < 5; ++row) {
        // Rows and names sized to be read on a phone held sideways (about 390 pixels tall).
        const float y = kBoardSize.y * 0.5f - 52 - 74.0f * static_cast<float>(row);
        eng::SceneObject* frame = parts::Child(*board, ("Row" + std::to_string(row)).c_str());
        parts::Rect(*frame, {0.5f, 0.5f}, {kBoardSize.x - 20, 68}, {0, y});
        parts::Image(*frame, art.Get("ui/panel"), Color::Rgba8(70, 210, 255, 90));
        cm.mRanking_MyFrame[row] = frame;
        frame->SetActive(false);
        eng::TextLabel* num = Label(*board, "Place", std::to_string(row + 1), 40, {0.5f, 0.5f}, {48, 56},
                                    {-kBoardSize.x * 0.5f + 32, y + 6}, kAccentLight);
        if (row == 4) cm.mRanking_5_Number = num;
        eng::SceneObject* img = parts::Child(*board, "Flight");
        parts::Rect(*img, {0.5f, 0.5f}, {54, 54}, {-kBoardSize.x * 0.5f + 86, y + 6});
        cm.mRanking_FlightImg[row] = parts::Picture(*img);
        cm.mRanking_NickName[row] = Label(*board, "Name", "", 44, {0.5f, 0.5f}, {272, 50}, {-4, y + 8});
        cm.mRanking_NickName[row]->alignment = eng::TextAlignment::MiddleLeft;
        cm.mRanking_NickName[row]->bestFit = true;
        cm.mRanking_Score[row] = Label(*board, "Score", "", 44, {0.5f, 0.5f}, {110, 50},
                                       {kBoardSize.x * 0.5f - 70, y + 8}, Color::White());
        cm.mRanking_Score[row]->alignment = eng::TextAlignment::MiddleRight;
        cm.mRanking_Gauge[row] = Gauge(*board, "Gauge", {0.5f, 0.5f}, {380, 10}, {44, y - 26}, kAccent, art);
    }
    ::Button* rankBtn = MakeButton(hud, "RankingButton", "RANK", {1, 1}, {150, 84},
                                   {-kEdge, -(kBoardSize.y + 2 * kEdge)}, art);
    rankBtn->onClick.AddListener([&win] { win.Btn_RankClose(); });
    cm.mRankingBtn = &rankBtn->sceneObject();
}

// Minimap, top left: an opaque panel holding the arena square; the markers sit on a child scaled
// so that the whole arena, markers included, stays inside the square.
void HudBuilder::BuildMiniMap(eng::SceneObject& hud, CachedManager& cm, const SpriteBook& art, float mapSize,
                              eng::Camera* camera) {
    eng::SceneObject* map =
        Panel(hud, "MiniMap", {0, 1}, {kMapPanel, kMapPanel}, {kEdge, -kEdge}, art, Color::Rgba8(12, 22, 44));
    const float arenaSide = kMapPanel - 28;
    eng::SceneObject* arena = parts::Child(*map, "Arena");
    parts::Rect(*arena, {0.5f, 0.5f}, {arenaSide, arenaSide});
    parts::Image(*arena, art.Get("minimap/arena"));
    eng::SceneObject* markers = parts::Child(*map, "Markers");
    parts::Rect(*markers, {0.5f, 0.5f}, {0, 0});
    // The largest marker, the turned 26-unit dart, reaches 18.4 units from its centre: the arena's
    // edge maps 19 units inside.
    const float fit = (arenaSide * 0.5f - 19) / (MiniMap::kScale * mapSize * 0.5f);
    markers->transform().SetLocalScale({fit, fit, 1});
    auto* mini = map->AddComponent<MiniMap>();
    mini->mCamera = camera;
    mini->mArenaHalf = mapSize * 0.5f;
    eng::SceneObject* view = parts::Child(*markers, "View");
    mini->mViewRect = parts::Rect(*view, {0.5f, 0.5f}, {0, 0});
    parts::Image(*view, art.Get("minimap/view"))->borderScale = 1 / fit;
    MiniMap::Hide(mini->mViewRect);
    auto marker = [&](const char* name, float size, const char* sprite) {
        eng::SceneObject* o = parts::Child(*markers, name);
        eng::RectTransform* rt = parts::Rect(*o, {0.5f, 0.5f}, {size / fit, size / fit});
        parts::Image(*o, art.Get(sprite));
        MiniMap::Hide(rt);
        return rt;
    };
    for (size_t i = 0; i < mini->mMiniMapCurser.size(); ++i)
        mini->mMiniMapCurser[i] = marker("Cursor", 14, "minimap/ai");
    mini->mMiniMapSkull = marker("Skull", 30, "minimap/skull");
    mini->mMiniMapCrown = marker("Crown", 30, "minimap/crown");
    mini->mMiniMapPlayer = marker("Player", 26, "minimap/user");
    cm.mpMiniMap = mini;
}

// Top centre, where players look first: their score and place, and beside it the wallet with
// its coin, so that the coins are never read as the score.
void HudBuilder::BuildTopBar(eng::SceneObject& hud, CachedManager& cm, const SpriteBook& art) {
    eng::SceneObject* bar = Panel(hud, "ScoreBar", {0.5f, 1}, {440, 128}, {-40, -kEdge}, art);
    auto* readout = bar->AddComponent<HudReadout>();
    // Captions big enough to read on a phone held sideways (about 390 pixels tall).
    Korean(Label(*bar, "Caption", "SCORE", 44, {0, 1}, {190, 52}, {22, -6}, kTextDim), "점수")->alignment =
        eng::TextAlignment::MiddleLeft;
    readout->mScoreText = Label(*bar, "Score", "0", 52, {0, 0}, {230, 62}, {22, 6});
    readout->mScoreText->alignment = eng::TextAlignment::MiddleLeft;
    Korean(Label(*bar, "RankCaption", "RANK", 44, {1, 1}, {190, 52}, {-22, -6}, kTextDim), "순위")
        ->alignment = eng::TextAlignment::MiddleRight;
    readout->mRankText = Label(*bar, "Rank", "#1 / 26", 42, {1, 0}, {180, 58}, {-22, 8}, kAccentLight);
    readout->mRankText->alignment = eng::TextAlignment::MiddleRight;

    eng::SceneObject* wallet = Panel(hud, "Wallet", {0.5f, 1}, {200, 76}, {290, -kEdge - 26}, art);
    eng::SceneObject* coin = parts::Child(*wallet, "Coin");
    parts::Rect(*coin, {0, 0.5f}, {50, 50}, {12, 0});
    parts::Image(*coin, art.Get("ui/icon_coin"));
    cm.mUserCoin_Text[1] = Label(*wallet, "Coins", "0", 38, {1, 0.5f}, {128, 56}, {-14, 0}, kGold);
    cm.mUserCoin_Text[1]->alignment = eng::TextAlignment::MiddleRight;
    OneLine(cm.mUserCoin_Text[1], 20); // a long amount shrinks rather than spill onto its neighbours
}

// The kill banner: one line on a dark, nearly opaque strip under the score, "SHOT DOWN" and the
// name, with the rivals' red as its accent.
void HudBuilder::BuildKillBanner(eng::SceneObject& hud, CachedManager& cm, const SpriteBook& art) {
    eng::SceneObject* kill = parts::Child(hud, "KillBanner");
    parts::Rect(*kill, {0.5f, 1}, {720, 72}, {-40, -156});
    parts::Image(*kill, art.Get("ui/panel"), Color::Rgba8(14, 18, 34, 235));
    eng::SceneObject* stripe = parts::Child(*kill, "Accent");
    parts::Rect(*stripe, {0, 0.5f}, {10, 48}, {14, 0});
    parts::Image(*stripe, art.Get("ui/white"), ArtSidePalette::Ai().main);
    eng::TextLabel* title = Korean(
        Label(*kill, "Title", "SHOT DOWN", 36, {0, 0.5f}, {220, 56}, {36, 0}, ArtSidePalette::Ai().light),
        "격추");
    title->alignment = eng::TextAlignment::MiddleLeft;
    cm.mKilledNickName = Label(*kill, "Name", "", 40, {1, 0.5f}, {440, 60}, {-20, 0});
    cm.mKilledNickName->alignment = eng::TextAlignment::MiddleLeft;
    cm.mKilledNickName->bestFit = true;
    auto* killAnim = kill->AddComponent<eng::Animator>();
    auto* killGroup = kill->AddComponent<eng::CanvasGroup>();
    killGroup->blocksRaycasts = false;
    eng::Transform* t = &kill->transform();
    killAnim->AddState("Idle", eng::AnimationClip(1, true));
    killAnim->AddState("KilledAni", eng::AnimationClip(1.8f, false, [killGroup, t](float time) {
                                        // A quick drop-in, then it holds and fades.
                                        const float in = std::min(1.0f, time / 0.12f);
                                        const float s = 1.15f - 0.15f * in;
                                        t->SetLocalScale({s, s, 1});
                                        killGroup->alpha =
                                            time < 1.3f ? in : std::max(0.0f, 1 - (time - 1.3f) / 0.5f);
                                    }).OnEnd([kill] { kill->SetActive(false); }));
    cm.mKilledAniObject = kill;
    cm.mKilledAnimator = killAnim;
    kill->SetActive(false);
}
