/*
 * Lays out the intro, the three battle windows and the fade cover, and wires them to the code that
 * runs them. Each battle window follows one path: ModalPanel makes the root and panel, the
 * window's component and clips go on the root, and the labels and buttons go on the panel. Widgets
 * that change later are handed over as pointers, some to the window component and some to numbered
 * slots or fields of CachedManager. Button listeners call straight into the window component. The
 * builder itself keeps no state.
 */
#include "game/scene/WindowBuilder.hpp"

#include "engine/anim/AnimationPlayer.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/core/CachedManager.hpp"
#include "game/input/PushButton.hpp"
#include "game/scene/SceneParts.hpp"
#include "game/scene/SpriteBook.hpp"
#include "game/scene/WidgetParts.hpp"
#include "game/ui/FadeUI.hpp"
#include "game/ui/UIWindowContinueMsg.hpp"
#include "game/ui/UIWindowGiveUp.hpp"
#include "game/ui/UIWindowIntro.hpp"
#include "game/ui/UIWindowResult.hpp"

using eng::Color;
using namespace widgets;

eng::SceneObject* WindowBuilder::Intro(eng::Scene& scene) {
    eng::SceneObject* intro = ScreenCanvas(scene, "Intro", 30);
    eng::SceneObject* introWin = parts::Child(*intro, "IntroWindow");
    introWin->AddComponent<eng::RectTransform>()->SetStretch();
    introWin->AddComponent<UIWindowIntro>();
    // The backdrop is made before the labels so that it lies beneath them. Its alpha of 235 out of
    // 255 lets a little of what is behind show through.
    eng::SceneObject* bg = parts::Child(*introWin, "Backdrop");
    bg->AddComponent<eng::RectTransform>()->SetStretch();
    parts::Image(*bg, nullptr, Color::Rgba8(7, 12, 28, 235));
    Label(*introWin, "Title", "VANTOR.IO", 150, {0.5f, 0.5f}, {1400, 220}, {0, 60}, kAccent);
    Korean(Label(*introWin, "Sub", "READY FOR TAKE-OFF", 44, {0.5f, 0.5f}, {1200, 80}, {0, -80}, kTextDim),
           "이륙 준비 완료");
    // The canvas is returned, not the window: the UIWindowIntro component sits on its child
    // "IntroWindow".
    return intro;
}

void WindowBuilder::Continue(eng::SceneObject& canvas, CachedManager& cm, const SpriteBook& art) {
    eng::SceneObject* root = nullptr;
    // `w` is the panel that holds the contents and `root` the full-screen object around it. The
    // component and the clips go on the root, so switching the root off takes the shade away too.
    eng::SceneObject* w = ModalPanel(canvas, "ContinueWindow", {1000, 680}, art, root);
    auto* win = root->AddComponent<UIWindowContinueMsg>();
    WindowClips(*root);
    // Top to bottom: the question, the countdown, the price beside the wallet, the two answers.
    cm.mUIDialog[5] = Label(*w, "Question", "", 50, {0.5f, 1}, {920, 190}, {0, -40});
    win->mContinueGuage_Img = Gauge(*w, "Countdown", {0.5f, 0.5f}, {820, 34}, {0, 70}, kGold, art);
    // Both coin icons share the row at y = -20 with the amounts beside them; only the x position
    // and the size differ.
    auto coin = [&](const char* name, float x, float size) {
        eng::SceneObject* o = parts::Child(*w, name);
        parts::Rect(*o, {0.5f, 0.5f}, {size, size}, {x, -20});
        parts::Image(*o, art.Get("ui/icon_coin"));
    };
    coin("CostIcon", -250, 72);
    win->mContinueCost_Text = Label(*w, "Cost", "50", 60, {0.5f, 0.5f}, {220, 80}, {-95, -20}, kGold);
    // Left alignment keeps the amount next to its icon however many digits it has. The icon ends
    // at -250 + 36 = -214 and the text box begins at -95 - 110 = -205, a gap of 9; the wallet
    // amount below is set the same way, with a gap of 8.
    win->mContinueCost_Text->alignment = eng::TextAlignment::MiddleLeft;
    Korean(Label(*w, "WalletTitle", "WALLET", 30, {0.5f, 0.5f}, {200, 50}, {170, -20}, kTextDim), "보유");
    coin("WalletIcon", 275, 44);
    win->mContinue_UserCoinText = Label(*w, "Wallet", "0", 38, {0.5f, 0.5f}, {160, 60}, {385, -20}, kTextDim);
    win->mContinue_UserCoinText->alignment = eng::TextAlignment::MiddleLeft;
    eng::TextLabel* short_ = Label(*w, "ShortOfCoins", "Not enough coins", 38, {0.5f, 0.5f}, {900, 56},
                                   {0, -100}, Color::Rgba8(255, 150, 130));
    Korean(short_, "코인이 부족해요");
    // The scene object is kept rather than the label, so the whole line can be switched on and
    // off. It starts hidden.
    win->mShortOfCoins = &short_->sceneObject();
    win->mShortOfCoins->SetActive(false);
    ::Button* yes =
        MakeButton(*w, "Continue", "CONTINUE", {0.5f, 0}, {400, 130}, {-215, 50}, art, Face::Gold);
    Korean(yes, "이어하기");
    // The listener holds a plain pointer to the window component. The button lives inside that
    // component's own root, so the component must stay on the root for as long as the button can
    // be pressed.
    yes->onClick.AddListener([win] { win->Btn_DoContinue_Coin(); });
    win->mContinue_Btn = yes;
    ::Button* no = MakeButton(*w, "Cancel", "NO THANKS", {0.5f, 0}, {400, 130}, {215, 50}, art, Face::Grey);
    Korean(no, "그만하기");
    no->onClick.AddListener([win] { win->Btn_CancleContinue(); });
    // The slot and the window's own field point at the same label, so a text written through
    // either one shows here. The result window does the same with slot 3; the two must keep
    // different indices.
    cm.mUserCoin_Text[2] = win->mContinue_UserCoinText;
}

void WindowBuilder::GiveUp(eng::SceneObject& canvas, CachedManager& cm, const SpriteBook& art) {
    eng::SceneObject* root = nullptr;
    eng::SceneObject* w = ModalPanel(canvas, "GiveUpWindow", {900, 520}, art, root);
    auto* win = root->AddComponent<UIWindowGiveUp>();
    WindowClips(*root);
    // The question keeps the upper half to itself: two lines in either language, clear of the answers.
    cm.mUIDialog[4] = Label(*w, "Question", "", 50, {0.5f, 1}, {820, 230}, {0, -50});
    ::Button* yes = MakeButton(*w, "Yes", "YES", {0.5f, 0}, {340, 130}, {-190, 60}, art, Face::Red);
    Korean(yes, "예");
    // Yes goes to the give-up action, while No only closes the window. The buttons are 340 wide
    // and centred 190 either side of the middle, which leaves 40 between them.
    yes->onClick.AddListener([win] { win->DoGiveUp_Btn(); });
    ::Button* no = MakeButton(*w, "No", "NO", {0.5f, 0}, {340, 130}, {190, 60}, art);
    Korean(no, "아니오");
    no->onClick.AddListener([win] { win->Close(); });
}

void WindowBuilder::Result(eng::SceneObject& canvas, CachedManager& cm, const SpriteBook& art) {
    eng::SceneObject* root = nullptr;
    eng::SceneObject* w = ModalPanel(canvas, "ResultWindow", {1100, 820}, art, root);
    auto* win = root->AddComponent<UIWindowResult>();
    WindowClips(*root);
    Korean(Label(*w, "Title", "RESULT", 64, {0.5f, 1}, {600, 90}, {0, -40}, kAccent), "결과");
    // Sizes that still read on a phone held sideways, where a canvas unit is a third of a pixel.
    Korean(Label(*w, "KilledByTitle", "SHOT DOWN BY", 38, {0.5f, 1}, {700, 50}, {0, -120}, kTextDim),
           "격추한 상대");
    // Made empty; the name reaches it through CachedManager, as do the four values in the rows
    // below.
    cm.mResult_KiledByName_Text =
        Label(*w, "KilledBy", "", 48, {0.5f, 1}, {900, 64}, {0, -168}, Color::Rgba8(255, 160, 140));
    eng::SceneObject* pic = parts::Child(*w, "Flight");
    parts::Rect(*pic, {0.5f, 0.5f}, {230, 230}, {-330, 60});
    win->mFlight_Img = parts::Picture(*pic);
    eng::SceneObject* sk = parts::Child(*w, "Skill");
    parts::Rect(*sk, {0.5f, 0.5f}, {110, 110}, {-390, -130});
    win->mFlightSkill_Img = parts::Picture(*sk);
    win->mFlightSkill_Text = Label(*w, "SkillName", "", 44, {0.5f, 0.5f}, {250, 60}, {-250, -130}, kTextDim);
    const char* names[4] = {"SCORE", "KILL", "LEVEL", "COIN"};
    const char* namesKo[4] = {"점수", "격추", "레벨", "코인"};
    // Addresses of the CachedManager fields, so that the loop can store each new label in its
    // field. The order must match `names` and `namesKo`, or a value would appear beside the wrong
    // title.
    eng::TextLabel** values[4] = {&cm.mResult_Score_Text, &cm.mResult_Kill_Text, &cm.mResult_Level_Text,
                                  &cm.mResult_Coin_Text};
    for (int i = 0; i < 4; ++i) {
        // Rows stand 82 apart, at y = 130, 48, -34 and -116. The marks further down repeat these
        // numbers by hand, so a change of spacing has to be made there too.
        const float y = 130 - 82.0f * static_cast<float>(i);
        Korean(Label(*w, names[i], names[i], 48, {0.5f, 0.5f}, {240, 70}, {40, y}, kTextDim), namesKo[i]);
        *values[i] = Label(*w, "Value", "0", 56, {0.5f, 0.5f}, {300, 70}, {300, y});
    }
    // Builds a gold tag at the right of a row and returns its image. The words sit on a child
    // object of their own, so hiding the image alone does not hide them.
    auto mark = [&](const char* n, float y, const char* text = "NEW", const char* korean = "신기록") {
        eng::SceneObject* o = parts::Child(*w, n);
        parts::Rect(*o, {0.5f, 0.5f}, {120, 56}, {470, y});
        eng::Image* img = parts::Image(*o, art.Get("ui/button_gold"));
        Korean(Label(*o, "New", text, 34, {0.5f, 0.5f}, {120, 56}, {}, Color::Rgba8(60, 30, 0)), korean);
        return img;
    };
    win->mUser_BestScore_Img = mark("BestScore", 130);
    win->mUser_BestKill_Img = mark("BestKill", 48);
    eng::SceneObject* walletIcon = parts::Child(*w, "WalletIcon");
    parts::Rect(*walletIcon, {1, 1}, {54, 54}, {-200, -45});
    parts::Image(*walletIcon, art.Get("ui/icon_coin"));
    win->mResult_UserCoinText = Label(*w, "Wallet", "0", 40, {1, 1}, {160, 60}, {-30, -42}, kGold);
    cm.mUserCoin_Text[3] = win->mResult_UserCoinText;
    // The bonus mark stands where the record marks do, on the coin row.
    win->mUser_Bonus_Img = mark("Bonus", -116, "+50", "+50");
    win->mUser_Bonus_Img->SetEnabled(false); // shown once the bonus is taken
    // Disabling the image leaves its children active, so the "+50" label is switched off
    // separately. Whatever shows the mark must turn on both the image and the children.
    for (eng::SceneObject* c : win->mUser_Bonus_Img->sceneObject().children()) c->SetActive(false);
    // Exit beside the bonus video while it is on offer, in the middle once it is taken.
    ::Button* exit = MakeButton(*w, "Exit", "EXIT", {0.5f, 0}, {340, 140}, {-183, 100}, art);
    Korean(exit, "나가기");
    exit->onClick.AddListener([win] { win->Btn_Exit(); });
    // The transform is kept so that the button can be moved once the bonus button beside it is
    // gone. At ±183 with a width of 340, the two stand 26 apart.
    win->mResult_ExitBtn_Trans = &exit->transform();
    ::Button* bonus = MakeButton(*w, "CoinBonusAd", "", {0.5f, 0}, {340, 140}, {183, 100}, art, Face::Gold);
    bonus->onClick.AddListener([win] { win->Btn_CoinBonusAd(); });
    eng::SceneObject* play = parts::Child(bonus->sceneObject(), "Video");
    parts::Rect(*play, {0, 0.5f}, {76, 76}, {28, 0});
    parts::Image(*play, art.Get("ui/icon_play"), Color::Rgba8(60, 30, 0));
    eng::SceneObject* coin = parts::Child(bonus->sceneObject(), "Coin");
    parts::Rect(*coin, {0.5f, 0.5f}, {60, 60}, {0, 0});
    parts::Image(*coin, art.Get("ui/icon_coin"));
    Label(bonus->sceneObject(), "Amount", "+50", 50, {1, 0.5f}, {120, 80}, {-30, 0}, Color::Rgba8(60, 30, 0));
    // Kept as a scene object, so that hiding it takes the icons and the amount along with the
    // button.
    win->mCoinAd_Btn = &bonus->sceneObject();
}

void WindowBuilder::FadeCover(eng::Scene& scene, CachedManager& cm) {
    // An order of 1000 puts the cover far above the intro's 30; a canvas that must stay hidden
    // during a change of screen needs a lower order than this.
    eng::SceneObject* coverCanvas = ScreenCanvas(scene, "Cover", 1000);
    eng::SceneObject* cover = parts::Child(*coverCanvas, "FadeCover");
    cover->AddComponent<eng::RectTransform>()->SetStretch();
    parts::Image(*cover, nullptr, Color::Rgba8(4, 6, 14), true);
    auto* group = cover->AddComponent<eng::CanvasGroup>();
    // Fully transparent and inactive to begin with. Whoever starts a fade has to activate the
    // object, and it then begins clear instead of flashing dark.
    group->alpha = 0;
    cm.AllCoveredFadeUI = cover->AddComponent<FadeUI>();
    cover->SetActive(false);
}
