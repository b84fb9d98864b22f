#include "engine/platform/web/WebClock.hpp"

#include <emscripten/emscripten.h>

namespace eng {

double WebClock::Now() {
    return emscripten_get_now() / 1000.0;
}

} // namespace eng
