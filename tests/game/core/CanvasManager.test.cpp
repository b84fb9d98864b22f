/*
 * Checks that the canvas scaling follows the shape of the screen: one frame after the size
 * changes, the mode in mSetCanvasRatio and the match value of the scalers in mpCanvas have both
 * moved to the side that fits.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasScaler.hpp"
#include "game/core/CanvasManager.hpp"
#include "game/support/GameFixture.hpp"

namespace {

using CanvasManagerTest = GameFixture;

TEST_F(CanvasManagerTest, ScreensWiderThanSixteenByNineMatchHeightAndAResizeIsFollowed) {
    CanvasManager* cm = CanvasManager::instance();
    ASSERT_NE(cm, nullptr);
    ASSERT_FALSE(cm->mpCanvas.empty());
    EXPECT_EQ(cm->mSetCanvasRatio, 0) << "1920 x 1080 matches the width";
    // 2340 / 1080 is about 2.17, above 16 / 9 (about 1.78).
    eng::Input::SetScreenSize(2340, 1080);
    Frames(1);
    EXPECT_EQ(cm->mSetCanvasRatio, 1);
    for (eng::CanvasScaler* s : cm->mpCanvas) EXPECT_EQ(s->matchWidthOrHeight, 1.0f);
    // 1280 / 1024 is 1.25, so the mode has to go back to 0.
    eng::Input::SetScreenSize(1280, 1024);
    Frames(1);
    EXPECT_EQ(cm->mSetCanvasRatio, 0);
    for (eng::CanvasScaler* s : cm->mpCanvas) EXPECT_EQ(s->matchWidthOrHeight, 0.0f);
}

} // namespace
