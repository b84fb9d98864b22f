/*
 * Compares the screen size with the last one seen on each update and, when a side has changed,
 * points every listed canvas scaler at width or height.
 */
#include "game/core/CanvasManager.hpp"

#include "engine/input/Input.hpp"
#include "engine/ui/CanvasScaler.hpp"

void CanvasManager::Adapt() {
    mBasicScreenRatio = 0.5625f;
    mScreenSize_x = static_cast<float>(eng::Input::screenWidth());
    mScreenSize_y = static_cast<float>(eng::Input::screenHeight());
    mScreenRatio = mScreenSize_x > 0 ? mScreenSize_y / mScreenSize_x : mBasicScreenRatio;
    // The ratio is height over width: 2400 × 1080 gives 0.45 and picks 1 (height), 1920 × 1080
    // gives exactly 0.5625 and picks 0 (width).
    mSetCanvasRatio = mBasicScreenRatio > mScreenRatio ? 1 : 0;
    for (eng::CanvasScaler* s : mpCanvas)
        if (s) s->matchWidthOrHeight = static_cast<float>(mSetCanvasRatio);
}

void CanvasManager::Update() {
    if (static_cast<float>(eng::Input::screenWidth()) != mScreenSize_x ||
        static_cast<float>(eng::Input::screenHeight()) != mScreenSize_y)
        Adapt();
}
