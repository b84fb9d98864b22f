// One backend's set of platform services. Members a backend lacks are null.
#pragma once

#include <string>

#include "engine/platform/AudioDevice.hpp"
#include "engine/platform/Clock.hpp"
#include "engine/platform/EventSource.hpp"
#include "engine/platform/RenderDevice.hpp"
#include "engine/platform/Shell.hpp"
#include "engine/platform/TextRasterizer.hpp"

namespace eng {

struct Platform {
    std::string name;
    RenderDevice* render = nullptr;
    TextRasterizer* text = nullptr;
    AudioDevice* audio = nullptr;
    EventSource* events = nullptr;
    Clock* clock = nullptr;
    Shell* shell = nullptr;
};

} // namespace eng
