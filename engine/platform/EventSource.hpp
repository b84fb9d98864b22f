// Where a frame's platform events come from.
#pragma once

#include <vector>

#include "engine/platform/PlatformEvent.hpp"

namespace eng {

class EventSource {
public:
    virtual ~EventSource() = default;
    virtual void Poll(std::vector<PlatformEvent>& out) = 0;
    // Text entry for an input field: backends show an on-screen keyboard where there is one.
    virtual void StartTextInput() {}
    virtual void StopTextInput() {}
};

} // namespace eng
