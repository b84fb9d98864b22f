// The options: sound, music and effect volumes, the joystick's side and kind, the minimap, a
// gentler camera shake, the colour-blind-safe palette and the games-service sign-in. Sound and
// volumes take effect at once, the rest at the next battle; all are saved when the window closes.
#pragma once

#include "game/ui/UIWindowManager.hpp"

namespace eng {
class Image;
class TextLabel;
} // namespace eng

class UIWindowOption : public UIWindowOf<UIWindowOption> {
public:
    static constexpr const char* kTypeName = "UIWindowOption";
    // Steps of the volume buttons.
    static constexpr float kVolumeStep = 0.1f;

    eng::Image* mSound_CheckImg = nullptr;
    eng::Image* mControl_RightCheckImg = nullptr;
    eng::Image* mControl_LeftCheckImg = nullptr;
    eng::Image* mMiniMap_CheckImg = nullptr;
    eng::Image* mGoogleLogin_Img = nullptr; // enabled while the player is not signed in
    eng::Image* mJoystickFixed_CheckImg = nullptr;
    eng::Image* mJoystickFloating_CheckImg = nullptr;
    eng::Image* mShake_CheckImg = nullptr;
    eng::Image* mColorBlind_CheckImg = nullptr;
    eng::Image* mMusicVolume_Gauge = nullptr;
    eng::Image* mEffectVolume_Gauge = nullptr;
    eng::TextLabel* mMusicVolume_Text = nullptr; // the level in per cent, on its gauge
    eng::TextLabel* mEffectVolume_Text = nullptr;
    // "From the next start": the pictures are painted in the palette at start.
    eng::SceneObject* mPaletteHint = nullptr;

    void Close(bool tForce = false) override;
    void OnBeforeOpen() override;
    void OnAfterOpen() override;
    void OnAfterClose() override;

    void Btn_Sound();
    void Btn_Control();
    void Btn_MiniMap();
    void Btn_GoogleLogin();
    void Btn_Joystick();
    void Btn_Shake();
    void Btn_ColorBlind();
    // tStep: +1 louder, -1 quieter.
    void Btn_MusicVolume(int tStep);
    void Btn_EffectVolume(int tStep);

private:
    void ShowMarks();
    void ShowVolumes();
    void ShowPaletteHint();
};
