// The desktop backend opened on SDL's off-screen driver for a benchmark, with the accelerated or the
// software renderer; the benchmark is skipped, saying why, when SDL video cannot start.
#pragma once

#include <benchmark/benchmark.h>

#include "engine/platform/sdl/SdlPlatform.hpp"

inline bool OpenOffscreenSdl(benchmark::State& state, eng::SdlPlatform& sdl, bool software) {
    eng::SdlPlatformDef def;
    def.offscreen = true;
    def.softwareRenderer = software;
    if (sdl.Init(def) == eng::SdlPlatform::InitResult::Ok) return true;
    state.SkipWithError(("no SDL video: " + sdl.error()).c_str());
    return false;
}
