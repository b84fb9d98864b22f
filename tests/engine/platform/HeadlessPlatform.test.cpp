/*
 * Checks the headless platform by driving its concrete services and reading results mostly through
 * the abstract Platform interface, so both must lead to the same objects. Input travels from the
 * event queue through Poll into a batch, then through Input::Apply. Nothing runs in the
 * background: the clock moves by SleepFor and audio is pulled by Pump.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.hpp"
#include "engine/platform/headless/HeadlessPlatform.hpp"

TEST(HeadlessPlatformTest, BundlesEveryServiceAndEventsReachInput) {
    eng::HeadlessPlatform hp(800, 600);
    eng::Platform& p = hp.platform();
    EXPECT_EQ(p.name, "headless");
    EXPECT_EQ(p.render->width(), 800);
    ASSERT_TRUE(p.text && p.audio && p.events && p.clock && p.shell);

    // Input is static state shared between tests, hence the reset here and again after the input
    // checks.
    eng::Input::Reset();
    eng::Input::SetScreenSize(800, 600);
    hp.events.PushTouchDown(0, 100, 50); // 50 from the top
    hp.events.PushText("\xED\x95\x9C");
    hp.events.PushKey(eng::Key::Backspace, true);
    std::vector<eng::PlatformEvent> batch;
    p.events->Poll(batch);
    EXPECT_EQ(hp.events.pending(), 0u);
    // Must come before Apply: BeginFrame clears the previous frame's text, so calling it
    // afterwards would wipe what was just applied.
    eng::Input::BeginFrame();
    for (const auto& e : batch) eng::Input::Apply(e);
    ASSERT_EQ(eng::Input::touchCount(), 1);
    // 600 - 50 = 550.
    EXPECT_EQ(eng::Input::GetTouch(0).position, (eng::Vec2{100, 550})) << "input counts from the bottom";
    EXPECT_EQ(eng::Input::inputString(), "\xED\x95\x9C");
    EXPECT_TRUE(eng::Input::GetKeyDown(eng::Key::Backspace));
    eng::Input::BeginFrame();
    EXPECT_TRUE(eng::Input::inputString().empty()) << "typed text lasts one frame";
    eng::Input::Reset();

    p.events->StartTextInput();
    EXPECT_TRUE(hp.events.textInputActive());
    p.shell->Toast("hi");
    p.shell->Quit();
    EXPECT_EQ(hp.shell.toasts, (std::vector<std::string>{"hi"}));
    EXPECT_TRUE(p.shell->quitRequested());
    p.clock->SleepFor(0.5);
    EXPECT_DOUBLE_EQ(p.clock->Now(), 0.5);
}

TEST(HeadlessPlatformTest, AudioPullsOnPumpAndMeasuresText) {
    eng::HeadlessPlatform hp;
    int pulled = 0;
    hp.audio.Pump(64);
    EXPECT_EQ(hp.audio.pulledFrames(), 0) << "closed: nothing pulled";
    hp.audio.Open(48000, [&](float* out, int frames) {
        pulled += frames;
        // Two samples per frame; the single negative one proves the peak uses magnitude, 0.5
        // rather than 0.1.
        for (int i = 0; i < frames * 2; ++i) out[i] = i == 3 ? -0.5f : 0.1f;
    });
    hp.audio.Pump(256);
    EXPECT_EQ(pulled, 256);
    EXPECT_FLOAT_EQ(hp.audio.lastPeak(), 0.5f);
    hp.audio.Close();
    hp.audio.Pump(256);
    EXPECT_EQ(pulled, 256);

    eng::GlyphBitmap g;
    ASSERT_TRUE(hp.text.RasterizeGlyph(0xD55C, 40, g)); // 한
    EXPECT_EQ(g.advance, 40);
    EXPECT_EQ(g.alpha.size(), size_t(g.width * g.height));
    ASSERT_TRUE(hp.text.RasterizeGlyph('A', 40, g));
    EXPECT_EQ(g.advance, 22);
    ASSERT_TRUE(hp.text.RasterizeGlyph(' ', 40, g));
    // A space still succeeds, with an empty bitmap.
    EXPECT_EQ(g.width, 0);
    EXPECT_EQ(hp.text.Metrics(40).lineHeight, 48);
}
