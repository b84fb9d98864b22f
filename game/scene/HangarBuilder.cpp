/*
 * Assembles the hangar screen as a tree of scene objects and connects it to the objects that drive
 * it. Build makes the canvas, the window component and the dark background, then hands the window
 * to one helper per region, which hang their widgets under it. Along the way the helpers store
 * pointers to the widgets that change later in UIWindowMain, CachedManager and
 * FreeCoinTimerManager, so those fields are filled only once Build has run. Control flows back
 * through button listeners, which call the window's methods. Labels with two languages are also
 * gathered in the window's mLocalTexts list, and the two small animations are clips that write
 * straight into the widgets they captured.
 */
#include "game/scene/HangarBuilder.hpp"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "engine/anim/AnimationPlayer.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/core/CachedManager.hpp"
#include "game/core/FlightTypes.hpp"
#include "game/core/FreeCoinTimerManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/Visuals.hpp"
#include "game/input/PushButton.hpp"
#include "game/scene/FlightTemplates.hpp"
#include "game/scene/SceneParts.hpp"
#include "game/scene/SpriteBook.hpp"
#include "game/scene/WidgetParts.hpp"
#include "game/services/SoundManager.hpp"
#include "game/ui/UIWindowMain.hpp"

using eng::Color;
using eng::Vec2;
using namespace widgets;

namespace {

// Dark ink for text and icons that lie on the gold buttons and the gold badge.
const Color kInk = Color::Rgba8(12, 22, 40);
const Color kBarFill = Color::Rgba8(90, 215, 255);

// Canvas units per world unit in the big aircraft picture: 128 px of art, 24 px per world unit.
constexpr float kPictureSize = 380;
// 380 / 128 is 2.96875 canvas units per art pixel, times 24 gives 71.25 canvas units per world
// unit. Volley start points are scaled by this, so it must follow any change in the size or scale
// of the art.
constexpr float kPictureUnit = kPictureSize / 128.0f * 24.0f;

// A button that is a picture: `sprite` stretched over it, an optional icon on top.
::Button* PictureButton(eng::SceneObject& parent, const char* name, Vec2 anchor, Vec2 size, Vec2 pos,
                        const eng::Sprite* face, const eng::Sprite* icon, float iconSize) {
    // The image and the button sit on the same object, which lets a caller fetch the face again
    // with GetComponent, as BuildCard does for mOpenButton_Img.
    eng::SceneObject* o = parts::Child(parent, name);
    parts::Rect(*o, anchor, size, pos);
    eng::Image* look = parts::Image(*o, face, Color::White(), true);
    auto* b = o->AddComponent<::Button>();
    b->targetGraphic = look;
    // The click sound is attached here for every picture button, so callers add only their own
    // action.
    b->onClick.AddListener([] { SoundManager::Effect_Click(); });
    // With a null icon no child is made and iconSize is not read; callers without an icon pass 0.
    if (icon) {
        eng::SceneObject* i = parts::Child(*o, "Icon");
        parts::Rect(*i, {0.5f, 0.5f}, {iconSize, iconSize});
        parts::Image(*i, icon);
    }
    return b;
}

// Files the label with both of its texts in the window's list and shows the English one at once,
// replacing whatever text the label was made with. The list holds a bare pointer, so the label has
// to live as long as the window uses the list. The same label is returned so that callers can set
// its alignment in the same statement.
eng::TextLabel* Localized(UIWindowMain& win, eng::TextLabel* label, const char* ko, const char* en) {
    win.mLocalTexts.push_back({label, ko, en});
    label->SetText(en);
    return label;
}

// The window grows out of nothing and fades: played over the picture when a type opens.
eng::AnimationPlayer* OpenFlash(eng::SceneObject& parent, const SpriteBook& art) {
    // The flash is a child of the picture, centred on it and of the same size, so its scale is
    // relative to the picture.
    eng::SceneObject* o = parts::Child(parent, "OpenEffect");
    eng::RectTransform* rt = parts::Rect(*o, {0.5f, 0.5f}, {kPictureSize, kPictureSize});
    eng::Image* img = parts::Image(*o, art.Get("ui/circle"), Color{1, 0.95f, 0.7f, 0});
    // Off until the clip's first sample switches it on; the clip's end switches it off again.
    img->SetEnabled(false);
    auto* play = o->AddComponent<eng::AnimationPlayer>();
    constexpr float kLength = 0.6f;
    // The clip keeps plain pointers to the image and the rect, both on the object that also
    // carries the player. kLength is a compile-time constant, so the lambda can read it without a
    // capture.
    play->AddClip("Open", eng::AnimationClip(kLength, false, [img, rt](float t) {
                              const float k = std::min(1.0f, t / kLength);
                              img->SetEnabled(true);
                              // Opacity falls as the circle grows: at 0.3 s k is 0.5, which gives
                              // alpha 0.425 and scale 0.85. The whole run goes from alpha 0.85 at
                              // scale 0.4 to alpha 0 at scale 1.3.
                              img->color.a = 0.85f * (1 - k);
                              const float s = 0.4f + 0.9f * k;
                              rt->transform().SetLocalScale({s, s, 1});
                          }).OnEnd([img] { img->SetEnabled(false); }));
    // Unlike the volley, this player gets no default clip: the flash belongs to one event, and
    // "Open" has to be asked for by name.
    return play;
}

// The shown type's volley flying off the nose, over and over: one group per type, shown alone.
eng::SceneObject* VolleyPreview(eng::SceneObject& parent, int type, const SpriteBook& art) {
    eng::SceneObject* group = parts::Child(parent, ("Volley" + std::to_string(type)).c_str());
    // A group of zero size at the picture's centre: the bullets' anchors all fall on that point,
    // so their positions are plain offsets from the middle of the aircraft.
    parts::Rect(*group, {0.5f, 0.5f}, {0, 0});
    struct Shot {
        eng::RectTransform* rect;
        eng::Image* image;
        Vec2 start, dir;
    };
    // Collects what the clip needs for each bullet. The lambda below takes a copy of the list,
    // because this one ends with the function.
    std::vector<Shot> shots;
    for (const FlightTemplates::VolleyShot& v : FlightTemplates::Volley(type)) {
        // The picture's nose points right: the body's +y is the hangar's +x, its +x the hangar's -y.
        const Vec2 start{v.start.y * kPictureUnit, -v.start.x * kPictureUnit};
        // The same quarter turn as the start point, but without the scale, since this is a
        // direction: straight ahead, (0, 1) on the body, becomes (1, 0) here.
        const Vec2 dir{v.direction.y, -v.direction.x};
        eng::SceneObject* b = parts::Child(*group, "Bullet");
        eng::RectTransform* rt = parts::Rect(*b, {0.5f, 0.5f}, {26, 46}, start);
        // The bullet art points up when unrotated, hence the 90 degrees taken off: a shot flying
        // right has an angle of 0 and is turned to -90.
        rt->transform().SetLocalRotation(eng::Quat::EulerZ(std::atan2(dir.y, dir.x) * eng::kRad2Deg - 90));
        shots.push_back({rt, parts::Image(*b, art.Get("bullet/user")), start, dir});
    }
    auto* play = group->AddComponent<eng::AnimationPlayer>();
    // The loop is longer than the flight, which leaves 0.35 s without bullets between two volleys.
    // The reach is multiplied by the direction, so a direction of length 1 travels 230 canvas
    // units.
    constexpr float kFlight = 0.75f, kLoop = 1.1f, kReach = 230;
    play->AddClip("Volley", eng::AnimationClip(kLoop, true, [shots](float t) {
                      const float p = std::min(1.0f, t / kFlight);
                      // Full opacity for the first 65% of the flight, then a straight fall to
                      // zero. At 0.6 s p is 0.8 and the fade is 0.2 / 0.35, about 0.57.
                      const float fade = std::clamp((1 - p) / 0.35f, 0.0f, 1.0f);
                      for (const Shot& s : shots) {
                          // Worked out from the start point on every sample rather than added to
                          // the last position, so the loop restarts exactly at the nose and cannot
                          // drift.
                          s.rect->anchoredPosition = s.start + s.dir * (kReach * p);
                          s.image->SetEnabled(t < kFlight);
                          s.image->color.a = fade;
                      }
                  }));
    // Nothing in this builder plays the clip by name, so it is made the player's default.
    play->SetDefaultClip("Volley");
    return group;
}

// Positions on the card are measured from its centre: the picture and its lock share the point
// (-330, -5), and the stats and skill lie to the right of the middle. Texts made empty here are
// filled through the pointers stored in the window and the manager.
void BuildCard(eng::SceneObject& w, UIWindowMain& win, CachedManager& cm, const SpriteBook& art) {
    eng::SceneObject* card = Panel(w, "Card", {0.5f, 0.5f}, {1240, 580}, {0, 45}, art);

    // Left half: name, picture, volley, lock.
    win.mFlightName_Text = Label(*card, "Name", "", 62, {0.5f, 0.5f}, {540, 80}, {-330, 228}, kAccent);
    win.mFlightName_Text->alignment = eng::TextAlignment::MiddleCenter;
    eng::SceneObject* pic = parts::Child(*card, "Flight");
    parts::Rect(*pic, {0.5f, 0.5f}, {kPictureSize, kPictureSize}, {-330, -5});
    cm.mMainFlight_Image = parts::Picture(*pic);
    cm.mMainFlight_Image->preserveAspect = true;
    // One preview per aircraft type, stored under the type's number and all switched off. Whoever
    // shows a type must switch its group on and the previous one off, or the volleys overlap.
    for (int t = 0; t < kFlightTypeCount; ++t) {
        cm.mMainFlight_Bullet[t] = VolleyPreview(*pic, t, art);
        cm.mMainFlight_Bullet[t]->SetActive(false);
    }
    win.mOpenEffect_Ani = OpenFlash(*pic, art);

    // Right half: the stat bars, then the skill.
    for (int b = 0; b < UIWindowMain::kBarCount; ++b) {
        // Rows go down in steps of 65: 205, 140, 75 and so on. The skill icon's top edge is at
        // -95, so five rows fit; a sixth, centred at -120, would run into it.
        const float y = 205 - 65.0f * static_cast<float>(b);
        eng::TextLabel* name = Label(*card, "StatName", UIWindowMain::kBarNamesEn[b], 42, {0.5f, 0.5f},
                                     {230, 60}, {135, y}, kTextDim);
        name->alignment = eng::TextAlignment::MiddleLeft;
        win.mStatBar_Name[b] = name;
        // Gauge hands back the fill; the image behind it belongs to the fill's parent, which is
        // where the track is looked up next.
        win.mStatBar_Fill[b] = Gauge(*card, "StatBar", {0.5f, 0.5f}, {330, 34}, {420, y}, kBarFill, art);
        // The empty part of the bar shows as a track, so a short bar reads as short.
        if (auto* track = win.mStatBar_Fill[b]->sceneObject().parent()->GetComponent<eng::Image>()) {
            visuals::Show(track, art.Get("ui/gauge_fill"));
            track->color = Color::Rgba8(120, 150, 210, 60);
        }
    }
    eng::SceneObject* sk = parts::Child(*card, "Skill");
    parts::Rect(*sk, {0.5f, 0.5f}, {110, 110}, {80, -150});
    cm.mMainSkill_Image = parts::Picture(*sk);
    cm.mMainSkillName_Text = Label(*card, "SkillName", "", 54, {0.5f, 0.5f}, {440, 70}, {370, -150}, kGold);
    cm.mMainSkillName_Text->alignment = eng::TextAlignment::MiddleLeft;
    win.mSkillLine_Text = Label(*card, "SkillLine", "", 40, {0.5f, 0.5f}, {580, 56}, {310, -232});
    win.mSkillLine_Text->alignment = eng::TextAlignment::MiddleLeft;
    OneLine(win.mSkillLine_Text, 28);

    // The lock over a closed type's picture: what it costs and the button that pays it.
    eng::SceneObject* lock = parts::Child(*card, "Lock");
    // Same centre as the picture, so the offsets of everything in the lock count from the middle
    // of the aircraft.
    parts::Rect(*lock, {0.5f, 0.5f}, {540, 540}, {-330, -5});
    // The root of the whole lock: switching this one object hides or shows the ribbon, the
    // padlock, the price and the open button together.
    cm.mMainLockFlight = lock;
    eng::SceneObject* ribbon = parts::Child(*lock, "Ribbon");
    parts::Rect(*ribbon, {0.5f, 0.5f}, {280, 64}, {0, 165});
    // Steel with the padlock's gold: red is the rivals' colour.
    parts::Image(*ribbon, art.Get("ui/button_grey"), Color{0.42f, 0.45f, 0.5f, 1});
    win.mLockImg_2 = ribbon;
    Localized(win, Label(*ribbon, "Text", "", 38, {0.5f, 0.5f}, {290, 60}, {}, kGold), "잠김", "LOCKED")
        ->alignment = eng::TextAlignment::MiddleCenter;
    eng::SceneObject* padlock = parts::Child(*lock, "Padlock");
    parts::Rect(*padlock, {0.5f, 0.5f}, {150, 150}, {0, 45});
    parts::Image(*padlock, art.Get("ui/icon_lock"), kGold);
    win.mLockImg_0 = padlock;

    // Score lock: the total so far against the score that opens it, or word that it is reached.
    eng::SceneObject* byScore = parts::Child(*lock, "ScoreLock");
    parts::Rect(*byScore, {0.5f, 0.5f}, {540, 160}, {0, -85});
    // Index 0 is the score lock and index 1 the coin lock, here and in mLockImg_1_Price. The two
    // blocks lie almost on top of each other and both are left active, so the code that shows a
    // type has to pick one.
    win.mLockImg_1[0] = byScore;
    eng::SceneObject* below = parts::Child(*byScore, "Below");
    parts::Rect(*below, {0.5f, 0.5f}, {540, 70}, {0, 30});
    eng::TextLabel* progress = Label(*below, "Progress", "", 54, {0.5f, 0.5f}, {520, 70}, {}, kGold);
    progress->alignment = eng::TextAlignment::MiddleCenter;
    win.mLockImg_1_Price[0] = progress;
    // Entry 0 is the running total and entry 1 the word that the score is reached. They share one
    // position and are alternatives too.
    win.mLockScore_TextObject[0] = below;
    eng::SceneObject* reached = parts::Child(*byScore, "Reached");
    parts::Rect(*reached, {0.5f, 0.5f}, {540, 70}, {0, 30});
    Localized(win, Label(*reached, "Text", "", 48, {0.5f, 0.5f}, {520, 70}, {}, kGold), "잠금 해제 가능!",
              "READY TO OPEN!")
        ->alignment = eng::TextAlignment::MiddleCenter;
    win.mLockScore_TextObject[1] = reached;
    // These captions stay out of mLocalTexts: each language has its own object in the same place,
    // index 0 Korean and 1 English, and one of them is to be shown. The 5000 is part of the text,
    // so a change of the opening score must be repeated in both.
    const char* captions[2] = {"누적 점수 5000점이면 무료", "Free at 5000 total score"};
    for (int l = 0; l < 2; ++l) {
        eng::TextLabel* c = Label(*byScore, l == 0 ? "CaptionKo" : "CaptionEn", captions[l], 36, {0.5f, 0.5f},
                                  {520, 50}, {0, -30}, kTextDim);
        c->alignment = eng::TextAlignment::MiddleCenter;
        win.mLockScore_Lang[l] = &c->sceneObject();
    }
    // Coin lock: the price beside a coin.
    eng::SceneObject* byCoins = parts::Child(*lock, "CoinLock");
    parts::Rect(*byCoins, {0.5f, 0.5f}, {540, 100}, {0, -75});
    win.mLockImg_1[1] = byCoins;
    eng::SceneObject* coin = parts::Child(*byCoins, "Coin");
    parts::Rect(*coin, {0.5f, 0.5f}, {70, 70}, {-100, 0});
    parts::Image(*coin, art.Get("ui/icon_coin"));
    eng::TextLabel* price = Label(*byCoins, "Price", "", 60, {0.5f, 0.5f}, {220, 80}, {60, 0}, kGold);
    price->alignment = eng::TextAlignment::MiddleLeft;
    win.mLockImg_1_Price[1] = price;

    ::Button* open = PictureButton(*lock, "Open", {0.5f, 0.5f}, {280, 100}, {0, -205},
                                   art.Get("ui/button_gold"), nullptr, 0);
    Localized(win, Label(open->sceneObject(), "Text", "", 50, {0.5f, 0.5f}, {270, 96}, {}, kInk), "열기",
              "OPEN")
        ->alignment = eng::TextAlignment::MiddleCenter;
    // The reference is to the window component itself, not to this function's parameter, so it
    // stays good after the function returns. The button hangs below the window's own object.
    open->onClick.AddListener([&win] { win.Btn_FlightOpen(); });
    win.mOpenButton_Img = open->sceneObject().GetComponent<eng::Image>();
}

void BuildBrowse(eng::SceneObject& w, UIWindowMain& win, const SpriteBook& art) {
    eng::SceneObject* arrows = parts::Child(w, "Arrows");
    // Zero size and the card's own offset of 45, so the arrows are placed from the card's centre.
    // At 710 an arrow's inner edge is at 645, which leaves 25 units beside the card's edge at 620.
    parts::Rect(*arrows, {0.5f, 0.5f}, {0, 0}, {0, 45});
    ::Button* left = MakeButton(*arrows, "Prev", "<", {0.5f, 0.5f}, {130, 200}, {-710, 0}, art);
    left->onClick.AddListener([&win] { win.Btn_LeftChange(); });
    ::Button* right = MakeButton(*arrows, "Next", ">", {0.5f, 0.5f}, {130, 200}, {710, 0}, art);
    right->onClick.AddListener([&win] { win.Btn_RightChage(); });
    // A nudge outwards and back when the hangar opens: the other types are a tap away.
    auto* play = arrows->AddComponent<eng::AnimationPlayer>();
    eng::RectTransform* l = left->sceneObject().GetComponent<eng::RectTransform>();
    eng::RectTransform* r = right->sceneObject().GetComponent<eng::RectTransform>();
    play->AddClip("Open", eng::AnimationClip(0.9f, false, [l, r](float t) {
                      // One full sine wave over 0.9 s, of which only the positive half is used:
                      // the push peaks at 28 after 0.225 s, is back to 0 at 0.45 s, and the
                      // negative half is cut off below, so the arrows then rest.
                      const float push = 28 * std::sin(std::min(1.0f, t / 0.9f) * 3.14159265f * 2);
                      // Absolute positions, so the 710 here must match the one the buttons are
                      // built with; otherwise the arrows jump when the clip starts and stay
                      // displaced after it.
                      l->anchoredPosition.x = -710 - std::max(0.0f, push);
                      r->anchoredPosition.x = 710 + std::max(0.0f, push);
                  }));
    win.mArrowEffect_Ani = play;
}

void BuildPilot(eng::SceneObject& w, UIWindowMain& win, CachedManager& cm, const SpriteBook& art) {
    eng::SceneObject* nameBox = parts::Child(w, "NickName");
    parts::Rect(*nameBox, {0.5f, 0}, {620, 120}, {-410, 70});
    parts::Image(*nameBox, art.Get("ui/panel"), Color::Rgba8(30, 50, 90), true);
    eng::TextLabel* nameText = Label(*nameBox, "Text", "", 52, {0.5f, 0.5f}, {580, 110}, {});
    nameText->alignment = eng::TextAlignment::MiddleCenter;
    OneLine(nameText, 30);
    auto* field = nameBox->AddComponent<eng::InputField>();
    field->textComponent = nameText;
    // The limit comes from GameManager's constant, so the box and the game share one number.
    field->characterLimit = static_cast<int>(GameManager::kNickNameLimit);
    // The text the event passes is ignored; the window's handler is called without it and has the
    // field itself in mInputField.
    field->onEndEdit.AddListener([&win](const std::string&) { win.Set_NickName_End(); });
    win.mInputField = field;
    ::Button* dice = PictureButton(w, "Dice", {0.5f, 0}, {130, 130}, {-20, 65}, art.Get("ui/button"),
                                   art.Get("ui/dice"), 104);
    dice->onClick.AddListener([&win] { win.Btn_NickNameDice(); });

    ::Button* start =
        PictureButton(w, "Start", {0.5f, 0}, {620, 170}, {430, 45}, art.Get("ui/button_start"), nullptr, 0);
    eng::TextLabel* startText =
        Localized(win, Label(start->sceneObject(), "Text", "", 84, {0.5f, 0.5f}, {600, 160}, {0, 4}),
                  "게임 시작", "START");
    startText->alignment = eng::TextAlignment::MiddleCenter;
    startText->shadowColor = Color{0.2f, 0.02f, 0, 0.8f};
    startText->shadowOffset = {3, -4};
    start->onClick.AddListener([&win] { win.Btn_GameStart(); });

    // A closed type starts with a video: the badge on START says so.
    eng::SceneObject* badge = parts::Child(w, "TrialBadge");
    // Rests on START's upper edge: the button ends at 45 + 170 = 215 above the bottom of the
    // screen and the badge begins at 214, towards the button's right end.
    parts::Rect(*badge, {0.5f, 0}, {320, 72}, {560, 214});
    parts::Image(*badge, art.Get("ui/button_gold"));
    eng::SceneObject* play = parts::Child(*badge, "Play");
    parts::Rect(*play, {0, 0.5f}, {56, 56}, {12, 0});
    parts::Image(*play, art.Get("ui/icon_play"), kInk);
    // Moved 30 to the right to clear the play icon: the icon ends 68 units from the badge's left
    // edge and the text box begins at 70.
    eng::TextLabel* trial = Label(*badge, "Text", "", 36, {0.5f, 0.5f}, {240, 64}, {30, 0}, kInk);
    trial->shadow = false;
    trial->alignment = eng::TextAlignment::MiddleCenter;
    Localized(win, trial, "광고 보고 1판", "AD: 1 BATTLE");
    cm.mMainTrialAd_Icon = badge;
}

// Options, achievements, leaderboard, sharing and the developer's other games, down the left edge.
void BuildSideButtons(eng::SceneObject& w, UIWindowMain& win, const SpriteBook& art) {
    // One row of the table: the object's name, its icon and the window method a press calls.
    struct Side {
        const char* name;
        const char* icon;
        void (UIWindowMain::*press)();
    };
    const Side sides[] = {{"Option", "ui/icon_settings", &UIWindowMain::Btn_Option},
                          {"Achieve", "ui/icon_star", &UIWindowMain::Btn_Achieve},
                          {"LeaderBoard", "ui/icon_trophy", &UIWindowMain::Btn_LeaderBoard},
                          {"Share", "ui/icon_share", &UIWindowMain::Btn_Share},
                          {"MoreGame", "ui/icon_play", &UIWindowMain::Btn_MoreGame},
                          {"Help", "ui/icon_help", &UIWindowMain::Btn_Help}};
    // Spread evenly down the whole edge (the canvas is never less than 1080 high): on a phone held
    // sideways a thumb must land on one button, not between two.
    constexpr float kSize = 128, kMargin = 40, kCanvasHeight = 1080;
    // Counted from the table, so a new row respaces the column by itself. The pitch divides by the
    // count less one, so at least two rows are needed.
    constexpr int kCount = static_cast<int>(std::size(sides));
    // With six buttons, (1080 - 80 - 128) / 5 = 174.4, which leaves 46.4 units between neighbours.
    // The last one ends at 1040, the same 40 from the bottom as the first from the top.
    constexpr float kPitch = (kCanvasHeight - 2 * kMargin - kSize) / (kCount - 1);
    float y = -kMargin;
    for (const Side& s : sides) {
        ::Button* b = PictureButton(w, s.name, {0, 1}, {kSize, kSize}, {36, y}, art.Get("ui/button_round"),
                                    art.Get(s.icon), 80);
        // The method pointer is copied into the listener because the table is local and gone once
        // this function returns; only the window is held by reference.
        b->onClick.AddListener([&win, press = s.press] { (win.*press)(); });
        y -= kPitch;
    }
}

// The free-coin widgets are made only if the scene already has a FreeCoinTimerManager, so that
// component must exist before the hangar is built; without it the wallet has just the coin and the
// amount.
void BuildWallet(eng::Scene& scene, eng::SceneObject& w, UIWindowMain& win, CachedManager& cm,
                 const SpriteBook& art) {
    eng::SceneObject* coinIcon = parts::Child(w, "CoinIcon");
    parts::Rect(*coinIcon, {1, 1}, {72, 72}, {-310, -40});
    parts::Image(*coinIcon, art.Get("ui/icon_coin"));
    // Slot 0 is the hangar's amount; slot 1 is the wallet in the battle HUD, filled by
    // HudBuilder::BuildTopBar.
    cm.mUserCoin_Text[0] = Label(w, "Coins", "0", 60, {1, 1}, {260, 80}, {-40, -36}, kGold);
    cm.mUserCoin_Text[0]->alignment = eng::TextAlignment::MiddleLeft;
    OneLine(cm.mUserCoin_Text[0], 30); // a long amount shrinks rather than leave the screen
    win.mUserCoin_Text = cm.mUserCoin_Text[0];

    // Free coins under the wallet: the button while they are ready, the countdown until then.
    if (auto* timer = scene.FindComponent<FreeCoinTimerManager>()) {
        ::Button* free = PictureButton(w, "FreeCoin", {1, 1}, {330, 100}, {-40, -140},
                                       art.Get("ui/button_gold"), nullptr, 0);
        Localized(win, Label(free->sceneObject(), "Text", "", 44, {0.5f, 0.5f}, {310, 90}, {}, kInk),
                  "무료 코인", "FREE COINS")
            ->alignment = eng::TextAlignment::MiddleCenter;
        free->onClick.AddListener([&win] { win.Btn_FreeCoin(); });
        // Takes exactly the button's rectangle. Both are left active here and handed to the timer
        // manager below, which needs to show one at a time.
        eng::SceneObject* countdown = Panel(w, "FreeCoinTimer", {1, 1}, {330, 100}, {-40, -140}, art);
        eng::SceneObject* icon = parts::Child(*countdown, "Coin");
        parts::Rect(*icon, {0, 0.5f}, {56, 56}, {24, 0});
        parts::Image(*icon, art.Get("ui/icon_coin"), Color{1, 1, 1, 0.7f});
        timer->mFreeCoinTimer_Txt =
            Label(*countdown, "Text", "", 48, {0.5f, 0.5f}, {220, 90}, {30, 0}, kTextDim);
        timer->mFreeCoinTimer_Txt->alignment = eng::TextAlignment::MiddleCenter;
        timer->mFreeCoinBtn_Object = &free->sceneObject();
        timer->mFreeCoinTimer_Object = countdown;
    }

    // The coins' turn after a free-coin reward, over the wallet's coin: half as large again as
    // the icon and centred on it, so the amount counting up beside it stays readable.
    eng::SceneObject* fx = parts::Child(w, "CoinEffect");
    // Placed by its upper right corner, like the icon: -291 - 55 and -310 - 36 both give -346
    // across, and -21 - 55 and -40 - 36 both give -76 down, so the centres coincide. A change to
    // the icon's place or size must be carried over here.
    parts::Rect(*fx, {1, 1}, {110, 110}, {-291, -21});
    win.mCoinGetEffect_Img = parts::Picture(*fx);
    const auto frames = art.Frames("ui/coin_fx_");
    // Stops at the shorter of the two lists: surplus frames are ignored, and with too few the
    // remaining slots keep the value they had.
    for (size_t i = 0; i < win.mCoinEffect_Sprite.size() && i < frames.size(); ++i)
        win.mCoinEffect_Sprite[i] = frames[i];
    win.mCoinGetEffect = fx;
    fx->SetActive(false);
}

} // namespace

// The window component is created before any region, because the helpers write their pointers into
// it and their listeners refer to it. The CachedManager passed in is filled in the same way and
// must outlive this call to be of use.
eng::SceneObject* HangarBuilder::Build(eng::Scene& scene, CachedManager& cm, const SpriteBook& art) {
    eng::SceneObject* root = ScreenCanvas(scene, "Main", 10);
    eng::SceneObject* w = parts::Child(*root, "HangarWindow");
    w->AddComponent<eng::RectTransform>()->SetStretch();
    auto* win = w->AddComponent<UIWindowMain>();
    // Made first among the window's children, so it lies behind everything added after it; being
    // partly transparent, it dims what is behind the hangar instead of hiding it.
    eng::SceneObject* shade = parts::Child(*w, "Shade");
    shade->AddComponent<eng::RectTransform>()->SetStretch();
    parts::Image(*shade, nullptr, Color{0.02f, 0.04f, 0.1f, 0.55f})->shade = true;
    Label(*w, "Title", "VANTOR.IO", 96, {0.5f, 1}, {900, 120}, {0, -35}, kAccent)->alignment =
        eng::TextAlignment::MiddleCenter;
    // Under the title while the profile is not being saved: whatever is earned in this window is
    // gone at its end, and the player must know that before playing. Narrow enough to leave the
    // wallet's corner free on a 16:9 screen.
    win->mNotSaved_Text = Label(*w, "NotSaved", "", 40, {0.5f, 1}, {1100, 56}, {0, -150}, kGold);
    win->mNotSaved_Text->alignment = eng::TextAlignment::MiddleCenter;
    // The label's own object is kept beside the label, so the notice can be switched as a whole.
    // It is left active here with an empty text.
    win->mNotSaved_Object = &win->mNotSaved_Text->sceneObject();

    BuildCard(*w, *win, cm, art);
    BuildBrowse(*w, *win, art);
    BuildPilot(*w, *win, cm, art);
    BuildSideButtons(*w, *win, art);
    BuildWallet(scene, *w, *win, cm, art);
    // The canvas is returned, not the window below it, so switching the result affects the entire
    // screen.
    return root;
}
