/*
 * Puts the player's option flags and volume levels on screen and lets the buttons change them. The
 * window holds no copy of these values: GameManager keeps the flags and SoundManager the volumes.
 * Opening redraws every mark from them, and a button changes the shared value first, then redraws
 * just what depends on it. Sign-in differs, since its flag and mark wait for a callback from
 * GoogleManager. The options are saved in the hook that follows closing.
 */
#include "game/ui/UIWindowOption.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioListener.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/TextLabel.hpp"
#include "game/art/ArtPalette.hpp"
#include "game/core/CachedManager.hpp"
#include "game/core/GameManager.hpp"
#include "game/core/Visuals.hpp"
#include "game/services/AdvertiseManager.hpp"
#include "game/services/AndroidBridge.hpp"
#include "game/services/GoogleManager.hpp"
#include "game/services/SoundManager.hpp"

namespace {
// A mark is shown by enabling its image; whatever it carries (a caption) goes with it.
void Mark(eng::Image* img, bool on) {
    // Callers pass their fields unchecked, so a mark that was never assigned is skipped here.
    if (!img) return;
    img->SetEnabled(on);
    // Child objects have an active state of their own, which enabling or disabling the image
    // component does not change.
    for (eng::SceneObject* c : img->sceneObject().children()) c->SetActive(on);
}
// One step up or down, kept on the steps so that repeated presses land on 0 and 1 exactly.
float Stepped(float volume, int step) {
    // Rounding first snaps the level to a whole step: 0.68 counts as step 7, so +1 gives 0.8 and
    // -1 gives 0.6. Adding 0.1 to the float itself would let small errors pile up.
    const float steps = std::round(volume / UIWindowOption::kVolumeStep) + static_cast<float>(step);
    // At full volume +1 would give 1.1 and at zero -1 would give -0.1; both are held at the end of
    // the range.
    return std::clamp(steps * UIWindowOption::kVolumeStep, 0.0f, 1.0f);
}
} // namespace

// Right and left, like fixed and floating, are two marks drawn from one flag and its opposite, so
// the pair cannot show both or neither.
void UIWindowOption::ShowMarks() {
    Mark(mSound_CheckImg, GameManager::mIsSound_On);
    Mark(mControl_RightCheckImg, GameManager::mIsControl_Right);
    Mark(mControl_LeftCheckImg, !GameManager::mIsControl_Right);
    Mark(mMiniMap_CheckImg, GameManager::mIsMiniMap_On);
    // Inverted on purpose: this image stands for the signed-out state.
    Mark(mGoogleLogin_Img, !GameManager::mIsGoogleLogin);
    Mark(mJoystickFixed_CheckImg, !GameManager::mIsJoystick_Floating);
    Mark(mJoystickFloating_CheckImg, GameManager::mIsJoystick_Floating);
    Mark(mShake_CheckImg, GameManager::mIsShake_Reduced);
    Mark(mColorBlind_CheckImg, GameManager::mIsColorBlind);
    ShowVolumes();
    ShowPaletteHint();
}

void UIWindowOption::ShowVolumes() {
    const auto show = [](eng::Image* gauge, eng::TextLabel* text, float volume) {
        visuals::Fill(gauge, volume);
        // Rounded rather than cut, so a product that lands just under a whole number, such as
        // 69.99, still reads as 70%.
        if (text) text->SetText(std::to_string(static_cast<int>(std::lround(volume * 100))) + "%");
    };
    show(mMusicVolume_Gauge, mMusicVolume_Text, SoundManager::BGMVolume());
    show(mEffectVolume_Gauge, mEffectVolume_Text, SoundManager::EffectVolume());
}

// Compares the chosen setting with the palette in use now, so switching the option back to what is
// already painted hides the hint again.
void UIWindowOption::ShowPaletteHint() {
    if (mPaletteHint)
        mPaletteHint->SetActive(GameManager::mIsColorBlind != ArtPalette::Current().colorBlindSafe);
}

// The marks are redrawn at each opening because the flags live outside this window and may have
// changed since it was last shown.
void UIWindowOption::OnBeforeOpen() {
    ShowMarks();
    if (AdvertiseManager* ad = AdvertiseManager::instance()) ad->Show_HalfAd();
}

void UIWindowOption::OnAfterOpen() {
    SoundManager::Effect_MenuWindow_Pop();
}

void UIWindowOption::Close(bool tForce) {
    UIWindow::Close(tForce);
    // Forced closes, such as those UIWindowManager makes in InitAllWindow, stop here; only an
    // ordinary close takes down the advert that OnBeforeOpen put up.
    if (tForce) return;
    if (AdvertiseManager* ad = AdvertiseManager::instance()) ad->Close_HalfAd();
}

void UIWindowOption::OnAfterClose() {
    // The button handlers call no save themselves, so this one call covers all the changes made
    // while the window was open.
    GameManager::SaveData_Option();
}

// Mutes through the listener and leaves both volume levels alone, so the gauges keep their
// readings while the sound is off.
void UIWindowOption::Btn_Sound() {
    GameManager::mIsSound_On = !GameManager::mIsSound_On;
    Mark(mSound_CheckImg, GameManager::mIsSound_On);
    // Without the listener nothing is heard, music and effects alike.
    if (CachedManager* cm = CachedManager::instance(); cm && cm->Camera_AudioListener)
        cm->Camera_AudioListener->SetEnabled(GameManager::mIsSound_On);
}

void UIWindowOption::Btn_Control() {
    GameManager::mIsControl_Right = !GameManager::mIsControl_Right;
    Mark(mControl_RightCheckImg, GameManager::mIsControl_Right);
    Mark(mControl_LeftCheckImg, !GameManager::mIsControl_Right);
}

void UIWindowOption::Btn_MiniMap() {
    GameManager::mIsMiniMap_On = !GameManager::mIsMiniMap_On;
    Mark(mMiniMap_CheckImg, GameManager::mIsMiniMap_On);
}

void UIWindowOption::Btn_GoogleLogin() {
    if (GameManager::mIsGoogleLogin) {
        // The flag changes only when the callback runs; until then another press takes this same
        // branch. The callbacks here capture the window, so it must still exist when they arrive.
        GoogleManager::Option_GoogleLogout([this] {
            Mark(mGoogleLogin_Img, true);
            GameManager::mIsGoogleLogin = false;
            AndroidBridge::ToastMessage(GameManager::mIsKorean ? "- 로그아웃 -" : "- Logout -");
        });
        return;
    }
    // A failed sign-in says nothing: the signed-out face simply stays.
    GoogleManager::Option_GoogleLogin(
        [this] {
            Mark(mGoogleLogin_Img, false);
            GameManager::mIsGoogleLogin = true;
        },
        [this] {
            Mark(mGoogleLogin_Img, true);
            GameManager::mIsGoogleLogin = false;
        });
}

void UIWindowOption::Btn_Joystick() {
    GameManager::mIsJoystick_Floating = !GameManager::mIsJoystick_Floating;
    Mark(mJoystickFixed_CheckImg, !GameManager::mIsJoystick_Floating);
    Mark(mJoystickFloating_CheckImg, GameManager::mIsJoystick_Floating);
}

void UIWindowOption::Btn_Shake() {
    GameManager::mIsShake_Reduced = !GameManager::mIsShake_Reduced;
    Mark(mShake_CheckImg, GameManager::mIsShake_Reduced);
}

void UIWindowOption::Btn_ColorBlind() {
    GameManager::mIsColorBlind = !GameManager::mIsColorBlind;
    Mark(mColorBlind_CheckImg, GameManager::mIsColorBlind);
    ShowPaletteHint();
}

// Steps from the level SoundManager holds, then reads it back for the gauge, so the display
// follows the stored value.
void UIWindowOption::Btn_MusicVolume(int tStep) {
    SoundManager::SetBGMVolume(Stepped(SoundManager::BGMVolume(), tStep));
    ShowVolumes();
}

void UIWindowOption::Btn_EffectVolume(int tStep) {
    SoundManager::SetEffectVolume(Stepped(SoundManager::EffectVolume(), tStep));
    ShowVolumes();
}
