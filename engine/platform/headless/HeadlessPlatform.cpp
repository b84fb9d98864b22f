/*
 * Points the engine's table of services at this object's own members, which is why the class
 * cannot be copied.
 */
#include "engine/platform/headless/HeadlessPlatform.hpp"

namespace eng {

HeadlessPlatform::HeadlessPlatform(int width, int height) : render(width, height) {
    mPlatform.name = "headless";
    mPlatform.render = &render;
    mPlatform.text = &text;
    mPlatform.audio = &audio;
    mPlatform.events = &events;
    mPlatform.clock = &clock;
    mPlatform.shell = &shell;
}

} // namespace eng
