#include "game/scene/HangarBuilder.hpp"

#include "engine/core/Scene.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/InputField.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/core/CachedManager.hpp"
#include "game/core/FreeCoinTimerManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/input/PushButton.hpp"
#include "game/scene/SceneParts.hpp"
#include "game/scene/SpriteBook.hpp"
#include "game/scene/WidgetParts.hpp"
#include "game/ui/UIWindowMain.hpp"

using eng::Color;
using namespace widgets;

eng::SceneObject* HangarBuilder::Build(eng::Scene& scene, CachedManager& cm, const SpriteBook& art) {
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
    left->onClick.AddListener([win] { win->Btn_NextFlight(-1); });
    ::Button* right = MakeButton(*w, "Next", ">", {0.5f, 0.5f}, {140, 180}, {480, -20}, art);
    right->onClick.AddListener([win] { win->Btn_NextFlight(1); });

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
    dice->onClick.AddListener([win] { win->Btn_RandomNickName(); });
    ::Button* start = MakeButton(*w, "Start", "START", {0.5f, 0}, {520, 150}, {0, 90}, art, kGold);
    start->onClick.AddListener([win] { win->Btn_GameStart(); });
    eng::SceneObject* coinIcon = parts::Child(*w, "CoinIcon");
    parts::Rect(*coinIcon, {1, 1}, {64, 64}, {-290, -62});
    parts::Image(*coinIcon, art.Get("ui/icon_coin"));
    cm.mUserCoin_Text[0] = Label(*w, "Coins", "0", 48, {1, 1}, {220, 70}, {-50, -60}, kGold);
    cm.mUserCoin_Text[0]->alignment = eng::TextAlignment::MiddleLeft;

    // Free coins, under the wallet: the button while they are ready, the countdown until then.
    if (auto* timer = scene.FindComponent<FreeCoinTimerManager>()) {
        ::Button* free = MakeButton(*w, "FreeCoin", "", {1, 1}, {300, 100}, {-190, -160}, art, kGold);
        Label(free->sceneObject(), "Text", "FREE +50", 40, {0.5f, 0.5f}, {280, 90}, {},
              Color::Rgba8(60, 30, 0));
        free->onClick.AddListener([win] { win->Btn_FreeCoin(); });
        eng::SceneObject* countdown = Panel(*w, "FreeCoinTimer", {1, 1}, {300, 100}, {-190, -160}, art);
        timer->mFreeCoinTimer_Txt = Label(*countdown, "Text", "", 40, {0.5f, 0.5f}, {280, 90}, {}, kTextDim);
        timer->mFreeCoinBtn_Object = &free->sceneObject();
        timer->mFreeCoinTimer_Object = countdown;
    }
    return root;
}
