// Platform events pushed by tests and tools; each Poll hands over what was queued since the last one.
#pragma once

#include <string>
#include <vector>

#include "engine/platform/EventSource.hpp"

namespace eng {

class HeadlessEventSource : public EventSource {
public:
    void Poll(std::vector<PlatformEvent>& out) override;
    void StartTextInput() override { mTextInput = true; }
    void StopTextInput() override { mTextInput = false; }

    void Push(const PlatformEvent& e) { mQueue.push_back(e); }
    // Shorthands; positions are pixels from the top-left, as backends report them.
    void PushTouchDown(int id, float x, float y);
    void PushTouchMove(int id, float x, float y);
    void PushTouchUp(int id, float x, float y);
    void PushKey(Key key, bool down);
    void PushText(std::string utf8);

    bool textInputActive() const { return mTextInput; }
    size_t pending() const { return mQueue.size(); }

private:
    std::vector<PlatformEvent> mQueue;
    bool mTextInput = false;
};

} // namespace eng
