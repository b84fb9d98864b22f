// An audio device without a speaker: Pump(frames) pulls from the mixer and throws the samples
// away, keeping only the loudest sample of the last pull for tests.
#pragma once

#include <vector>

#include "engine/platform/AudioDevice.hpp"

namespace eng {

class HeadlessAudioDevice : public AudioDevice {
public:
    bool Open(int sampleRate, PullCallback pull) override;
    void Close() override;
    int sampleRate() const override { return mSampleRate; }

    // Pulls `frames` stereo frames, as a device's thread would; nothing happens while closed.
    void Pump(int frames);
    bool isOpen() const { return static_cast<bool>(mPull); }
    long long pulledFrames() const { return mPulled; }
    float lastPeak() const { return mPeak; }

private:
    PullCallback mPull;
    int mSampleRate = 0;
    long long mPulled = 0;
    float mPeak = 0;
    std::vector<float> mBuffer;
};

} // namespace eng
