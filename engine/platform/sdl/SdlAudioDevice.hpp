// Sound out through an SDL2 audio device: 32-bit float stereo, its callback pulling the mixer on
// SDL's audio thread. Lock/Unlock take the device's own lock, the one held around the callback.
#pragma once

#include <cstdint>

#include "engine/platform/AudioDevice.hpp"

namespace eng {

class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int kDefaultSampleRate = 48000;

    SdlAudioDevice() = default;
    ~SdlAudioDevice() override;
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Starts SDL's audio part if needed; false, with one log line, when there is no device.
    bool Open(int sampleRate, PullCallback pull) override;
    void Close() override;
    int sampleRate() const override { return mSampleRate; }
    void Lock() override;
    void Unlock() override;

    bool isOpen() const { return mDevice != 0; }
    // Stops and restarts the pulls (the app going to the background and back).
    void SetPaused(bool paused);

private:
    static void Callback(void* self, uint8_t* stream, int bytes);

    PullCallback mPull;
    uint32_t mDevice = 0;
    int mSampleRate = 0;
    bool mStartedSubsystem = false;
};

} // namespace eng
