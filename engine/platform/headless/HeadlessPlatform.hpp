// Every headless service in one bundle, for tests, the simulation and benchmarks.
#pragma once

#include "engine/platform/Platform.hpp"
#include "engine/platform/headless/HeadlessAudioDevice.hpp"
#include "engine/platform/headless/HeadlessClock.hpp"
#include "engine/platform/headless/HeadlessEventSource.hpp"
#include "engine/platform/headless/HeadlessRenderDevice.hpp"
#include "engine/platform/headless/HeadlessShell.hpp"
#include "engine/platform/headless/HeadlessTextRasterizer.hpp"

namespace eng {

class HeadlessPlatform {
public:
    explicit HeadlessPlatform(int width = 1920, int height = 1080);
    HeadlessPlatform(const HeadlessPlatform&) = delete;
    HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

    // The services as the engine sees them; valid while this object lives.
    Platform& platform() { return mPlatform; }

    HeadlessRenderDevice render;
    HeadlessTextRasterizer text;
    HeadlessAudioDevice audio;
    HeadlessEventSource events;
    HeadlessClock clock;
    HeadlessShell shell;

private:
    Platform mPlatform;
};

} // namespace eng
