/*
 * Builds the hangar's side dialogs (options, free coins, exit, review, help, the video question)
 * and the loading cover in code, with English and Korean captions side by side. Apart from the
 * loading cover, a builder first calls Window, which makes the modal panel and puts the window's
 * component on its root, then hangs widgets on the panel and wires button clicks to that
 * component. Images, labels and faces the component must change later are stored in its public
 * fields, or in CachedManager for two of the questions. Window has to run before any handler is
 * added, because the handlers copy the component pointer.
 */
#include "game/scene/SideWindowBuilder.hpp"

#include <string>

#include "engine/anim/AnimationPlayer.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/core/CachedManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/input/PushButton.hpp"
#include "game/scene/SceneParts.hpp"
#include "game/scene/SpriteBook.hpp"
#include "game/scene/WidgetParts.hpp"
#include "game/ui/LocalText.hpp"
#include "game/ui/UIWindowExit.hpp"
#include "game/ui/UIWindowFreeCoin.hpp"
#include "game/ui/UIWindowHelp.hpp"
#include "game/ui/UIWindowLoading.hpp"
#include "game/ui/UIWindowOption.hpp"
#include "game/ui/UIWindowReview.hpp"
#include "game/ui/UIWindowTrialQuestion.hpp"

using eng::Color;
using eng::Vec2;
using namespace widgets;

namespace {

// Shared face colour of the option rows, the paired choices and the MORE GAMES button.
const Color kRow = Color::Rgba8(30, 50, 92);

// A modal window with its clips, its component and a title; returns the panel.
template <class W>
eng::SceneObject* Window(eng::SceneObject& canvas, const char* name, Vec2 size, const SpriteBook& art,
                         W*& win) {
    // ModalPanel hands back two objects: the panel as its result and the window's root through
    // this pointer, which is dereferenced straight afterwards and so must have been set.
    eng::SceneObject* root = nullptr;
    eng::SceneObject* panel = ModalPanel(canvas, name, size, art, root);
    // The component sits on the root, not on the panel that is returned. W is deduced from the
    // caller's pointer type, so declaring `UIWindowHelp* win` is what picks the component to add.
    win = root->AddComponent<W>();
    WindowClips(*root);
    return panel;
}

// Both languages are given at once: Label gets the English text, Korean attaches the other and
// passes the label back, which is why the calls can be nested.
eng::TextLabel* Title(eng::SceneObject& panel, const char* english, const char* korean) {
    return Korean(Label(panel, "Title", english, 60, {0.5f, 1}, {900, 90}, {0, -30}, kAccent), korean);
}

// The round close button in the panel's upper-right corner.
::Button* CloseButton(eng::SceneObject& panel, const SpriteBook& art) {
    ::Button* b = MakeButton(panel, "Close", "", {1, 1}, {124, 124}, {-26, -26}, art, Face::Grey);
    // The button was made with an empty text, so this picture is its whole face.
    eng::SceneObject* icon = parts::Child(b->sceneObject(), "Icon");
    parts::Rect(*icon, {0.5f, 0.5f}, {76, 76});
    parts::Image(*icon, art.Get("ui/icon_close"), Color::Rgba8(20, 30, 50));
    return b;
}

// Adds a child with one sprite and returns the image, so that a caller can recolour it later as
// the loading dots do; most callers ignore the result.
eng::Image* Icon(eng::SceneObject& parent, const char* name, const char* sprite, Vec2 anchor, Vec2 size,
                 Vec2 pos, const SpriteBook& art, Color c = Color::White()) {
    eng::SceneObject* o = parts::Child(parent, name);
    parts::Rect(*o, anchor, size, pos);
    return parts::Image(*o, art.Get(sprite), c);
}

// A check box at `pos` in `parent`: a dark box and the mark that shows when the option is on.
eng::Image* CheckBox(eng::SceneObject& parent, Vec2 anchor, Vec2 pos, const SpriteBook& art,
                     float size = 76) {
    // The image returned is the mark's, not the box's: whoever holds it can change the mark while
    // the dark box stays in place. The mark is 0.87 of the box, so an 88 unit box carries one of
    // about 76.6.
    eng::SceneObject* box = parts::Child(parent, "Box");
    parts::Rect(*box, anchor, {size, size}, pos);
    parts::Image(*box, art.Get("ui/panel"), Color::Rgba8(8, 14, 30));
    eng::SceneObject* mark = parts::Child(*box, "Check");
    parts::Rect(*mark, {0.5f, 0.5f}, {size * 0.87f, size * 0.87f});
    return parts::Image(*mark, art.Get("ui/icon_check"), kGold);
}

// The options' rows, sized for a thumb on a phone held sideways, where one canvas unit is about a
// third of a pixel: every control at least 124 units high, captions at 44.
constexpr float kRowWidth = 800, kRowHeight = 124, kCaption = 44;

// One option row: a wide button with its caption on the left and its check box on the right.
struct Row {
    ::Button* button;
    // The image a window keeps in order to show the option's state.
    eng::Image* mark;
};
// The button's own text is left empty and a separate left-aligned caption is added, which leaves
// the right end to the check box. The whole row is the touch target, not just the box. The click
// handler is left to the caller.
Row CheckRow(eng::SceneObject& panel, const char* name, const char* english, const char* korean, Vec2 pos,
             const SpriteBook& art) {
    ::Button* b = MakeButton(panel, name, "", {0.5f, 0.5f}, {kRowWidth, kRowHeight}, pos, art, kRow);
    eng::TextLabel* t = Label(b->sceneObject(), "Caption", english, kCaption, {0, 0.5f}, {620, 100}, {32, 0});
    t->alignment = eng::TextAlignment::MiddleLeft;
    Korean(t, korean);
    return {b, CheckBox(b->sceneObject(), {1, 0.5f}, {-24, 0}, art, 88)};
}

// A caption at the left end of a row with something else on its right.
void RowCaption(eng::SceneObject& panel, const char* english, const char* korean, Vec2 pos) {
    // The label is placed by its centre, so half its width (135 of 270) is added to the row's left
    // edge. For a row at x = -430 the edge is -830 and the centre -695, which makes the caption
    // run from -830 to -560, flush with the full-width rows.
    eng::TextLabel* t = Label(panel, english, english, kCaption, {0.5f, 0.5f}, {270, 100},
                              {pos.x - kRowWidth / 2 + 135, pos.y});
    t->alignment = eng::TextAlignment::MiddleLeft;
    Korean(t, korean);
}

// Two choices side by side on the right of a caption; each shows its own mark.
struct Pair {
    ::Button* first;
    eng::Image* firstMark;
    ::Button* second;
    eng::Image* secondMark;
};
// Builds only the looks of a two-way choice. Which side is marked and what a tap does are settled
// by the caller, through the pointers in the returned Pair.
Pair ChoiceRow(eng::SceneObject& panel, const char* name, const char* english, const char* korean, Vec2 pos,
               const char* a, const char* aKo, const char* b, const char* bKo, const SpriteBook& art) {
    RowCaption(panel, english, korean, pos);
    auto choice = [&](const char* id, const char* en, const char* ko, float x) {
        ::Button* button =
            MakeButton(panel, id, "", {0.5f, 0.5f}, {250, kRowHeight}, {pos.x + x, pos.y}, art, kRow);
        // The check box leaves just 136 units for this caption, hence bestFit: a longer word in
        // either language shrinks instead of running under the box.
        eng::TextLabel* t = Label(button->sceneObject(), "Caption", en, 40, {0, 0.5f}, {136, 100}, {16, 0});
        t->alignment = eng::TextAlignment::MiddleLeft;
        t->bestFit = true;
        Korean(t, ko);
        return std::pair{button, CheckBox(button->sceneObject(), {1, 0.5f}, {-10, 0}, art, 60)};
    };
    // The offsets are button centres measured from the row's middle. At 250 wide, 15 gives -110 to
    // 140 and 275 gives 150 to 400: a gap of 10 between them, with the second ending exactly at
    // the row's right edge. The caption ends at -130, so it stays clear of the first.
    auto [b1, m1] = choice((std::string(name) + "First").c_str(), a, aKo, 15);
    auto [b2, m2] = choice((std::string(name) + "Second").c_str(), b, bKo, 275);
    return {b1, m1, b2, m2};
}

// A volume row: caption, quieter, the level as a gauge with its per cent on it, louder.
struct Volume {
    eng::Image* gauge;
    eng::TextLabel* level;
};
// Both buttons share one member function, `step`, called with -1 for quieter and 1 for louder. The
// size of a step and its limits are the window's business, not this row's.
Volume VolumeRow(eng::SceneObject& panel, const char* name, const char* english, const char* korean, Vec2 pos,
                 const SpriteBook& art, UIWindowOption* win, void (UIWindowOption::*step)(int)) {
    RowCaption(panel, english, korean, pos);
    ::Button* down = MakeButton(panel, (std::string(name) + "Down").c_str(), "-", {0.5f, 0.5f},
                                {kRowHeight, kRowHeight}, {pos.x - 60, pos.y}, art);
    // `win` and `step` are copied into the handler because these parameters are gone by the time a
    // button is pressed.
    down->onClick.AddListener([win, step] { (win->*step)(-1); });
    ::Button* up = MakeButton(panel, (std::string(name) + "Up").c_str(), "+", {0.5f, 0.5f},
                              {kRowHeight, kRowHeight}, {pos.x + kRowWidth / 2 - kRowHeight / 2, pos.y}, art);
    up->onClick.AddListener([win, step] { (win->*step)(1); });
    // Halfway between the facing edges of the two buttons. Measured from pos.x, the minus button
    // ends at -60 + 62 = 2 and the plus button starts at 400 - 124 = 276, so the centre is 139.
    // The gauge, 220 wide, then spans 29 to 249 and leaves 27 on each side. A change to either
    // button's place or size has to be carried into this sum.
    const float gaugeX = (pos.x - 60 + kRowHeight / 2 + pos.x + kRowWidth / 2 - kRowHeight) / 2;
    eng::Image* gauge = Gauge(panel, (std::string(name) + "Level").c_str(), {0.5f, 0.5f}, {220, 64},
                              {gaugeX, pos.y}, kGold, art);
    // On the gauge's back, so that it draws over the fill.
    eng::TextLabel* level =
        Label(*gauge->sceneObject().parent(), "Percent", "100%", 40, {0.5f, 0.5f}, {220, 64}, {});
    // The text "100%" is only a starting value; the caller hands both parts to the window, which
    // needs them to show the real level.
    return {gauge, level};
}

// Two answers along the bottom of a panel.
std::pair<::Button*, ::Button*> Answers(eng::SceneObject& panel, const char* yes, const char* yesKo,
                                        Face yesFace, const char* no, const char* noKo,
                                        const SpriteBook& art) {
    ::Button* a =
        Korean(MakeButton(panel, "Yes", yes, {0.5f, 0}, {380, 130}, {-210, 55}, art, yesFace), yesKo);
    ::Button* b =
        Korean(MakeButton(panel, "No", no, {0.5f, 0}, {380, 130}, {210, 55}, art, Face::Grey), noKo);
    // The yes button comes first, and callers unpack the pair in that order. With centres at -210
    // and 210 and a width of 380, the two leave a gap of 40 in the middle.
    return {a, b};
}

} // namespace

void SideWindowBuilder::Options(eng::SceneObject& canvas, const SpriteBook& art) {
    // Filled in by Window. The handlers below copy this pointer's value, so one added before that
    // call would keep the null.
    UIWindowOption* win = nullptr;
    // Sizes that fall on whole pixels at 1280x720, where the sliced pictures stay sharp.
    eng::SceneObject* w = Window(canvas, "OptionWindow", {1800, 960}, art, win);
    Title(*w, "OPTIONS", "옵션");
    CloseButton(*w, art)->onClick.AddListener([win] { win->Close(); });

    // Left: what is heard and seen; right: how the aircraft is flown, and the games service. The
    // lower right corner stays free for the banner that shows while the options are open.
    const float left = -430, right = 430;
    // Rows are 140 apart and 124 high, which leaves 16 between them. The columns at -430 and 430
    // are 800 wide, so they span -830 to -30 and 30 to 830, inside the panel's half width of 900.
    const float rows[5] = {250, 110, -30, -170, -310};
    Row sound = CheckRow(*w, "Sound", "SOUND", "사운드", {left, rows[0]}, art);
    sound.button->onClick.AddListener([win] { win->Btn_Sound(); });
    // The window gets the mark so that it can match it to the setting; nothing in this builder
    // reads the saved options.
    win->mSound_CheckImg = sound.mark;
    Volume music = VolumeRow(*w, "Music", "MUSIC", "배경음", {left, rows[1]}, art, win,
                             &UIWindowOption::Btn_MusicVolume);
    win->mMusicVolume_Gauge = music.gauge;
    win->mMusicVolume_Text = music.level;
    Volume effects = VolumeRow(*w, "Effects", "EFFECTS", "효과음", {left, rows[2]}, art, win,
                               &UIWindowOption::Btn_EffectVolume);
    win->mEffectVolume_Gauge = effects.gauge;
    win->mEffectVolume_Text = effects.level;
    Row map = CheckRow(*w, "MiniMap", "MINIMAP", "미니맵", {left, rows[3]}, art);
    map.button->onClick.AddListener([win] { win->Btn_MiniMap(); });
    win->mMiniMap_CheckImg = map.mark;
    Row shake = CheckRow(*w, "Shake", "GENTLE SHAKE", "흔들림 줄이기", {left, rows[4]}, art);
    shake.button->onClick.AddListener([win] { win->Btn_Shake(); });
    win->mShake_CheckImg = shake.mark;

    // Each choice of a pair picks itself; a choice already made stays made when tapped again.
    auto pick = [win](const Pair& pair, bool (*second)(), void (UIWindowOption::*toggle)()) {
        // The window offers a toggle, not a setter, so each button first asks whether the other
        // choice is in force. With the right-hand stick on, LEFT sees second() true and toggles;
        // once the flag is false, another tap on LEFT does nothing. The flag is read at the tap,
        // not now. The function pointers are copied because pick's parameters end with the call.
        pair.first->onClick.AddListener([win, second, toggle] {
            if (second()) (win->*toggle)();
        });
        pair.second->onClick.AddListener([win, second, toggle] {
            if (!second()) (win->*toggle)();
        });
    };
    Pair side = ChoiceRow(*w, "Control", "JOYSTICK", "조이스틱", {right, rows[0]}, "LEFT", "왼쪽", "RIGHT",
                          "오른쪽", art);
    // The flag passed must be true when the second button's choice holds, here RIGHT. Swapping the
    // order of the two captions without inverting the flag would make each button choose the
    // opposite.
    pick(
        side, [] { return GameManager::mIsControl_Right; }, &UIWindowOption::Btn_Control);
    win->mControl_LeftCheckImg = side.firstMark;
    win->mControl_RightCheckImg = side.secondMark;
    Pair kind = ChoiceRow(*w, "Joystick", "STICK", "스틱", {right, rows[1]}, "FIXED", "고정", "FLOAT",
                          "따라가기", art);
    // Same rule as above: the flag is true for FLOAT, the second button.
    pick(
        kind, [] { return GameManager::mIsJoystick_Floating; }, &UIWindowOption::Btn_Joystick);
    win->mJoystickFixed_CheckImg = kind.firstMark;
    win->mJoystickFloating_CheckImg = kind.secondMark;
    Row palette = CheckRow(*w, "ColorBlind", "COLOUR-BLIND SAFE", "색약 배려 색상", {right, rows[2]}, art);
    palette.button->onClick.AddListener([win] { win->Btn_ColorBlind(); });
    win->mColorBlind_CheckImg = palette.mark;

    // Games service: the button reads SIGN OUT; while signed out a SIGN IN face lies over it.
    RowCaption(*w, "GAMES", "게임 서비스", {right, rows[3]});
    ::Button* sign = Korean(MakeButton(*w, "GoogleLogin", "SIGN OUT", {0.5f, 0.5f}, {500, kRowHeight},
                                       {right + 150, rows[3]}, art, Face::Grey),
                            "로그아웃");
    // One button serves both states with one handler, so Btn_GoogleLogin has to tell signing in
    // from signing out itself.
    sign->onClick.AddListener([win] { win->Btn_GoogleLogin(); });
    // Stretched over the whole button and made after its grey face and text, so it covers both.
    // The SIGN IN text is a child of this object and goes with it when the object is switched off.
    eng::SceneObject* signedOut = parts::Child(sign->sceneObject(), "SignIn");
    signedOut->AddComponent<eng::RectTransform>()->SetStretch();
    win->mGoogleLogin_Img = parts::Image(*signedOut, art.Get("ui/button_gold"));
    Korean(Label(*signedOut, "Text", "SIGN IN", 46, {0.5f, 0.5f}, {500, kRowHeight}, {},
                 Color::Rgba8(60, 30, 0)),
           "로그인");
    // Under the last row on the right, left-aligned so it ends well before the banner's corner.
    eng::TextLabel* hint = Label(*w, "PaletteHint", "Colours change from the next start", 36, {0.5f, 0.5f},
                                 {560, 60}, {right - kRowWidth / 2 + 280, rows[4] + 40}, kTextDim);
    // The centre x is 430 - 400 + 280 = 310, so the 560 wide label starts at 30, the left edge of
    // the right column, and ends at 590. Its y of -270 puts its top at -240, just under the GAMES
    // row, which ends at -232.
    hint->alignment = eng::TextAlignment::MiddleLeft;
    Korean(hint, "색상은 다음 실행부터 바뀌어요");
    // The whole object is handed over rather than the label, so the hint can be shown or hidden as
    // one.
    win->mPaletteHint = &hint->sceneObject();
}

// Two faces lie on the same panel, the offer and the reward, and one is meant to show at a time.
// The window finds them by index: 0 for the offer, 1 for the reward.
void SideWindowBuilder::FreeCoin(eng::SceneObject& canvas, const SpriteBook& art) {
    UIWindowFreeCoin* win = nullptr;
    eng::SceneObject* w = Window(canvas, "FreeCoinWindow", {1000, 660}, art, win);
    Title(*w, "FREE COINS", "무료 코인");
    // Makes what both faces share: a layer stretched over the panel, the coin and the sum. Since
    // the layer fills the panel, anchors inside it work as they would on the panel itself.
    auto face = [&](const char* name, const char* amount) {
        eng::SceneObject* p = parts::Child(*w, name);
        p->AddComponent<eng::RectTransform>()->SetStretch();
        Icon(*p, "Coin", "ui/icon_coin", {0.5f, 0.5f}, {150, 150}, {-120, 80}, art);
        Label(*p, "Amount", amount, 96, {0.5f, 0.5f}, {260, 130}, {90, 80}, kGold)->alignment =
            eng::TextAlignment::MiddleLeft;
        return p;
    };
    // The offer: take 50 now, or watch a video for 100.
    eng::SceneObject* offer = face("Offer", "+50");
    Korean(Label(*offer, "Hint", "Watch a video and take 100 instead!", 36, {0.5f, 0.5f}, {900, 60}, {0, -40},
                 kTextDim),
           "영상을 보면 100 코인을 받아요!");
    ::Button* take =
        Korean(MakeButton(*offer, "GetCoin", "TAKE 50", {0.5f, 0}, {380, 130}, {-210, 55}, art), "받기");
    take->onClick.AddListener([win] { win->Btn_GetCoin(); });
    ::Button* video = Korean(
        MakeButton(*offer, "PlayRewardAD", "VIDEO 100", {0.5f, 0}, {380, 130}, {210, 55}, art, Face::Gold),
        "영상 보고 100");
    video->onClick.AddListener([win] { win->Btn_PlayRewardAD(); });
    // Swapping the two indices would show the wrong face for the window's state.
    win->mFreeCoinWindow[0] = offer;
    // The video watched: 100 waiting.
    eng::SceneObject* reward = face("Reward", "+100");
    Korean(Label(*reward, "Hint", "Thanks for watching!", 36, {0.5f, 0.5f}, {900, 60}, {0, -40}, kTextDim),
           "시청해 주셔서 감사합니다!");
    ::Button* take100 = Korean(
        MakeButton(*reward, "GetCoin", "TAKE 100", {0.5f, 0}, {420, 130}, {0, 55}, art, Face::Gold), "받기");
    // Both TAKE buttons call the same handler and pass no amount. The 50 and 100 here are captions
    // only, so a change of the sum paid must be repeated in these texts, in both languages.
    take100->onClick.AddListener([win] { win->Btn_GetCoin(); });
    win->mFreeCoinWindow[1] = reward;
    // Starts hidden, or the two faces would be drawn over each other.
    reward->SetActive(false);
}

// Unlike the windows with a close button in the corner, this one is left through its answers.
void SideWindowBuilder::Exit(eng::SceneObject& canvas, CachedManager& cm, const SpriteBook& art) {
    UIWindowExit* win = nullptr;
    eng::SceneObject* w = Window(canvas, "ExitWindow", {1000, 640}, art, win);
    // The question is created empty and registered in slot 0 of the dialog labels, so its wording
    // comes from whoever writes to that slot. The trial window uses slot 3; the numbers must agree
    // with the code that fills them.
    cm.mUIDialog[0] = Label(*w, "Question", "", 54, {0.5f, 1}, {900, 200}, {0, -50});
    ::Button* more = Korean(
        MakeButton(*w, "MoreGame", "MORE GAMES", {0.5f, 0.5f}, {440, 100}, {0, -20}, art, kRow), "다른 게임");
    more->onClick.AddListener([win] { win->Btn_MoreGame(); });
    eng::SceneObject* caption = more->sceneObject().Find("Text");
    // White text for the dark kRow face. If the button has no "Text" child, or that child has no
    // label, the colour is simply left as it was.
    if (auto* t = caption ? caption->GetComponent<eng::TextLabel>() : nullptr) t->color = Color::White();
    auto [quit, stay] = Answers(*w, "EXIT", "종료", Face::Red, "CANCEL", "취소", art);
    quit->onClick.AddListener([win] { win->Btn_GameExit(); });
    // CANCEL goes through Btn_WindowClose, not the plain Close that the other windows' buttons
    // call.
    stay->onClick.AddListener([win] { win->Btn_WindowClose(); });
}

// Again two stacked faces: the request, then the thanks. Both texts are created empty and handed
// to the window to fill.
void SideWindowBuilder::Review(eng::SceneObject& canvas, const SpriteBook& art) {
    UIWindowReview* win = nullptr;
    eng::SceneObject* w = Window(canvas, "ReviewWindow", {1100, 700}, art, win);
    auto face = [&](const char* name) {
        eng::SceneObject* p = parts::Child(*w, name);
        p->AddComponent<eng::RectTransform>()->SetStretch();
        // Centres run from -200 to 200 in steps of 100; at 80 wide the stars have 20 between them
        // and the row is centred.
        for (int i = 0; i < 5; ++i)
            Icon(*p, "Star", "ui/icon_star", {0.5f, 1}, {80, 80},
                 {-200.0f + 100.0f * static_cast<float>(i), -40}, art, kGold);
        return p;
    };
    eng::SceneObject* ask = face("Request");
    win->mReviewText_0 = Label(*ask, "Text", "", 44, {0.5f, 1}, {1000, 240}, {0, -140});
    auto [go, later] = Answers(*ask, "REVIEW", "리뷰 쓰기", Face::Gold, "LATER", "다음에", art);
    go->onClick.AddListener([win] { win->Btn_GoToReview(); });
    // LATER has its own handler instead of Close, so putting the review off can be told apart from
    // closing the thanks face.
    later->onClick.AddListener([win] { win->Cancle_Review(); });
    win->mReview_Window_0 = ask;
    eng::SceneObject* thanks = face("Thanks");
    win->mReviewText_1 = Label(*thanks, "Text", "", 48, {0.5f, 1}, {1000, 240}, {0, -140});
    ::Button* ok = MakeButton(*thanks, "Ok", "OK", {0.5f, 0}, {380, 130}, {0, 55}, art, Face::Gold);
    Korean(ok, "확인");
    ok->onClick.AddListener([win] { win->Close(); });
    win->mReview_Window_1 = thanks;
    // The window opens on the request; the thanks face waits hidden in the same place.
    thanks->SetActive(false);
}

void SideWindowBuilder::Help(eng::SceneObject& canvas, const SpriteBook& art) {
    UIWindowHelp* win = nullptr;
    eng::SceneObject* w = Window(canvas, "HelpWindow", {1560, 920}, art, win);
    Title(*w, "HOW TO PLAY", "게임 방법");
    CloseButton(*w, art)->onClick.AddListener([win] { win->Close(); });
    // One row of the help: a sprite name and the same sentence in both languages.
    struct Line {
        const char* icon;
        const char* english;
        const char* korean;
    };
    static constexpr Line kLines[] = {
        {"ui/icon_control", "Steer with the joystick. Your aircraft always flies on and fires by itself.",
         "조이스틱으로 조종하세요. 전투기는 늘 앞으로 날며 스스로 쏩니다."},
        {"ui/icon_star", "Tap the skill button when it lights up (Space on a keyboard).",
         "스킬 버튼이 빛나면 누르세요 (키보드는 스페이스)."},
        {"ui/icon_trophy",
         "Destroy targets and rivals to level up; spend each point on one of eight upgrades.",
         "목표물과 적을 파괴해 레벨을 올리고, 포인트로 8가지 능력을 강화하세요."},
        {"ui/icon_coin",
         "Coins open new aircraft, and from level 6 buy a second chance when you are shot down.",
         "코인으로 새 전투기를 열고, 레벨 6부터는 격추되어도 이어할 수 있어요."},
        {"ui/icon_back", "The back key asks to give up a battle, or to leave the game from the hangar.",
         "뒤로 키로 전투를 포기하거나, 격납고에서 게임을 종료할 수 있어요."},
    };
    // The bound is written out and must match the number of entries in kLines. Rows sit at 250,
    // 125, 0, -125 and -250, each 110 high with 15 between. A sixth would land at -375, on top of
    // the OK button, so adding one also means changing the spacing.
    for (int i = 0; i < 5; ++i) {
        const float y = 250 - 125.0f * static_cast<float>(i);
        const Line& line = kLines[i];
        Icon(*w, "Icon", line.icon, {0.5f, 0.5f}, {90, 90}, {-640, y}, art);
        eng::TextLabel* t = Label(*w, "Line", line.english, 38, {0.5f, 0.5f}, {1200, 110}, {60, y});
        t->alignment = eng::TextAlignment::MiddleLeft;
        // The sentences are too long for one line at this size, so they wrap within the 1200 by
        // 110 box.
        t->wrap = true;
        Korean(t, line.korean);
    }
    ::Button* ok =
        Korean(MakeButton(*w, "Ok", "OK", {0.5f, 0}, {380, 120}, {0, 40}, art, Face::Gold), "확인");
    ok->onClick.AddListener([win] { win->Close(); });
}

void SideWindowBuilder::Trial(eng::SceneObject& canvas, CachedManager& cm, const SpriteBook& art) {
    UIWindowTrialQuestion* win = nullptr;
    eng::SceneObject* w = Window(canvas, "TrialWindow", {1000, 580}, art, win);
    // Slot 3 of the same label table that the exit window uses; the text is empty until that slot
    // is written.
    cm.mUIDialog[3] = Label(*w, "Question", "", 50, {0.5f, 1}, {920, 220}, {0, -50});
    auto [watch, no] = Answers(*w, "WATCH", "시청하기", Face::Gold, "NO", "아니오", art);
    // A child of the WATCH button, so it moves and hides with it.
    Icon(watch->sceneObject(), "Video", "ui/icon_play", {0, 0.5f}, {70, 70}, {30, 0}, art,
         Color::Rgba8(20, 30, 50));
    watch->onClick.AddListener([win] { win->Btn_WatchAd(); });
    no->onClick.AddListener([win] { win->Close(); });
}

// Does not use Window: there is no panel, no window clips and no button, just a full-screen cover
// with a title and moving dots.
void SideWindowBuilder::Loading(eng::SceneObject& canvas, const SpriteBook& art) {
    eng::SceneObject* root = parts::Child(canvas, "LoadingWindow");
    root->AddComponent<eng::RectTransform>()->SetStretch();
    root->AddComponent<UIWindowLoading>();
    // No sprite, just a plain colour. The last argument makes the cover take touches, so the
    // screens beneath cannot be pressed during the wait.
    parts::Image(*root, nullptr, Color::Rgba8(7, 12, 28), true);
    Korean(Label(*root, "Title", "LOADING", 80, {0.5f, 0.5f}, {800, 120}, {0, 40}, kAccent), "불러오는 중");
    // Three dots light one after another, so the wait is seen to go on.
    eng::Image* dots[3];
    for (int i = 0; i < 3; ++i)
        dots[i] = Icon(*root, "Dot", "ui/circle", {0.5f, 0.5f}, {30, 30},
                       {-60.0f + 60.0f * static_cast<float>(i), -60}, art, kTextDim);
    auto* player = root->AddComponent<eng::AnimationPlayer>();
    // A looping clip of 1.2 seconds split into three parts of 0.4: at t = 0.5, 0.5 / 0.4 truncates
    // to 1 and the middle dot turns gold. At t = 1.2 the division gives 3, and the remainder
    // brings it back to dot 0; without it no dot would be lit at that instant. The array of
    // pointers is copied into the function because the local one ends when this builder returns.
    player->AddClip("Dots", eng::AnimationClip(1.2f, true, [dots](float t) {
                        const int lit = static_cast<int>(t / 0.4f) % 3;
                        for (int i = 0; i < 3; ++i) dots[i]->color = i == lit ? kGold : kTextDim;
                    }));
    // The name must be the one given to AddClip, as the clip is looked up by it.
    player->SetDefaultClip("Dots");
}
