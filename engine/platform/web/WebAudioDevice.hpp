// Sound out through Web Audio. Browsers start an audio context suspended until the player first
// touches, clicks or types, so the context is made at start and resumed by that first gesture;
// the app attaches the mixer once it runs (until then the mixer moves its voices on silently).
// The mixer runs on the page's main thread: an audio worklet asks it for chunks by message (or,
// where a page may not load a worklet, a script processor node pulls it), so there is no second
// thread and Lock/Unlock have nothing to guard.
#pragma once

#include <vector>

#include "engine/platform/AudioDevice.hpp"

namespace eng {

class WebAudioDevice : public AudioDevice {
public:
    // Frames per pull: about 43 ms at 48 kHz, enough to ride out a slow frame on a phone.
    static constexpr int kPullFrames = 2048;

    WebAudioDevice() = default;
    ~WebAudioDevice() override;
    WebAudioDevice(const WebAudioDevice&) = delete;
    WebAudioDevice& operator=(const WebAudioDevice&) = delete;

    // Makes the (suspended) context and listens for the first gesture; false without Web Audio.
    bool Prepare();
    // The context has been allowed to play.
    bool running() const;

    bool Open(int sampleRate, PullCallback pull) override;
    void Close() override;
    int sampleRate() const override { return mSampleRate; }

    // Suspends and resumes the context (the tab hidden and shown again).
    void SetPaused(bool paused);

    // Called from the context's pull: fills the interleaved buffer, returns it.
    float* Pull(int frames);
    // Frames the context has pulled since the start (a stalled or blocked context stays at 0).
    long long pulledFrames() const { return mPulled; }

private:
    PullCallback mPull;
    std::vector<float> mBuffer;
    int mSampleRate = 0;
    long long mPulled = 0;
    bool mPrepared = false, mOpen = false;
};

} // namespace eng
